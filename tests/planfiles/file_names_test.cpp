/*
 * Checks which plan names are accepted and which directory entries the picker offers. Literals go
 * straight into three free functions, with no console or file store: one tidies typed text, one
 * judges a base name without extension, and one matches a directory entry against a pattern.
 */
#include "planfiles/file_names.h"

#include <gtest/gtest.h>

namespace {

TEST(PlanFileNames, CleaningAndValidation) {
  EXPECT_EQ(planfiles::CleanFileName("  budget  "), "BUDGET");
  // Only the outer blanks go: the inner one survives cleaning, so validation has to refuse "MY
  // PLAN" below.
  EXPECT_EQ(planfiles::CleanFileName(" my plan"), "MY PLAN");
  EXPECT_EQ(planfiles::CleanFileName("   "), "");
  EXPECT_EQ(planfiles::CleanFileName("a1-b_c"), "A1-B_C");

  // Eight characters is the limit: "12345678" passes here and "123456789" fails below.
  for (const char* good : {"BUDGET", "A", "12345678", "A-B_C~1", "PLAN#2", "X'Y"}) {
    EXPECT_TRUE(planfiles::IsPlanBaseName(good)) << good;
  }
  for (const char* bad :
       {"", "MY PLAN", "A.B", "..", "A/B", "A\\B", "123456789", "A|B", "A<B", "A>B", "A,B", "A\"B",
        "A:B", "A;B", "A*B", "A?B", "A\tB", "A\x7F", "\x82T"}) {
    EXPECT_FALSE(planfiles::IsPlanBaseName(bad)) << bad;
  }
}

TEST(PickerLists, OnlyRegularDosNamesThatMatch) {
  struct Case {
    const char* name;
    bool regular;
    bool listed;
  };
  const Case cases[] = {
      {"BUDGET.TDF", true, true},    {"budget.tdf", true, true},     {"Budget.Tdf", true, true},
      {"12345678.TDF", true, true},  {"123456789.TDF", true, false}, {".TDF", true, false},
      {".B.TDF", true, false},       {"A B.TDF", true, false},       {"A.B.TDF", true, false},
      {"BUDGET.TDF", false, false},  {"BUDGET.TDFX", true, false},   {"BUDGET", true, false},
      {"\xc3\xa9.TDF", true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(planfiles::PickerLists({c.name, c.regular}, "*.TDF"), c.listed) << c.name;
  }
  // The ? stands for one character, so A1 fits and AB1 is one too long.
  EXPECT_TRUE(planfiles::PickerLists({"A1.TXT", true}, "A?.*"));
  EXPECT_FALSE(planfiles::PickerLists({"AB1.TXT", true}, "A?.*"));
}

}  // namespace
