/*
 * Runs the payoff engine on small plans whose results can be worked out by hand. MakePlan builds a
 * plan from rows; a test then calls RunEngine for the whole sequence, Simulate to keep the slot
 * order as written, or single steps to look at one of them. The figures land in a PayoffSchedule
 * indexed by slot and month, and since sorting moves creditors between slots, tests check Names
 * before they read a slot. The last test compares the baseline with SerialBaseline, with no
 * tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/plan.h"
#include "tests/engine/baseline_model.h"

namespace {

using engine::PayoffSchedule;
using engine::Plan;

// One creditor as the tests write it. The elimination ratio is left out because the engine derives
// it from the minimum and the balance.
struct Row {
  const char* name;
  double apr;
  double balance;
  double minimum;
};

// Rows fill the slots from 0 in the order written, and there must be no more of them than the plan
// has slots. The casts let a test pass plain numbers; plan_kind 1 uses the pledge money from the
// start month and 2 holds it back one month.
Plan MakePlan(std::initializer_list<Row> rows, int start_month = 1, int plan_kind = 1,
              double pledge = 0, engine::Strategy strategy = engine::Strategy::kHighestRate) {
  Plan plan;
  int k = 0;
  for (const Row& r : rows) plan.Creditors[k++] = {r.name, r.apr, r.balance, r.minimum, 0};
  plan.CreditorCount = static_cast<std::uint8_t>(k);
  plan.StartMonth = static_cast<std::uint8_t>(start_month);
  plan.PlanKind = static_cast<engine::PlanKind>(plan_kind);
  plan.PledgeMoney = pledge;
  plan.Strategy = strategy;
  return plan;
}

// Reads CreditorCount as it stands, without a limit, so it suits plans whose count matches their
// filled slots.
std::vector<std::string> Names(const Plan& plan) {
  std::vector<std::string> names;
  for (int k = 0; k < plan.CreditorCount; ++k) names.push_back(plan.Creditors[k].Name);
  return names;
}

// The simulation in the plan's current slot order (no sorting).
void Simulate(const Plan& plan, PayoffSchedule& s) {
  // The baseline is not computed here, so after Simulate the payments and balances are meaningful
  // but the savings are not.
  engine::ClearSchedule(plan, s);
  engine::SimulatePlan(plan, s);
  engine::MarkYears(plan, s);
  engine::TotalPlan(plan, s);
}

TEST(Engine, OneCreditorAtTwelvePercentPaysOffWithAndWithoutThePlanAlike) {
  // 12 % a year is 1 % a month. The debt takes ten payments of 100 and a last one of about 58.98.
  Plan plan = MakePlan({{"BANK", 12, 1000, 100}});
  PayoffSchedule s;
  std::vector<engine::BaselineProgress> progress;
  engine::ComputeBaseline(plan, s,
                          [&](const engine::BaselineProgress& p) { progress.push_back(p); });
  ASSERT_EQ(progress.size(), 1u);
  EXPECT_EQ(progress[0].MonthsWithout, 11);
  EXPECT_EQ(s.TotalDebts, 1000);
  EXPECT_NEAR(s.PaidWithout, 1058.98488, 1e-5);
  EXPECT_EQ(s.InterestWithout, s.PaidWithout - 1000);

  engine::ClearSchedule(plan, s);
  // The order of these steps matters: the ratios can be a sort key, the sorted slots decide who is
  // paid first, and the year marks and totals are read from the finished schedule.
  engine::ComputeEliminationRatios(plan);
  engine::SortCreditors(plan);
  engine::SimulatePlan(plan, s);
  engine::MarkYears(plan, s);
  engine::TotalPlan(plan, s);

  const auto& pay = s.MonthlyPayments[0];
  const auto& bal = s.MonthlyBalances[0];
  EXPECT_EQ(pay[0], 0);
  EXPECT_EQ(bal[0], 0);  // the opening month is cleared after the run
  EXPECT_EQ(pay[1], 100);
  EXPECT_EQ(bal[1], 910);
  // 910 + 9.10 - 100 = 819.10; from here on the balances carry rounding, hence the looser
  // comparison.
  EXPECT_DOUBLE_EQ(bal[2], 819.1);
  for (int m = 1; m <= 10; ++m) EXPECT_EQ(pay[m], 100) << m;
  // Below the 100 available, so month 11 takes the payoff path: the balance plus its 1 % interest,
  // and nothing left over.
  EXPECT_LT(bal[10], 100);
  EXPECT_EQ(pay[11], bal[10] + bal[10] * 0.01);
  EXPECT_EQ(bal[11], 0);
  for (int m = 12; m <= 72; ++m) EXPECT_EQ(pay[m] + bal[m], 0) << m;

  EXPECT_EQ(s.MonthsUsing, 11);
  // With one creditor and no pledge money the plan pays what the baseline pays, so the savings are
  // zero but for rounding.
  EXPECT_NEAR(s.Savings, 0, 1e-6);
  EXPECT_EQ(s.InterestUsing, s.PaidUsing - 1000);
  EXPECT_FALSE(engine::BaselineUndetermined(s));
  EXPECT_FALSE(engine::PlanUndetermined(plan, s));
  EXPECT_TRUE(s.PaidInYear[0][0]);
  EXPECT_FALSE(s.PaidInYear[0][1]);
  EXPECT_TRUE(s.OwedInYear[0][0]);
  EXPECT_FALSE(s.OwedInYear[0][1]);
}

TEST(Engine, StartMonthSevenLeavesTheFirstSixMonthsEmpty) {
  Plan plan = MakePlan({{"BANK", 12, 1000, 100}}, 7);
  PayoffSchedule s;
  // Leftovers of an earlier run must not survive.
  s.MonthlyPayments[0].fill(5);
  s.MonthlyBalances[0].fill(5);
  // Slots 1 and kMaxCreditors - 1 are not in use by this plan; their old year marks must be
  // cleared all the same.
  for (int k : {0, 1, engine::kMaxCreditors - 1}) {
    s.PaidInYear[k].fill(true);
    s.OwedInYear[k].fill(true);
  }
  engine::RunEngine(plan, s);
  for (int m = 0; m <= 6; ++m) {
    EXPECT_EQ(s.MonthlyPayments[0][m], 0) << m;
    EXPECT_EQ(s.MonthlyBalances[0][m], 0) << m;
  }
  EXPECT_EQ(s.MonthlyPayments[0][7], 100);
  EXPECT_EQ(s.MonthlyBalances[0][7], 910);
  // The schedule runs from month 7, so the 11th paying month is 7 + 10 = 17.
  EXPECT_EQ(s.MonthlyBalances[0][17], 0);  // cleared in its 11th month
  EXPECT_GT(s.MonthlyPayments[0][17], 0);
  // 11 paying months from month 7, not the number of the last paying month (17).
  EXPECT_EQ(s.MonthsUsing, 11);
  EXPECT_TRUE(s.PaidInYear[0][0]);
  // Months 13 to 17 fall in the second year, so a debt of 11 months marks two years when it starts
  // in July.
  EXPECT_TRUE(s.PaidInYear[0][1]);
  EXPECT_FALSE(s.PaidInYear[0][2]);
  EXPECT_TRUE(s.OwedInYear[0][1]);
  EXPECT_FALSE(s.OwedInYear[0][2]);
  for (int k : {1, engine::kMaxCreditors - 1}) {
    for (int y = 0; y < engine::kScheduleYears; ++y) {
      EXPECT_FALSE(s.PaidInYear[k][y]) << k << " " << y;
      EXPECT_FALSE(s.OwedInYear[k][y]) << k << " " << y;
    }
  }
  // The latest start leaves eleven months before the month before it.
  plan = MakePlan({{"BANK", 12, 1000, 100}}, 12);
  // The schedule is reused and dirtied again, now with a start month that leaves more columns in
  // front to clear.
  s.MonthlyPayments[0].fill(5);
  s.MonthlyBalances[0].fill(5);
  engine::RunEngine(plan, s);
  // Month 11 is the column that holds the opening balance during the run, so it too must end up at
  // 0.
  for (int m = 0; m <= 11; ++m) {
    EXPECT_EQ(s.MonthlyPayments[0][m], 0) << m;
    EXPECT_EQ(s.MonthlyBalances[0][m], 0) << m;
  }
  EXPECT_EQ(s.MonthlyPayments[0][12], 100);
}

// Month-by-month payments of the simulation in slot order, where every figure is exact.
struct FlowCase {
  const char* what;
  Plan plan;
  int month;                     // the month checked, and the next one
  std::vector<double> payments;  // per slot in `month`
  std::vector<double> next;      // per slot in `month` + 1
};

// In the carry-over case, A owes 270 and has 100 + 50 a month. Month 1 leaves 120; month 2 pays
// that and hands 30 to B, which pays 40 + 30 = 70. From month 3 A's minimum is in the pool, so B
// gets 40 + 50 + 100 = 190. In the deferred payoff case, A pays 30 of its 50 and passes on 20 in
// the very month the pledge money is held back.
TEST(SimulatePlan, HandsTheExtraMoneyOnByTheStepRule) {
  const FlowCase cases[] = {
      {"plan 2 defers the pledge money one month",
       MakePlan({{"A", 0, 1000, 50}, {"B", 0, 1000, 40}}, 3, 2, 200),
       3,
       {50, 40},
       {250, 40}},
      {"plan 1 uses it from the start month",
       MakePlan({{"A", 0, 1000, 50}, {"B", 0, 1000, 40}}, 3, 1, 200),
       3,
       {250, 40},
       {250, 40}},
      {"a payoff in the deferred month still frees its rest, and its minimum joins the pool",
       MakePlan({{"A", 0, 30, 50}, {"B", 0, 1000, 100}}, 5, 2, 200),
       5,
       {30, 120},
       {0, 350}},
      {"the remainder of a payoff carries over to the next creditor in the same month",
       MakePlan({{"A", 0, 270, 100}, {"B", 0, 5000, 40}}, 1, 1, 50),
       2,
       {120, 70},
       {0, 190}},
      {"a payoff dearer than the money available passes on no negative extra",
       MakePlan({{"A", 24, 50, 50}, {"B", 0, 1000, 10}}, 1, 1, 0.5),
       1,
       {51, 10},
       {0, 60.5}},
      {"an opening balance equal to the money available is paid without interest",
       MakePlan({{"A", 12, 150, 100}, {"B", 0, 1000, 10}}, 1, 1, 50),
       1,
       {150, 10},
       {0, 160}},
      {"a minimum larger than the balance clears it",
       MakePlan({{"A", 12, 40, 100}, {"B", 0, 1000, 10}}, 1, 1, 0),
       1,
       {40.4, 69.6},
       {0, 110}},
  };
  for (const FlowCase& c : cases) {
    SCOPED_TRACE(c.what);
    PayoffSchedule s;
    // Simulate rather than RunEngine, because sorting by rate or balance could move A and B away
    // from the slots the expected figures are listed for.
    Simulate(c.plan, s);
    for (std::size_t k = 0; k < c.payments.size(); ++k) {
      EXPECT_DOUBLE_EQ(s.MonthlyPayments[k][c.month], c.payments[k]) << "slot " << k + 1;
      EXPECT_DOUBLE_EQ(s.MonthlyPayments[k][c.month + 1], c.next[k]) << "slot " << k + 1;
    }
  }
}

TEST(SimulatePlan, ExactEqualityClearsTheDebtWithNoInterestThatMonth) {
  PayoffSchedule s;
  // 100 + 50 available meets a balance of exactly 150. With interest the payoff would be 151.50,
  // so a payment of 150 shows that none is charged.
  Simulate(MakePlan({{"A", 12, 150, 100}}, 1, 1, 50), s);
  EXPECT_EQ(s.MonthlyPayments[0][1], 150);
  EXPECT_EQ(s.MonthlyBalances[0][1], 0);
  EXPECT_EQ(s.MonthlyPayments[0][2], 0);
}

// `order` lists the names expected from slot 0 on after the engine has sorted the rows.
struct OrderCase {
  const char* what;
  engine::Strategy strategy;
  std::vector<Row> rows;
  std::vector<std::string> order;
};

TEST(SortCreditors, OrdersEachStrategyStablyAndAgainTheSame) {
  // In the last case A, B, C and D all have a ratio of 0.1 and E has 0.9. C leads the four by its
  // rate, B follows by its balance, and A and D tie on all keys, so they must keep their slot
  // order.
  const OrderCase cases[] = {
      {"rate: highest first",
       engine::Strategy::kHighestRate,
       {{"LOW", 5, 100, 10}, {"HIGH", 20, 50, 10}, {"MID", 12, 300, 10}},
       {"HIGH", "MID", "LOW"}},
      {"rate: equal rates, larger balance first; equal both, slot order",
       engine::Strategy::kHighestRate,
       {{"A", 10, 100, 10}, {"B", 10, 500, 10}, {"C", 10, 100, 20}, {"D", 18, 1, 1}},
       {"D", "B", "A", "C"}},
      {"finance charge: the same fixed order",
       engine::Strategy::kHighestFinanceCharge,
       {{"A", 10, 100, 10}, {"B", 10, 500, 10}, {"C", 10, 100, 20}, {"D", 18, 1, 1}},
       {"D", "B", "A", "C"}},
      {"quick elimination: largest payment-to-balance ratio first",
       engine::Strategy::kQuickElimination,
       {{"SLOW", 20, 1000, 10}, {"FAST", 5, 100, 50}, {"MID", 10, 400, 40}},
       {"FAST", "MID", "SLOW"}},
      {"quick elimination ties: higher rate, then larger balance, then slot order",
       engine::Strategy::kQuickElimination,
       {{"A", 10, 100, 10},
        {"B", 10, 200, 20},
        {"C", 15, 300, 30},
        {"D", 10, 100, 10},
        {"E", 1, 10, 9}},
       {"E", "C", "B", "A", "D"}},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.what);
    Plan plan;
    for (std::size_t k = 0; k < c.rows.size(); ++k)
      plan.Creditors[k] = {c.rows[k].name, c.rows[k].apr, c.rows[k].balance, c.rows[k].minimum, 0};
    plan.CreditorCount = static_cast<std::uint8_t>(c.rows.size());
    plan.Strategy = c.strategy;
    PayoffSchedule s;
    engine::RunEngine(plan, s);
    EXPECT_EQ(Names(plan), c.order);
    // Whole slots move: the name still goes with its figures.
    for (std::size_t k = 0; k < c.rows.size(); ++k) {
      const engine::Creditor& cr = plan.Creditors[k];
      // Holds if the ratio moved together with the minimum and balance it was computed from.
      EXPECT_EQ(cr.EliminationRatio, cr.MinimumPayment / cr.Balance) << cr.Name;
    }
    // The plan is already sorted now; a sort that is not stable could still swap full ties such as
    // A and D.
    engine::RunEngine(plan, s);
    EXPECT_EQ(Names(plan), c.order) << "second run";
  }
}

// A year's interest is about 20 for A, 15 for B and 750 for C. The slots are still sorted by rate,
// so the choice by charge shows in who receives the pledge money, not in the slot order.
TEST(SimulatePlan, FinanceChargeStrategyServesTheLargestChargeFirstEachMonth) {
  // After sorting by rate: A (20 %), C (15 %), B (10 %); C has by far the largest charge.
  Plan plan = MakePlan({{"A", 20, 100, 10}, {"B", 10, 150, 10}, {"C", 15, 5000, 100}}, 1, 1, 50,
                       engine::Strategy::kHighestFinanceCharge);
  PayoffSchedule s;
  engine::RunEngine(plan, s);
  ASSERT_EQ(Names(plan), (std::vector<std::string>{"A", "C", "B"}));
  EXPECT_EQ(s.MonthlyPayments[0][1], 10);   // A: minimum only, despite the highest rate
  EXPECT_EQ(s.MonthlyPayments[1][1], 150);  // C: minimum plus the pledge money
  EXPECT_EQ(s.MonthlyPayments[2][1], 10);

  // Under the rate strategy the same plan gives the extra to A.
  plan.Strategy = engine::Strategy::kHighestRate;
  // A run moves creditors but leaves their opening figures alone, so the same plan can be run
  // again under another strategy.
  engine::RunEngine(plan, s);
  EXPECT_EQ(s.MonthlyPayments[0][1], 60);
  EXPECT_EQ(s.MonthlyPayments[1][1], 100);
}

TEST(SimulatePlan, FinanceChargeStrategyKeepsSlotOrderForEqualCharges) {
  // No interest anywhere: every charge is 0, so slot 1 gets the extra.
  Plan plan = MakePlan({{"A", 0, 100, 10}, {"B", 0, 900, 10}}, 1, 1, 50,
                       engine::Strategy::kHighestFinanceCharge);
  PayoffSchedule s;
  // RunEngine would sort B first here, as the larger balance at an equal rate; keeping the slots
  // as written makes A the expected winner of the tie.
  Simulate(plan, s);
  EXPECT_EQ(s.MonthlyPayments[0][1], 60);
  EXPECT_EQ(s.MonthlyPayments[1][1], 10);
}

TEST(ComputeBaseline, ReportsRunningFiguresAndStopsAtTheMonthCap) {
  // OK clears in 10 months. NEVER owes 10 of interest a month, just what it pays. SLOW has no
  // interest but would need 2000 months at 0.5, twice the cap.
  Plan plan = MakePlan({{"OK", 0, 100, 10}, {"NEVER", 12, 1000, 10}, {"SLOW", 0, 1000, 0.5}});
  PayoffSchedule s;
  std::vector<engine::BaselineProgress> progress;
  engine::ComputeBaseline(plan, s,
                          [&](const engine::BaselineProgress& p) { progress.push_back(p); });
  ASSERT_EQ(progress.size(), 3u);
  // The reports are cumulative: each includes the creditors before it, so the second shows 100 +
  // 1000 of debt.
  EXPECT_EQ(progress[0].TotalDebts, 100);
  EXPECT_EQ(progress[0].PaidWithout, 100);
  EXPECT_EQ(progress[0].MonthsWithout, 10);
  EXPECT_EQ(progress[1].TotalDebts, 1100);
  EXPECT_EQ(progress[1].MonthsWithout, 1000);  // the interest eats the whole minimum
  // NEVER: 1000 payments of 10 plus the 1000 still owed; SLOW: 500 paid plus 500 owed.
  EXPECT_DOUBLE_EQ(progress[1].PaidWithout, 100 + 10000 + 1000);
  EXPECT_DOUBLE_EQ(progress[2].PaidWithout, 100 + 10000 + 1000 + 1000);
  EXPECT_DOUBLE_EQ(progress[2].InterestWithout, progress[2].PaidWithout - 2100);
  EXPECT_EQ(s.MonthsWithout, 1000);
  EXPECT_TRUE(engine::BaselineUndetermined(s));
}

// One run reports its stages in order and the baseline after each creditor, and ends with
// the schedule the steps give when called one by one.
TEST(RunEngine, ReportsItsStagesAndTheBaselineAsItGoes) {
  Plan plan = MakePlan({{"A", 0, 100, 10}, {"B", 12, 500, 20}}, 1, 1, 30);
  // Copied before the run, because RunEngine sorts the plan it is given.
  Plan by_steps = plan;
  PayoffSchedule s, expected;
  std::vector<engine::EngineStage> stages;
  std::vector<bool> undetermined;
  engine::EngineObserver observer;
  observer.StageStarted = [&](engine::EngineStage stage) { stages.push_back(stage); };
  observer.Baseline = [&](const engine::BaselineProgress& p) {
    undetermined.push_back(engine::BaselineUndetermined(p));
  };
  engine::RunEngine(plan, s, observer);
  EXPECT_EQ(stages, (std::vector<engine::EngineStage>{engine::EngineStage::kBaseline,
                                                      engine::EngineStage::kSorting,
                                                      engine::EngineStage::kSimulating}));
  EXPECT_EQ(undetermined, (std::vector<bool>{false, false}));

  // The same plan without an observer: listening to a run must not change its result.
  engine::RunEngine(by_steps, expected);
  EXPECT_EQ(Names(plan), Names(by_steps));
  EXPECT_EQ(s.MonthlyBalances, expected.MonthlyBalances);
  EXPECT_EQ(s.Savings, expected.Savings);
}

// 999 months is the longest baseline still known.
TEST(BaselineUndetermined, StartsAtTheThousandMonthCap) {
  for (const auto& [months, undetermined] :
       {std::pair{999.0, false}, std::pair{1000.0, true}, std::pair{0.0, false}}) {
    PayoffSchedule s;
    // Set by hand, since the check depends on the month count alone. Both forms, schedule and
    // progress report, must agree on where the cap begins.
    s.MonthsWithout = months;
    EXPECT_EQ(engine::BaselineUndetermined(s), undetermined) << months;
    EXPECT_EQ(engine::BaselineUndetermined(engine::BaselineProgress{.MonthsWithout = months}),
              undetermined)
        << months;
  }
}

TEST(TotalPlan, CountsOnlyTheFirstRunOfPayingMonths) {
  Plan plan = MakePlan({{"A", 0, 1, 1}, {"B", 0, 1, 1}}, 1);
  PayoffSchedule s;
  // Filled in by hand because no baseline has run; TotalPlan needs both figures for the savings
  // (100 - 13) and the interest (13 - 2).
  s.PaidWithout = 100;
  s.TotalDebts = 2;
  // Month 4 stays 0 and ends A's run at three payments of 1. B pays 2 for five months, which makes
  // 13 in all and 5 as the longer run.
  for (int m = 1; m <= 3; ++m) s.MonthlyPayments[0][m] = 1;
  for (int m = 5; m <= 20; ++m) s.MonthlyPayments[0][m] = 100;  // after a gap: not looked at
  for (int m = 1; m <= 5; ++m) s.MonthlyPayments[1][m] = 2;
  engine::TotalPlan(plan, s);
  EXPECT_EQ(s.MonthsUsing, 5);
  EXPECT_EQ(s.PaidUsing, 3 + 10);
  EXPECT_EQ(s.InterestUsing, 11);
  EXPECT_EQ(s.Savings, 87);
}

TEST(PlanUndetermined, HoldsWhenAnyCreditorStillOwesAfterTheLastMonth) {
  // SLOW's minimum only pays its interest; QUICK is cleared early and stands last by rate.
  Plan earlier = MakePlan({{"SLOW", 20, 90000, 1500}, {"QUICK", 5, 100, 50}});
  PayoffSchedule s;
  // SLOW's interest is 90000 x 20 / 1200 = 1500 a month, so the little that QUICK frees later
  // cannot clear it by month 72.
  engine::RunEngine(earlier, s);
  ASSERT_EQ(Names(earlier), (std::vector<std::string>{"SLOW", "QUICK"}));
  EXPECT_EQ(s.MonthlyBalances[1][72], 0);
  EXPECT_GT(s.MonthlyBalances[0][72], 0);
  EXPECT_TRUE(engine::PlanUndetermined(earlier, s));
  EXPECT_EQ(s.MonthsUsing, 72);  // the totals are still numbers, through month 72
  EXPECT_TRUE(std::isfinite(s.PaidUsing));

  // Here the unpaid debt is in the last slot, while above it was in the first; the check must find
  // it in either place.
  Plan last = MakePlan({{"QUICK", 25, 100, 50}, {"SLOW", 20, 90000, 1500}});
  engine::RunEngine(last, s);
  ASSERT_EQ(Names(last), (std::vector<std::string>{"QUICK", "SLOW"}));
  EXPECT_TRUE(engine::PlanUndetermined(last, s));

  Plan paid = MakePlan({{"QUICK", 25, 100, 50}, {"BIG", 20, 9000, 1500}});
  engine::RunEngine(paid, s);
  EXPECT_FALSE(engine::PlanUndetermined(paid, s));

  // Cleared in the last month itself: 72 payments of 100 from January.
  Plan exact = MakePlan({{"EXACT", 0, 7200, 100}});
  // 7200 less 71 payments leaves 100 before month 72, which equals the minimum and is cleared. A
  // balance of 0 in the last column counts as paid.
  engine::RunEngine(exact, s);
  ASSERT_EQ(s.MonthlyBalances[0][71], 100);
  EXPECT_FALSE(engine::PlanUndetermined(exact, s));
}

TEST(Engine, LoadedNonsenseRunsWithoutHarm) {
  const double huge = 1.7e38;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  Plan plan = MakePlan({{"ZERO", 10, 0, 0},
                        {"NEG", 10, -500, 20},
                        {"HUGE", huge, huge, huge},
                        {"NEGMIN", 5, 1000, -10},
                        {"NAN", nan, nan, nan},
                        {"TINY", 99, 1e-38, 1e-38}});
  for (int k = 6; k < engine::kMaxCreditors; ++k) plan.Creditors[k] = {"X", 1, 100, 50, 0};
  // 9 is not one of the strategies, and start months 0, 13 and 255 lie outside the calendar. The
  // casts carry such values into the plan as a damaged file might.
  const std::uint8_t strategies[] = {0, 1, 2, 9};
  const int months[] = {0, 1, 12, 13, 255};
  for (std::uint8_t strategy : strategies) {
    for (int start : months) {
      Plan p = plan;
      p.CreditorCount = 255;  // clamped to the 30 slots
      p.Strategy = static_cast<engine::Strategy>(strategy);
      p.StartMonth = static_cast<std::uint8_t>(start);
      p.PlanKind = static_cast<engine::PlanKind>(7);
      p.PledgeMoney = huge;
      PayoffSchedule s;
      engine::RunEngine(p, s);
      // NEGMIN alone is enough for this: a minimum of -10 can never pay a debt down, so the
      // baseline cannot be settled.
      EXPECT_TRUE(engine::BaselineUndetermined(s));
      // The count of paying months is bounded by the schedule's length, whatever start month the
      // plan holds.
      EXPECT_LE(s.MonthsUsing, 72);
    }
  }
}

TEST(SortCreditors, ABrokenCreditorDoesNotBlockTheOrderOfTheOthers) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Quick elimination with a zero balance (ratio 0) and a NaN rate in between.
  Plan plan = MakePlan({{"R10", 10, 1000, 100},
                        {"ZERO", 10, 0, 30},
                        {"NAN", nan, 500, 5},
                        {"R50", 1, 100, 50},
                        {"R20", 30, 500, 100}},
                       1, 1, 0, engine::Strategy::kQuickElimination);
  engine::ComputeEliminationRatios(plan);
  // A zero balance gets ratio 0 instead of the result of dividing 30 by 0, which would put it
  // ahead of real debts.
  EXPECT_EQ(plan.Creditors[1].EliminationRatio, 0);
  engine::SortCreditors(plan);
  // The ratios are 0.5, 0.2, 0.1, 0.01 and 0. The creditor with the NaN rate still has a usable
  // ratio and takes its place by it.
  EXPECT_EQ(Names(plan), (std::vector<std::string>{"R50", "R20", "R10", "NAN", "ZERO"}));

  Plan by_rate = MakePlan({{"LOW", 1, 10, 1}, {"NAN", nan, 10, 1}, {"HIGH", 30, 10, 1}});
  engine::SortCreditors(by_rate);
  // A NaN compares false with any number, so a plain comparison of rates would make it look equal
  // to both neighbours and could leave HIGH stuck behind it. It has to go last instead.
  EXPECT_EQ(Names(by_rate), (std::vector<std::string>{"HIGH", "LOW", "NAN"}));
}

TEST(ComputeBaseline, MatchesTheOneCreditorAtATimeLoopExactly) {
  std::uint32_t seed = 12345;
  // A small generator of our own gives the same plans with any standard library, whose
  // distributions may differ. The unsigned arithmetic wraps by definition, and the shift drops the
  // low bits, which repeat after short cycles.
  const auto next = [&seed](int range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(range));
  };
  std::vector<Plan> plans;
  // One plan for each possible number of creditors, so that any grouping of debts inside the
  // baseline also meets incomplete groups.
  for (int count = 1; count <= engine::kMaxCreditors; ++count) {
    Plan plan;
    for (int k = 0; k < count; ++k) {
      engine::Creditor& c = plan.Creditors[k];
      c.Name = "C";
      c.Apr = next(10000) / 100.0;
      c.Balance = 1 + next(9999999) / 100.0;
      // Mostly debts that clear at various speeds, some that never do.
      c.MinimumPayment = next(4) == 0 ? c.Apr * c.Balance / 1200 : c.Balance / (1 + next(300));
    }
    plan.CreditorCount = static_cast<std::uint8_t>(count);
    plans.push_back(plan);
  }
  // The second debt to end reaches exactly 0, a month after the first.
  plans.push_back(MakePlan({{"A", 0, 100, 100}, {"B", 0, 200, 100}}));
  for (std::size_t i = 0; i < plans.size(); ++i) {
    const Plan& plan = plans[i];
    std::vector<double> expected_months;
    const engine::BaselineProgress expected = SerialBaseline(plan, &expected_months);
    PayoffSchedule s;
    std::vector<double> months;
    engine::ComputeBaseline(
        plan, s, [&](const engine::BaselineProgress& p) { months.push_back(p.MonthsWithout); });
    // Exact equality throughout: the engine must make the same additions in the same order as the
    // serial loop, since a different order could change the last bits.
    EXPECT_EQ(months, expected_months) << "plan " << i;
    EXPECT_EQ(s.TotalDebts, expected.TotalDebts) << "plan " << i;
    EXPECT_EQ(s.PaidWithout, expected.PaidWithout) << "plan " << i;
    EXPECT_EQ(s.InterestWithout, expected.InterestWithout) << "plan " << i;
    EXPECT_EQ(s.MonthsWithout, expected.MonthsWithout) << "plan " << i;
  }
}

}  // namespace
