#include "engine/repeated_sum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {

double PlainSum(double sum, double x, int times) {
  for (int n = 0; n < times; ++n) sum += x;
  return sum;
}

struct Case {
  double sum, x;
  int times;
};

// Bit for bit: NaN payloads and the sign of zero included.
void ExpectSame(const Case& c, double got) {
  const double want = PlainSum(c.sum, c.x, c.times);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(want))
      << std::hexfloat << ": sum " << c.sum << " + " << c.x << " x " << c.times << ": got " << got
      << ", want " << want;
}

// Side by side in groups of up to 30 (as many as a plan has debts).
void ExpectPlainSums(const std::vector<Case>& cases) {
  for (std::size_t first = 0; first < cases.size(); first += 30) {
    const std::size_t n = std::min<std::size_t>(30, cases.size() - first);
    std::vector<double> sums, x;
    std::vector<int> times;
    for (std::size_t i = first; i < first + n; ++i) {
      sums.push_back(cases[i].sum);
      x.push_back(cases[i].x);
      times.push_back(cases[i].times);
    }
    engine::AddRepeatedly(sums.data(), x.data(), times.data(), static_cast<int>(n));
    for (std::size_t i = 0; i < n; ++i) ExpectSame(cases[first + i], sums[i]);
  }
}

TEST(AddRepeatedly, GivesThePlainLoopsSumForAmountsOfEveryKind) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double tiny = std::numeric_limits<double>::denorm_min();
  const struct {
    double sum, x;
  } cases[] = {
      {0, 37.5},  // few set bits: every step exact
      {0, 123.45},       {0, 0.01},
      {1e6, 0.01},    // the step rounds to a multiple of the sum's ulp
      {1e15, 0.3},    // below half an ulp: nothing is added
      {0x1p52, 0.5},  // an exact tie at every step: to even
      {0x1p52 + 1, 0.5}, {0x1p52, 1.5},
      {0x1p52 + 1, 2.5}, {0x1p53 - 700, 1.5},  // ties while crossing into the next binade
      {-0.0, 0.0},       {5, 0},
      {0, -12.5},  // negative amounts and sums take the plain loop
      {-100, 3},         {0, tiny},
      {1e-310, 3e-310},  {0x1p1020, 0x1p1015},  // overflow to inf part way
      {1.7e308, 1e292},  {inf, 1},
      {0, inf},          {nan, 1},
      {1, nan},
  };
  std::vector<Case> all;
  for (const auto& c : cases) {
    for (int times : {0, 1, 2, 3, 11, 12, 13, 64, 999, 1000, 5000})
      all.push_back({c.sum, c.x, times});
  }
  ExpectPlainSums(all);
}

// Amounts with their last set bit just below a binade's ulp make the ties the shortcut must
// get right; random sums start anywhere in a binade.
TEST(AddRepeatedly, RandomSumsAndAmountsGiveThePlainLoopsSum) {
  std::mt19937_64 random(20261220);
  std::uniform_real_distribution<double> unit(0, 1);
  std::uniform_int_distribution<int> count(0, 1200), exponent(-30, 30), bits(1, 52);
  std::vector<Case> all;
  for (int i = 0; i < 30000; ++i) {
    double x = std::ldexp(1 + unit(random), exponent(random));
    switch (i % 3) {
      case 0: {  // cut to a few significant bits: long runs of exact steps, then ties
        const int keep = bits(random);
        x = std::ldexp(std::round(std::ldexp(x, keep - std::ilogb(x))), std::ilogb(x) - keep);
        break;
      }
      case 1:  // a cent amount as a user types one
        x = std::round(x * 100) / 100 + 0.01;
        break;
      default:
        break;
    }
    const double sum = i % 4 == 0 ? 0 : std::ldexp(1 + unit(random), exponent(random) + 8);
    all.push_back({sum, x, count(random)});
  }
  ExpectPlainSums(all);
}

}  // namespace
