#include "base/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

struct FixedCase {
  double value;
  int decimals;
  const char* text;
};

TEST(FormatFixed, RoundsTheExactBinaryValueHalfUpAtTheLastShownPlace) {
  const FixedCase cases[] = {
      {0, 2, "0.00"},
      {1234.5, 2, "1234.50"},
      {-80, 2, "-80.00"},
      {123.456, 0, "123"},
      // Exact halves round the magnitude up (printf would round to even).
      {150.5, 0, "151"},
      {2.5, 0, "3"},
      {-2.5, 0, "-3"},
      {0.125, 2, "0.13"},
      // Decimal-looking halves that are really just below: the binary value decides.
      {1.005, 2, "1.00"},
      {0.015, 2, "0.01"},
      {2.675, 2, "2.67"},
      {9.995, 2, "9.99"},
      // ... and just above.
      {-0.005, 2, "-0.01"},
      {999.995, 2, "1000.00"},
      // Carries through every digit.
      {9.999, 2, "10.00"},
      {99.5, 0, "100"},
      // Zero is never negative.
      {-0.0, 2, "0.00"},
      {-0.004, 2, "0.00"},
      {-0.4, 0, "0"},
      // Tiny and negative decimal counts.
      {1e-7, 8, "0.00000010"},
      {5e-324, 2, "0.00"},
      {7.6, -3, "8"},
      // Large values keep every digit and have no exponent.
      {1.7e38, 2, "169999999999999998061923293023115935744.00"},
      {-1e20, 0, "-100000000000000000000"},
      // Values no number can show.
      {std::numeric_limits<double>::quiet_NaN(), 2, "NaN"},
      {std::numeric_limits<double>::infinity(), 2, "Inf"},
      {-std::numeric_limits<double>::infinity(), 0, "-Inf"},
  };
  for (const FixedCase& c : cases) {
    EXPECT_EQ(base::FormatFixed(c.value, c.decimals), c.text) << c.value << " with " << c.decimals;
  }
}

TEST(FormatFixed, WritesHugeValuesInFullAndPadsToAWidthWithoutCutting) {
  const std::string huge = base::FormatFixed(1e300, 0);
  EXPECT_EQ(huge.size(), 301u);
  EXPECT_EQ(huge.substr(0, 20), "10000000000000000525");  // the exact binary value
  EXPECT_EQ(base::FormatFixed(std::numeric_limits<double>::max(), 2).size(), 309u + 3);

  EXPECT_EQ(base::FormatFixed(12.345, 9, 2), "    12.35");
  EXPECT_EQ(base::FormatFixed(-1234.5, 4, 1), "-1234.5");
}

struct ParseCase {
  const char* text;
  double value;
};

TEST(ParseNumber, AcceptsSignDigitsAndDecimalsAndReadsAnythingElseAsZero) {
  const ParseCase cases[] = {
      {"12.5", 12.5}, {"-80", -80}, {"+3", 3},       {"0.1", 0.1}, {"  7.25 ", 0},
      {"12.", 12},    {".5", 0.5},  {"-.25", -0.25}, {"007", 7},   {"", 0},
      {"   ", 0},     {".", 0},     {"-", 0},        {"abc", 0},   {"1e5", 0},
      {"12a", 0},     {"1.2.3", 0}, {"--1", 0},      {"1 000", 0}, {"1,000", 0},
      {" 5", 0},      {"5 ", 0},    {"0x10", 0},     {"inf", 0},   {"nan", 0},
  };
  for (const ParseCase& c : cases) EXPECT_EQ(base::ParseNumber(c.text), c.value) << c.text;
  EXPECT_FALSE(std::signbit(base::ParseNumber("-0.00")));
}

TEST(ParseNumber, ReadsTextBeyondTheRangeOfADouble) {
  EXPECT_EQ(base::ParseNumber("1" + std::string(400, '0')),
            std::numeric_limits<double>::infinity());
  EXPECT_EQ(base::ParseNumber("-1" + std::string(400, '0') + ".5"),
            -std::numeric_limits<double>::infinity());
  EXPECT_EQ(base::ParseNumber("0." + std::string(400, '0') + "1"), 0);
  // Every digit of the exact expansion counts, as written by FormatFixed.
  EXPECT_EQ(base::ParseNumber(base::FormatFixed(1e300, 0)), 1e300);
}

}  // namespace
