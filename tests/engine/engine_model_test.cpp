// The engine against a plain model of every step (one creditor at a time, the bubble sort
// as written, the step rule month by month), bit for bit over many random plans.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <random>
#include <string>
#include <utility>

#include "engine/plan.h"
#include "tests/engine/baseline_model.h"

namespace {

using engine::kLastMonth;
using engine::kMaxCreditors;
using engine::PayoffSchedule;
using engine::Plan;

// Ranks NaN below every finite number. Compared raw, NaN is never less than anything, so it would
// stay where it stands and block smaller values from moving past it.
double Key(double value) {
  return std::isnan(value) ? -std::numeric_limits<double>::infinity() : value;
}

// Sorts the first count creditors in descending order of key. Each round carries the smallest of
// the first p to place p - 1: 1, 3, 2 becomes 3, 2, 1 in the round for p = 3. The strict
// comparison leaves equal keys in their present order, which the caller relies on when it sorts by
// several keys in turn. With a count of 0 or 1 nothing happens.
template <typename KeyOf>
void BubblePass(Plan& plan, int count, KeyOf key) {
  for (int p = count; p >= 2; --p) {
    for (int i = 1; i < p; ++i) {
      if (Key(key(plan.Creditors[i - 1])) < Key(key(plan.Creditors[i]))) {
        std::swap(plan.Creditors[i - 1], plan.Creditors[i]);
      }
    }
  }
}

// Reorders the plan's creditors and fills the schedule in the same index order. The steps depend
// on each other: ratios before sorting, sorting before the opening balances, the monthly run
// before the year flags and totals. Floating-point sums must keep this order of operations too,
// since results are compared by their bits.
void ModelEngine(Plan& plan, PayoffSchedule& s) {
  const int count = engine::CreditorsInUse(plan);
  const int start = engine::FirstPlanMonth(plan);

  const engine::BaselineProgress baseline = SerialBaseline(plan);
  s.TotalDebts = baseline.TotalDebts;
  s.PaidWithout = baseline.PaidWithout;
  s.InterestWithout = baseline.InterestWithout;
  s.MonthsWithout = baseline.MonthsWithout;

  for (int k = 0; k < count; ++k) {
    s.MonthlyPayments[k].fill(0);
    s.MonthlyBalances[k].fill(0);
  }
  for (auto& row : s.PaidInYear) row.fill(false);
  for (auto& row : s.OwedInYear) row.fill(false);

  for (int k = 0; k < count; ++k) {
    engine::Creditor& c = plan.Creditors[k];
    // A zero balance gets ratio 0 instead of a division by zero. The ratio is stored in the
    // creditor, so it moves along when the sort swaps two of them.
    c.EliminationRatio = c.Balance == 0 ? 0 : c.MinimumPayment / c.Balance;
  }
  // The last pass decides and the earlier ones break its ties: of two debts at 18 %, the one with
  // the larger balance comes first. Swapping these passes would change the plan's order.
  BubblePass(plan, count, [](const engine::Creditor& c) { return c.Balance; });
  BubblePass(plan, count, [](const engine::Creditor& c) { return c.Apr; });
  if (plan.Strategy == engine::Strategy::kQuickElimination)
    BubblePass(plan, count, [](const engine::Creditor& c) { return c.EliminationRatio; });

  // The opening balance goes in the column before the first plan month, so that the first month
  // can read its previous balance like any other.
  for (int k = 0; k < count; ++k) s.MonthlyBalances[k][start - 1] = plan.Creditors[k].Balance;
  // The pool lasts over the whole run: it starts as the pledge and gains the minimum payment of
  // each debt when that debt is paid off.
  double pool = plan.PledgeMoney;
  for (int m = start; m <= kLastMonth; ++m) {
    std::array<double, kMaxCreditors> charge{};
    for (int k = 0; k < count; ++k) {
      // The yearly percentage becomes a monthly fraction: 12 / 1200 is 0.01. The brackets matter,
      // as multiplying first could round differently in the last bit.
      charge[k] = s.MonthlyBalances[k][m - 1] * (plan.Creditors[k].Apr / 1200);
    }
    std::array<int, kMaxCreditors> order{};
    // Only indices are sorted here, because the rows of the tables belong to fixed creditors.
    // Starting from plan order each month makes equal charges fall back to that order, not to last
    // month's.
    std::iota(order.begin(), order.end(), 0);
    if (plan.Strategy == engine::Strategy::kHighestFinanceCharge) {
      for (int p = count; p >= 2; --p) {
        for (int i = 1; i < p; ++i) {
          if (Key(charge[order[i - 1]]) < Key(charge[order[i]])) std::swap(order[i - 1], order[i]);
        }
      }
    }
    // A deferred plan holds the pool back in its first month only; the pool itself is untouched
    // and is used from the next month on. Since extra is a copy, minimums freed during this month
    // also have to wait until the next.
    double extra = (plan.PlanKind == engine::PlanKind::kDeferred && m == start) ? 0 : pool;
    for (int i = 0; i < count; ++i) {
      const int k = order[i];
      const double b = s.MonthlyBalances[k][m - 1];
      const double minimum = plan.Creditors[k].MinimumPayment;
      const double a = minimum + extra;
      double payment = 0, closing = 0;
      // The balance is compared before the charge is added. With 100 owed, a charge of 1 and 50
      // available, 50 is paid, 51 remains and nothing is left for the next creditor.
      if (b > a) {
        payment = a;
        closing = b + charge[k] - a;
        extra = 0;
      } else if (b == a) {
        payment = a;
        extra = 0;
        pool += minimum;
      } else if (b > 0) {
        payment = b + charge[k];
        extra = a - payment > 0 ? a - payment : 0;
        pool += minimum;
      } else {
        closing = b;
      }
      s.MonthlyPayments[k][m] = payment;
      s.MonthlyBalances[k][m] = closing;
    }
  }
  // The opening column was only scaffolding. Left in place, it would mark the first year as owed
  // whenever the plan starts after month 1.
  for (int k = 0; k < count; ++k) {
    s.MonthlyPayments[k][start - 1] = 0;
    s.MonthlyBalances[k][start - 1] = 0;
  }

  for (int k = 0; k < count; ++k) {
    for (int y = 0; y < engine::kScheduleYears; ++y) {
      // Year 0 covers months 1 to 12 and year 1 months 13 to 24; column 0 belongs to no year.
      for (int m = 12 * y + 1; m <= 12 * (y + 1); ++m) {
        s.PaidInYear[k][y] = s.PaidInYear[k][y] || s.MonthlyPayments[k][m] > 0;
        s.OwedInYear[k][y] = s.OwedInYear[k][y] || s.MonthlyBalances[k][m] > 0;
      }
    }
  }

  s.PaidUsing = s.MonthsUsing = 0;
  for (int k = 0; k < count; ++k) {
    int paying = 0;
    // Counting stops at the first month without a positive payment, so anything paid after such a
    // gap stays out of both the total and the month count.
    for (int m = start; m <= kLastMonth && s.MonthlyPayments[k][m] > 0; ++m) {
      s.PaidUsing += s.MonthlyPayments[k][m];
      ++paying;
    }
    if (paying > s.MonthsUsing) s.MonthsUsing = paying;
  }
  s.InterestUsing = s.PaidUsing - s.TotalDebts;
  s.Savings = s.PaidWithout - s.PaidUsing;
}

// Bit for bit: NaN equals NaN, 0 and -0 differ.
::testing::AssertionResult Same(double expected, double actual) {
  if (std::bit_cast<std::uint64_t>(expected) == std::bit_cast<std::uint64_t>(actual))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "expected " << expected << ", got " << actual;
}

void ExpectSameRun(const Plan& start, const std::string& label) {
  // Each side needs its own copy, because a run reorders the creditors it is given.
  Plan model_plan = start, plan = start;
  // What an earlier run left, which a run must clear or overwrite everywhere.
  PayoffSchedule model, s;
  for (auto* table : {&s.MonthlyPayments, &s.MonthlyBalances}) {
    for (auto& row : *table) row.fill(7);
  }
  for (auto* flags : {&s.PaidInYear, &s.OwedInYear}) {
    for (auto& row : *flags) row.fill(true);
  }
  ModelEngine(model_plan, model);
  engine::RunEngine(plan, s);
  const int count = engine::CreditorsInUse(start);
  for (int k = 0; k < count; ++k) {
    // With distinct names, this compares the sorted order of the two runs. An ASSERT leaves only
    // this function, which is why callers test HasFatalFailure themselves.
    ASSERT_EQ(plan.Creditors[k].Name, model_plan.Creditors[k].Name) << label << " slot " << k;
    ASSERT_TRUE(Same(model_plan.Creditors[k].EliminationRatio, plan.Creditors[k].EliminationRatio))
        << label << " slot " << k;
    // Starting at column 0 also catches opening balances or filler values left in front of the
    // first plan month.
    for (int m = 0; m <= kLastMonth; ++m) {
      ASSERT_TRUE(Same(model.MonthlyPayments[k][m], s.MonthlyPayments[k][m]))
          << label << " payment " << k << "/" << m;
      ASSERT_TRUE(Same(model.MonthlyBalances[k][m], s.MonthlyBalances[k][m]))
          << label << " balance " << k << "/" << m;
    }
    ASSERT_EQ(model.PaidInYear[k], s.PaidInYear[k]) << label << " slot " << k;
    ASSERT_EQ(model.OwedInYear[k], s.OwedInYear[k]) << label << " slot " << k;
  }
  const std::pair<double PayoffSchedule::*, const char*> totals[] = {
      {&PayoffSchedule::TotalDebts, "TotalDebts"},
      {&PayoffSchedule::InterestWithout, "InterestWithout"},
      {&PayoffSchedule::PaidWithout, "PaidWithout"},
      {&PayoffSchedule::MonthsWithout, "MonthsWithout"},
      {&PayoffSchedule::InterestUsing, "InterestUsing"},
      {&PayoffSchedule::PaidUsing, "PaidUsing"},
      {&PayoffSchedule::MonthsUsing, "MonthsUsing"},
      {&PayoffSchedule::Savings, "Savings"},
  };
  for (const auto& [field, name] : totals) {
    ASSERT_TRUE(Same(model.*field, s.*field)) << label << " " << name;
  }
}

// Plans a user could enter: rates and balances from a small set so that keys tie, minimum
// payments that clear quickly, slowly, only just cover the interest (the 1000-month cap),
// fall short of it, or equal the balance.
Plan RandomPlan(std::mt19937& random) {
  const auto pick = [&random](int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(random);
  };
  // 18 is listed twice, which doubles its chance and makes ties by rate more frequent.
  const double rates[] = {0, 6, 9.9, 12, 18, 18, 24, 29.99};
  Plan plan;
  const int count = 1 + pick(kMaxCreditors);
  for (int k = 0; k < count; ++k) {
    engine::Creditor& c = plan.Creditors[k];
    c.Name = "C" + std::to_string(k);
    c.Apr = pick(3) == 0 ? pick(3000) / 100.0 : rates[pick(8)];
    c.Balance = pick(4) == 0 ? 500 * (1 + pick(6)) : 1 + pick(2000000) / 100.0;
    switch (pick(6)) {
      case 0:
        // Exactly one month's interest, so the balance hardly moves; the divisor 1300 in the next
        // case gives less than the interest, so a debt with a rate above 0 grows.
        c.MinimumPayment = c.Apr * c.Balance / 1200;
        break;
      case 1:
        c.MinimumPayment = c.Apr * c.Balance / 1300;
        break;
      case 2:
        c.MinimumPayment = c.Balance;
        break;
      default:
        // The + 1 inside keeps the range from being empty: a balance of 3 gives pick(1), which is
        // 0, and so a payment of 1.
        c.MinimumPayment = 1 + pick(int(c.Balance / 4) + 1);
        break;
    }
  }
  plan.CreditorCount = static_cast<std::uint8_t>(count);
  plan.StartMonth = static_cast<std::uint8_t>(1 + pick(12));
  plan.PlanKind = static_cast<engine::PlanKind>(1 + pick(2));
  plan.PledgeMoney = pick(3) == 0 ? 0 : pick(100000) / 100.0;
  plan.Strategy = static_cast<engine::Strategy>(pick(3));
  return plan;
}

TEST(EngineModel, RandomPlansGiveTheModelsResultsBitForBit) {
  // The fixed seed repeats the same plans on each run, so the plan number in a failure label is
  // enough to find the case again.
  std::mt19937 random(20261220);
  for (int i = 0; i < 2000; ++i) {
    ExpectSameRun(RandomPlan(random), "plan " + std::to_string(i));
    if (HasFatalFailure()) return;
  }
}

TEST(EngineModel, EveryBaselineAtTheCapAndLoadedNonsenseGiveTheModelsResults) {
  Plan capped;
  for (int k = 0; k < kMaxCreditors; ++k) {
    engine::Creditor& c = capped.Creditors[k];
    // Rates repeat after 19 creditors: k = 0 and k = 19 both get 6 %, with balances of 500 and
    // 8587, so the balance has to break the tie.
    c = {"C" + std::to_string(k), 6.0 + (k * 7) % 19, 500.0 + (k * 1373) % 9000, 0, 0};
    c.MinimumPayment = c.Apr * c.Balance / 1200;
  }
  capped.CreditorCount = kMaxCreditors;
  capped.Strategy = engine::Strategy::kHighestFinanceCharge;
  ExpectSameRun(capped, "capped");

  // Values only a loaded file holds, each one among debts that never end (where nothing
  // else reveals a debt that ends and comes back) and among random ones, at several slots.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const engine::Creditor odd[] = {
      {"NEGMIN", 12, 1000, -10, 0},    {"NEGAPR", -2400, 1000, 50, 0},
      {"NEGAPR2", -1300, 10, 5, 0},    {"NAN", nan, nan, nan, 0},
      {"NANMIN", 10, 1000, nan, 0},    {"ZERO", 10, 0, 0, 0},
      {"NEG", 10, -500, 20, 0},        {"HUGE", 1.7e308, 1e308, 1e308, 0},
      {"INFAPR", inf, 100, 10, 0},     {"INFMIN", 10, 100, inf, 0},
      {"TINY", 99, 1e-300, 1e-310, 0},
  };
  std::mt19937 random(7);
  for (const engine::Creditor& c : odd) {
    for (int at : {0, 7, 29}) {
      Plan plan = capped;
      plan.Creditors[at] = c;
      ExpectSameRun(plan, c.Name + " among capped at " + std::to_string(at));
      plan = RandomPlan(random);
      // The remainder keeps the odd creditor among those in use: slot 29 in a plan of 12 becomes
      // slot 5.
      plan.Creditors[at % plan.CreditorCount] = c;
      ExpectSameRun(plan, c.Name + " among random at " + std::to_string(at));
      if (HasFatalFailure()) return;
    }
  }

