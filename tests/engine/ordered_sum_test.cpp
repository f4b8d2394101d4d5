#include "engine/ordered_sum.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using engine::detail::OrderedSum;
using Row = std::vector<double>;

const double kInf = std::numeric_limits<double>::infinity();
const double kNan = std::numeric_limits<double>::quiet_NaN();
const double kMax = std::numeric_limits<double>::max();
const double kTiny = std::numeric_limits<double>::denorm_min();

// The ulp of the doubles in s's binade (s normal, positive).
double Ulp(double s) {
  return std::ldexp(1.0, std::ilogb(s) - 52);
}

std::uint64_t Bits(double x) {
  return std::bit_cast<std::uint64_t>(x);
}

// Row after row from `start`, the counts and the sum after each row as the plain loop gives
// them, bit for bit.
void ExpectPlainSums(double start, const std::vector<Row>& rows, const std::string& what) {
  OrderedSum sum(start);
  double plain = start;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const Row& row = rows[k];
    int count = 0;
    while (count < static_cast<int>(row.size()) && row[count] > 0) plain += row[count++];
    ASSERT_EQ(sum.AddWhilePositive(row.data(), static_cast<int>(row.size())), count)
        << what << ", row " << k;
    ASSERT_EQ(Bits(sum.Value()), Bits(plain))
        << what << ", row " << k << std::hexfloat << ": got " << sum.Value() << ", want " << plain;
  }
}

Row Repeat(double x, int n) {
  return Row(n, x);
}
Row With(Row row, int at, double x) {
  row[at] = x;
  return row;
}
// x, x * factor, x * factor^2, ...
Row Growing(double x, double factor, int n) {
  Row row;
  for (int i = 0; i < n; ++i, x *= factor) row.push_back(x);
  return row;
}

TEST(OrderedSum, GivesThePlainLoopsSumAndCountForAmountsOfEveryKind) {
  // Around 2^40 the ulp is 2^-12: ties are odd multiples of 2^-13.
  const double big = 0x1p40 + 0x1p-12;  // an odd significand: a tie rounds up from it
  const double tie = 0x1p-13, tie3 = 3 * 0x1p-13;
  const struct {
    const char* what;
    double start;
    std::vector<Row> rows;
  } cases[] = {
      {"exact amounts", 0, {Repeat(37.5, 70), Repeat(100, 70), Repeat(0x1p-3, 70)}},
      {"cents amounts", 0, {Repeat(12.34, 70), Repeat(299.68, 64), Growing(0.01, 1.01, 70)}},
      {"cents amounts on a large sum", 123456789.01, {Repeat(12.34, 70), Repeat(0.07, 70)}},
      {"a long row of ties from an odd significand", big, {Repeat(tie, 70), Repeat(tie3, 70)}},
      {"ties mixed with exact steps", big, {{1, tie, 1, 1, tie3, 1, 1, 1, tie, 2, tie3, tie3}}},
      {"a tie last in a chunk and in the tail",
       big,
       {With(Repeat(0x1p-12, 20), 7, tie), With(Repeat(0x1p-12, 20), 19, tie3),
        With(Repeat(0x1p-12, 13), 9, tie)}},
      {"one tie in every chunk", 0x1p52 + 1, {Growing(0.5, 1, 5), With(Repeat(1, 70), 3, 2.5)}},
      {"amounts just off a tie",
       big,
       {Repeat(std::nextafter(tie, 0), 30), Repeat(std::nextafter(tie, 1), 30)}},
      // Crossings: from 0, nearly every addition at first, then every few chunks.
      {"crossing binades from 0", 0, {Repeat(299.68, 70), Repeat(299.68, 70)}},
      {"a crossing in every chunk", 0, {Growing(1, 1.12, 70)}},
      {"a crossing on every addition", 0, {Growing(1, 2, 70), Growing(0x1p70, 2.5, 70)}},
      {"reaching the binade's top exactly", 0x1p20 - 64, {Repeat(8, 12), Repeat(0.5, 12)}},
      {"rounding up onto the binade's top", 0x1p20 - 0x1p-32, {Repeat(0x1p-34, 12)}},
      {"amounts below half an ulp", 1e15, {Repeat(0.03, 70), Repeat(0.0625, 20), {0.0626, 1e-9}}},
      {"subnormal amounts and sums",
       0,
       {Repeat(kTiny, 20), Repeat(3e-310, 20), Repeat(kTiny, 20), Repeat(1, 9), Repeat(1e-320, 9)}},
      {"a tiny sum", 0x1p-1010, {Repeat(0x1p-1012, 30), Repeat(0x1p-1040, 30)}},
      {"huge amounts and sums",
       0,
       {Repeat(1e300, 20), Repeat(0x1p999, 20), Repeat(0x1p-60, 20), Repeat(kMax, 20)}},
      {"huge amounts on a small sum",
       1,
       {Repeat(1e300, 9),
        {1, 1e300, 1e300, 1e300, 1, 1, 1, 1, 1},
        {kMax, kMax, 1, 1, 1, 1, 1, 1, 1}}},
      {"past the largest", 0x1p1001, {Repeat(0x1p950, 20), Repeat(1, 20)}},
      {"the largest binade", 0x1.8p1023, {Repeat(0x1.8p971, 20), Repeat(1, 20)}},
      {"infinity", 5, {With(Repeat(2, 20), 11, kInf), Repeat(3, 20)}},
      {"a NaN amount ends the count",
       5,
       {With(Repeat(2, 20), 3, kNan), With(Repeat(2, 20), 8, kNan)}},
      {"a NaN sum", kNan, {Repeat(1, 20)}},
      {"an infinite sum", kInf, {Repeat(1, 20)}},
      {"zero, -0 and negatives end the count",
       0,
       {With(Repeat(1.25, 70), 0, 0), With(Repeat(1.25, 70), 7, -0.0),
        With(Repeat(1.25, 70), 8, -3), With(Repeat(1.25, 70), 12, 0),
        With(Repeat(1.25, 70), 65, -kInf), With(Repeat(1.25, 70), 69, 0), Row{}, Row{0},
        Row{-0.0, 1}, Repeat(-1, 20)}},
      // Twice to three times the sum below 0: B + p and (B + u) + p both in (-2B, -B].
      {"a negative amount past the sum", 600, {With(Repeat(1, 20), 5, -1200), Repeat(1, 20)}},
      {"negative NaN", 5, {With(Repeat(2, 20), 9, -kNan), Repeat(1, 20)}},
      {"amounts near the binade's width",
       0x1p20,
       {With(Repeat(0x1p-40, 9), 0, 0x1p20 - 0x1p-32), Repeat(0x1p20 - 0x1p-32, 9),
        Repeat(0x1p20 + 0x1p-31, 9)}},
      {"a negative start", -100, {Repeat(3, 40), Repeat(30, 40)}},
      {"-0 and rows of every length",
       -0.0,
       {Row{},
        {7.5},
        Repeat(7.5, 3),
        Repeat(0.1, 7),
        Repeat(0.1, 8),
        Repeat(0.1, 9),
        Repeat(0.1, 15),
        Repeat(0.1, 16),
        Repeat(0.1, 17)}},
  };
  for (const auto& c : cases) ExpectPlainSums(c.start, c.rows, c.what);
}

