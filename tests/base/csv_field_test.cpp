#include "base/csv_field.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each text as a field, and the text the field stands for when read back.
TEST(CsvField, QuotesWhereNeededAndGuardsFormulasReversibly) {
  const struct {
    std::string text, field;
  } cases[] = {
      {"Visa", "Visa"},
      {"", ""},
      {"Smith, Jones", "\"Smith, Jones\""},
      {"Bob \"B\" Co", "\"Bob \"\"B\"\" Co\""},
      {" Leading", "\" Leading\""},
      {"=SUM(A1)", "'=SUM(A1)"},
      {"+1", "'+1"},
      {"-Store", "'-Store"},
      {"@home", "'@home"},
      {"'quoted", "'quoted"},
      // An apostrophe before a formula sign is the text's own: guarded once more, so that
      // taking one off gives it back.
      {"'=X", "''=X"},
      {"''+Y", "'''+Y"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(base::CsvField(c.text), c.field) << c.text;
    const std::string unquoted = c.field.starts_with('"') ? c.text : c.field;
    EXPECT_EQ(base::CsvFieldText(unquoted), c.text) << c.text;
  }
}

}  // namespace