  // At the front of a fixed order, a debt whose balance a rate below -100 % a month and a
  // negative minimum payment take to 0 or below while it still owes more than its payment:
  // it is paid off that month, the next months not.
  Plan front;
  // A rate of -1380 is -1.15 a month. With no extra, 100 - 115 + 10 leaves -5; the month after, -5
  // + 5.75 + 10 gives 10.75, so the debt is back. BEHIND ranks lower by rate, ratio and charge
  // alike, which keeps FRONT first under each strategy.
  front.Creditors[0] = {"FRONT", -1380, 100, -10, 0};
  front.Creditors[1] = {"BEHIND", -1400, 1000, -100000, 0};
  front.CreditorCount = 2;
  for (const engine::Strategy strategy :
       {engine::Strategy::kHighestRate, engine::Strategy::kQuickElimination,
        engine::Strategy::kHighestFinanceCharge}) {
    front.Strategy = strategy;
    ExpectSameRun(front, "front paid off by a negative rate");
  }
  // Random plans with such values here and there.
  std::uniform_int_distribution<int> tenth(0, 9);
  for (int i = 0; i < 1000; ++i) {
    Plan plan = RandomPlan(random);
    for (int k = 0; k < plan.CreditorCount; ++k) {
      engine::Creditor& c = plan.Creditors[k];
      // The three changes are drawn independently, so one creditor can get several at once. The
      // rates run from -1000 to -1900, on both sides of the -1200 at which a month's charge
      // cancels the whole balance.
      if (tenth(random) == 0) c.MinimumPayment = -c.MinimumPayment;
      if (tenth(random) == 0) c.Apr = -1000 - 100 * tenth(random);
      if (tenth(random) == 0) c.Balance = -c.Balance;
    }
    if (tenth(random) == 0) plan.PledgeMoney = -plan.PledgeMoney;
    ExpectSameRun(plan, "random with negative values " + std::to_string(i));
    if (HasFatalFailure()) return;
  }
}

}  // namespace
