#include "base/numbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>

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
      // Either side of 19 decimals and of 2^63, and results beyond 64 bits.
      {0.1, 19, "0.1000000000000000056"},
      {0.1, 20, "0.10000000000000000555"},
      {9223372036854775808.0, 2, "9223372036854775808.00"},
      {1e18, 2, "1000000000000000000.00"},
      {-123456789012.345, 7, "-123456789012.3450012"},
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

// The exact routine as first written, kept as the model: the exact binary expansion as
// text, rounded at the last kept digit.
std::string ModelFormatFixed(double value, int decimals) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Inf" : "Inf";
  decimals = std::max(decimals, 0);
  const double magnitude = std::fabs(value);
  int exact = 0;
  if (magnitude != 0) {
    int exponent = 0;
    const double fraction = std::frexp(magnitude, &exponent);
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int q = exponent - 53 + std::countr_zero(mantissa);
    exact = q < 0 ? -q : 0;
  }
  char buf[1500];
  auto result = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::fixed, exact);
  const std::string_view text(buf, static_cast<std::size_t>(result.ptr - buf));
  const std::size_t point = text.find('.');
  std::string digits(text.substr(0, point));
  std::string_view rest = point == std::string_view::npos ? "" : text.substr(point + 1);
  const std::size_t kept = std::min(rest.size(), static_cast<std::size_t>(decimals));
  digits.append(rest.substr(0, kept));
  digits.append(static_cast<std::size_t>(decimals) - kept, '0');
  if (rest.size() > kept && rest[kept] >= '5') {
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0)
      digits.insert(digits.begin(), '1');
    else
      ++digits[i - 1];
  }
  const bool zero = digits.find_first_not_of('0') == std::string::npos;
  std::string out = std::signbit(value) && !zero ? "-" : "";
  const std::size_t integer_digits = digits.size() - static_cast<std::size_t>(decimals);
  out.append(digits, 0, integer_digits);
  if (decimals > 0) out += "." + digits.substr(integer_digits);
  return out;
}

TEST(FormatFixed, GivesTheExactRoutinesTextForRandomValues) {
  std::mt19937_64 random(1220);
  const auto pick = [&random](int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(random);
  };
  for (int i = 0; i < 300000; ++i) {
    double value = 0;
    switch (pick(5)) {
      case 0:  // any bit pattern: subnormals, huge values, NaN, infinities
        value = std::bit_cast<double>(random());
        break;
      case 1:  // amounts in cents
        value = static_cast<double>(static_cast<std::int64_t>(random() % 2'000'000'000) -
                                    1'000'000'000) /
                100;
        break;
      case 2: {  // next to a half at the last shown place, and on it
        const int places = pick(6);
        const double half =
            (static_cast<double>(random() % 10'000'000) + 0.5) / std::pow(10.0, places);
        value = std::nextafter(half, pick(3) == 0 ? 0.0 : pick(2) == 0 ? half : 1e300);
        break;
      }
      case 3:  // exact binary halves and quarters
        value = std::ldexp(static_cast<double>(random() % 1'000'000), -pick(12));
        break;
      default:  // every magnitude up to and past the 2^63 and 10^19 bounds
        value = std::ldexp(static_cast<double>(random() >> 11), pick(140) - 100);
        break;
    }
    if (pick(2) == 0) value = -value;
    const int decimals = pick(8) == 0 ? pick(30) - 3 : pick(4);
    const std::string expected = ModelFormatFixed(value, decimals);
    ASSERT_EQ(base::FormatFixed(value, decimals), expected)
        << std::bit_cast<std::uint64_t>(value) << " with " << decimals;
  }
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
