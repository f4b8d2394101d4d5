#include "tui/fit_number.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct FitCase {
  const char* text;
  int width;
  const char* shown;
};

TEST(FitNumberTest, ATextWiderThanItsFieldFillsTheFieldWithStars) {
  const FitCase cases[] = {
      {"12.50", 8, "12.50"},            // shorter: left as the caller aligned it
      {"   12.50", 8, "   12.50"},      // exactly the width
      {"123456789.00", 8, "********"},  // never cut to its first digits
      {"-1.00", 4, "****"},             // a sign counts as a character
      {"199999999999999.00", 13, "*************"},
      {"", 5, ""},
      {"1", 0, ""},
      {"1", -3, ""},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.width));
    EXPECT_EQ(tui::FitNumber(c.text, c.width), c.shown);
  }
}

}  // namespace
