/*
 * Compares amounts and month counts with their exact text, blanks included, because the columns of
 * the output depend on the width.
 */
#include "engine/format.h"

#include <gtest/gtest.h>

namespace {

struct FormatCase {
  double value;
  const char* text;
};

TEST(FormatAmount, GroupsFourToEightIntegerDigitsAndRightAlignsInThirteen) {
  const FormatCase cases[] = {
      {0, "         0.00"},          {999.99, "       999.99"},        {1000, "     1,000.00"},
      {1234.5, "     1,234.50"},     {12345.67, "    12,345.67"},      {123456.78, "   123,456.78"},
      {1234567.89, " 1,234,567.89"}, {12345678.90, "12,345,678.90"},   {123000000, " 123000000.00"},
      {-80, "       -80.00"},        {-123.45, "      -123.45"},       {-1234.56, "    -1,234.56"},
      {-150000, "  -150,000.00"},    {-12345678.9, "-12,345,678.90"},  // longer than 13: not cut
      {9999.995, "    10,000.00"},  // grouping follows the rounding
      {-0.001, "         0.00"},     {1234567890.12, "1234567890.12"},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(engine::FormatAmount(c.value), c.text) << c.value;
  // 1e300 has 301 integer digits; with the point and two decimals that is 304 characters,
  // ungrouped and uncut.
  EXPECT_EQ(engine::FormatAmount(1e300).size(), 304u);
}

TEST(FormatMonths, WritesWholeMonthsRoundedUpInTenAndThreeBlanks) {
  // A part of a month counts as a whole one, so 11.0001 gives 12. -0.5 rounds up to zero and must
  // show no minus sign.
  const FormatCase cases[] = {
      {0, "         0   "},    {36, "        36   "},      {1000, "      1000   "},
      {12.2, "        13   "}, {11.0001, "        12   "}, {-0.5, "         0   "},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(engine::FormatMonths(c.value), c.text) << c.value;
}

}  // namespace
