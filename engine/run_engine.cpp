// The one way a plan is run: the seven steps in order, the schedule clear cut to the months
// the simulation leaves, the year flags and the totals taken together.
#include <algorithm>
#include <array>

#include "engine/creditor_sort.h"
#include "engine/plan.h"
#include "engine/plan_totals.h"
#include "engine/simulation.h"
#include "engine/year_flags.h"

namespace engine {

using detail::MarkCreditorYears;
using detail::PaidMonths;
using detail::PlanTotals;

namespace {

// The seven steps, with `sort` as the fourth.
template <typename Sort>
void Run(Plan& plan, PayoffSchedule& schedule, const EngineObserver& observer, Sort sort) {
  const auto stage = [&](EngineStage s) {
    if (observer.StageStarted) observer.StageStarted(s);
  };
  stage(EngineStage::kBaseline);
  ComputeBaseline(plan, schedule, observer.Baseline);
  // ClearSchedule, less what SimulatePlan and the year flags write anyway: from the month
  // before the start through the last, and every year, of each row in use. The months before
  // the latest start (month 12) are cleared whatever the start, as a fixed count clears in a
  // few stores where a count that varies calls the library; SimulatePlan writes over those it
  // takes.
  const int start = FirstPlanMonth(plan);
  const int count = CreditorsInUse(plan);
  constexpr int kBeforeLatestStart = 11;
  for (int k = 0; k < count; ++k) {
    std::fill_n(schedule.MonthlyPayments[k].begin(), kBeforeLatestStart, 0.0);
    std::fill_n(schedule.MonthlyBalances[k].begin(), kBeforeLatestStart, 0.0);
  }
  std::fill(schedule.PaidInYear.begin() + count, schedule.PaidInYear.end(),
            std::array<bool, kScheduleYears>{});
  std::fill(schedule.OwedInYear.begin() + count, schedule.OwedInYear.end(),
            std::array<bool, kScheduleYears>{});
  ComputeEliminationRatios(plan);
  stage(EngineStage::kSorting);
  sort(plan);
  stage(EngineStage::kSimulating);
  std::array<PaidMonths, kMaxCreditors> months;
  detail::Simulate(plan, schedule, months);
  // MarkYears and TotalPlan, creditor by creditor together. The balances are above 0 just
  // through the month owed; the payments through the month paid, unless the totals' count
  // stops before it (a payment not above 0, which only odd loaded values give): then the
  // rows are read.
  PlanTotals totals;
  for (int k = 0; k < CreditorsInUse(plan); ++k) {
    const int paying = totals.Add(schedule.MonthlyPayments[k], start);
    if (start + paying - 1 == months[k].paid) {
      MarkCreditorYears(k, start, months[k], schedule);
    } else {
      MarkCreditorYears(k, schedule);
    }
  }
  totals.Store(schedule);
}

}  // namespace

void RunEngine(Plan& plan, PayoffSchedule& schedule, const EngineObserver& observer) {
  Run(plan, schedule, observer, SortCreditors);
}

void RunEngineInOrder(Plan& plan, PayoffSchedule& schedule, const SlotOrder& order) {
  const int count = CreditorsInUse(plan);
  std::array<bool, kMaxCreditors> seen{};
  if (static_cast<int>(order.size()) != count) return;
  for (const int slot : order) {
    if (slot < 0 || slot >= count || seen[slot]) return;
    seen[slot] = true;
  }
  plan.Strategy = Strategy::kHighestRate;
  Run(plan, schedule, {}, [&](Plan& p) { detail::PlaceInOrder(p, order.data(), count); });
}

}  // namespace engine
