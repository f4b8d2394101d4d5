// The two orders only the command line runs, smallest balance first and the user's own,
// against a plain model: the creditors put in order by a stable sort, then the step rule
// month by month in that order, bit for bit over random plans with ties.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <numeric>
#include <random>
#include <string>

#include "engine/plan.h"
#include "tests/engine/baseline_model.h"

namespace {

using engine::kLastMonth;
using engine::PayoffSchedule;
using engine::Plan;

::testing::AssertionResult Same(double expected, double actual) {
  // Comparing bits tells 0 from -0 and lets a NaN equal the same NaN; == does neither.
  if (std::bit_cast<std::uint64_t>(expected) == std::bit_cast<std::uint64_t>(actual))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "expected " << expected << ", got " << actual;
}

// The plan's creditors in the order, then the month rule with the creditors paid in slot
// order every month, and the totals as the profile shows them.
void ModelRun(Plan& plan, const engine::SlotOrder& order, PayoffSchedule& s) {
  const int count = engine::CreditorsInUse(plan);
  const int start = engine::FirstPlanMonth(plan);
  // Taken from the plan as given, before the slots move: rounding makes a floating-point total
  // depend on the order of its additions.
  const engine::BaselineProgress baseline = SerialBaseline(plan);
  s.TotalDebts = baseline.TotalDebts;
  s.PaidWithout = baseline.PaidWithout;
  s.MonthsWithout = baseline.MonthsWithout;

  // The order names slots of the untouched plan, so it must be read from a copy. With order {1,
  // 0}, working in place would put creditor 1 in slot 0 and then copy it back into slot 1, losing
  // creditor 0.
  const Plan before = plan;
  for (int k = 0; k < count; ++k) plan.Creditors[k] = before.Creditors[order[k]];
  for (int k = 0; k < count; ++k) {
    s.MonthlyPayments[k].fill(0);
    s.MonthlyBalances[k].fill(0);
    // The opening balance sits in the column before the start month, so the first month can read m
    // - 1 like the others. It is cleared again after the run.
    s.MonthlyBalances[k][start - 1] = plan.Creditors[k].Balance;
  }
  // The pool is the pledge money plus the minimums of debts already cleared. Each month copies it
  // into `extra` before paying anyone, so a minimum freed this month raises the extra money from
  // the next month on.
  double pool = plan.PledgeMoney;
  for (int m = start; m <= kLastMonth; ++m) {
    double extra = plan.PlanKind == engine::PlanKind::kDeferred && m == start ? 0 : pool;
    for (int k = 0; k < count; ++k) {
      const engine::Creditor& c = plan.Creditors[k];
      const double b = s.MonthlyBalances[k][m - 1], a = c.MinimumPayment + extra;
      double payment = 0, closing = 0;
      // Interest is charged on the opening balance, before the payment: 1000 at 12 % with 100
      // available closes at 1000 + 10 - 100 = 910. All the extra is used up here.
      if (b > a) {
        payment = a;
        closing = b + b * (c.Apr / 1200) - a;
        extra = 0;
      } else if (b == a) {
        payment = a;
        extra = 0;
        pool += c.MinimumPayment;
      } else if (b > 0) {
        // The last payment includes the month's interest and may therefore exceed the money
        // available: 50 at 24 % costs 51 against 50.5. The max keeps the next creditor's extra
        // from going negative.
        payment = b + b * (c.Apr / 1200);
        extra = std::max(a - payment, 0.0);
        pool += c.MinimumPayment;
      } else {
        // Nothing is owed, so `extra` passes on whole, and the minimum, which joined the pool in
        // the payoff month, is not added again.
        closing = b;
      }
      s.MonthlyPayments[k][m] = payment;
      s.MonthlyBalances[k][m] = closing;
    }
  }
  for (int k = 0; k < count; ++k) s.MonthlyBalances[k][start - 1] = 0;
  s.PaidUsing = s.MonthsUsing = 0;
  for (int k = 0; k < count; ++k) {
    int paying = 0;
    // Summing stops at the first month without a payment. Going creditor by creditor, then month
    // by month, fixes the order of additions that the bitwise comparison relies on.
    for (int m = start; m <= kLastMonth && s.MonthlyPayments[k][m] > 0; ++m, ++paying)
      s.PaidUsing += s.MonthlyPayments[k][m];
    s.MonthsUsing = std::max<double>(s.MonthsUsing, paying);
  }
  s.Savings = s.PaidWithout - s.PaidUsing;
}

// Balances and rates from small sets, so that both keys of the smallest-balance order tie.
Plan RandomPlan(std::mt19937& random) {
  const auto pick = [&random](int n) {
    return std::uniform_int_distribution<int>(0, n - 1)(random);
  };
  const double rates[] = {0, 9.9, 18, 18, 24};
  const double balances[] = {500, 500, 1200, 2500.5, 9000};
  Plan plan;
  const int count = 1 + pick(engine::kMaxCreditors);
  for (int k = 0; k < count; ++k) {
    engine::Creditor& c = plan.Creditors[k];
    c.Name = "C" + std::to_string(k);
    c.Apr = pick(3) == 0 ? pick(3000) / 100.0 : rates[pick(5)];
    c.Balance = pick(2) == 0 ? balances[pick(5)] : 1 + pick(2000000) / 100.0;
    // One minimum in five equals the balance, which reaches the b == a case when no extra is at
    // hand. The + 1 inside pick keeps its range from being empty for balances under 10.
    c.MinimumPayment = pick(5) == 0 ? c.Balance : 1 + pick(int(c.Balance / 10) + 1);
  }
  plan.CreditorCount = static_cast<std::uint8_t>(count);
  plan.StartMonth = static_cast<std::uint8_t>(1 + pick(12));
  plan.PlanKind = static_cast<engine::PlanKind>(1 + pick(2));
  plan.PledgeMoney = pick(3) == 0 ? 0 : pick(100000) / 100.0;
  plan.Strategy = static_cast<engine::Strategy>(pick(3));  // what the file held; not used
  return plan;
}

void ExpectSameRun(const Plan& start, const engine::SlotOrder& order, const std::string& label) {
  // Both runs rearrange the creditors in place, so each needs its own copy.
  Plan model_plan = start, plan = start;
  PayoffSchedule model, s;
  ModelRun(model_plan, order, model);
  engine::RunEngineInOrder(plan, s, order);
  for (int k = 0; k < engine::CreditorsInUse(start); ++k) {
    // Names are unique within a random plan, so this also tells apart creditors whose balance and
    // rate tie.
    ASSERT_EQ(plan.Creditors[k].Name, model_plan.Creditors[k].Name) << label << " slot " << k;
    for (int m = 0; m <= kLastMonth; ++m) {
      ASSERT_TRUE(Same(model.MonthlyPayments[k][m], s.MonthlyPayments[k][m]))
          << label << " payment " << k << "/" << m;
      ASSERT_TRUE(Same(model.MonthlyBalances[k][m], s.MonthlyBalances[k][m]))
          << label << " balance " << k << "/" << m;
    }
  }
  for (const auto field :
       {&PayoffSchedule::TotalDebts, &PayoffSchedule::PaidWithout, &PayoffSchedule::MonthsWithout,
        &PayoffSchedule::PaidUsing, &PayoffSchedule::MonthsUsing, &PayoffSchedule::Savings}) {
    ASSERT_TRUE(Same(model.*field, s.*field)) << label;
  }
}

TEST(PriorityOrder, SmallestBalanceFirstIsTheStableSortByBalanceThenRate) {
  std::mt19937 random(20270101);
  for (int i = 0; i < 1000; ++i) {
    const Plan plan = RandomPlan(random);
    const int count = engine::CreditorsInUse(plan);
    engine::SlotOrder model(static_cast<std::size_t>(count));
    // Starting from slot order makes the stable sort leave full ties in slot order.
    std::iota(model.begin(), model.end(), 0);
    std::stable_sort(model.begin(), model.end(), [&](int a, int b) {
      const engine::Creditor &x = plan.Creditors[a], &y = plan.Creditors[b];
      return x.Balance != y.Balance ? x.Balance < y.Balance : x.Apr > y.Apr;
    });
    ASSERT_EQ(engine::SmallestBalanceOrder(plan), model) << "plan " << i;
    ExpectSameRun(plan, model, "smallest balance, plan " + std::to_string(i));
    // An ASSERT in the helper returns from the helper alone; without this check the loop would go
    // on through the remaining plans.
    if (HasFatalFailure()) return;
  }
}

TEST(PriorityOrder, AnyOwnOrderIsPaidInThatOrder) {
  std::mt19937 random(20270102);
  for (int i = 0; i < 1000; ++i) {
    const Plan plan = RandomPlan(random);
    engine::SlotOrder order(static_cast<std::size_t>(engine::CreditorsInUse(plan)));
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), random);
    ExpectSameRun(plan, order, "own order, plan " + std::to_string(i));
    if (HasFatalFailure()) return;
  }
}

// An order that is not every slot in use exactly once runs nothing.
TEST(PriorityOrder, AnOrderThatIsNotThePlansSlotsRunsNothing) {
  std::mt19937 random(7);
  Plan plan = RandomPlan(random);
  // With three slots in use, the orders below are too short, repeat a slot, name slot 3, name a
  // negative slot and are too long.
  plan.CreditorCount = 3;
  for (const engine::SlotOrder& order :
       {engine::SlotOrder{0, 1}, engine::SlotOrder{0, 1, 1}, engine::SlotOrder{0, 1, 3},
        engine::SlotOrder{-1, 0, 1}, engine::SlotOrder{0, 1, 2, 3}}) {
    Plan copy = plan;
    PayoffSchedule s;
    engine::RunEngineInOrder(copy, s, order);
    EXPECT_EQ(s.PaidUsing, 0);
    EXPECT_EQ(copy.Creditors[0].Name, plan.Creditors[0].Name);
    EXPECT_EQ(copy.Strategy, plan.Strategy);
  }
}

}  // namespace