// Plans' worth of rows: cents amounts as the engine writes them, ending anywhere, with ties
// placed at the running sum's half ulp; random bit patterns, of every exponent or of
// exponents near 1; and runs of one amount, as a minimum payment month after month, now and
// then a tie at the running sum repeated.
TEST(OrderedSum, RandomRowsGiveThePlainLoopsSumAndCount) {
  std::mt19937_64 random(20270102);
  std::uniform_int_distribution<int> length(0, 72), dollars(1, 2000), cents(0, 99), pick(0, 99);
  for (int plan = 0; plan < 3000; ++plan) {
    const int kind = plan % 4;
    double running = plan % 5 == 0 ? std::ldexp(1.0 + pick(random), pick(random) - 50) : 0;
    const double start = running;
    std::vector<Row> rows(30);
    for (Row& row : rows) {
      row.resize(length(random));
      bool counting = true;
      double last = 1;
      for (double& p : row) {
        std::uint64_t bits = random();
        if (pick(random) < 97) bits &= ~(std::uint64_t{1} << 63);  // mostly positive: long rows
        if (kind == 1) {
          p = std::bit_cast<double>(bits);
        } else if (kind == 2) {
          p = std::bit_cast<double>((bits & 0x800FFFFFFFFFFFFF) |
                                    static_cast<std::uint64_t>(1023 + pick(random) / 3 - 16) << 52);
        } else if (kind == 3 && pick(random) < 90) {
          p = last;
        } else if (pick(random) < 3 && running > 0x1p-900) {
          p = (2 * pick(random) + 1) * Ulp(running) / 2;  // a tie at the running sum
        } else {
          p = dollars(random) + cents(random) / 100.0;
          if (pick(random) < 1) p = 0;  // the creditor paid off
        }
        last = p;
        counting = counting && p > 0;
        if (counting) running += p;
      }
    }
    ExpectPlainSums(start, rows, "plan " + std::to_string(plan));
    if (HasFatalFailure()) return;
  }
}

}  // namespace
