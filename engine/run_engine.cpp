// The one way a plan is run: the seven steps in order, the last three fused.
#include <algorithm>
#include <array>

#include "engine/plan.h"
#include "engine/plan_totals.h"
#include "engine/simulation.h"
#include "engine/year_flags.h"

namespace engine {

using detail::MarkCreditorYears;
using detail::PaidMonths;
using detail::PlanTotals;

void RunEngine(Plan& plan, PayoffSchedule& schedule, const EngineObserver& observer) {
  const auto stage = [&](EngineStage s) {
    if (observer.StageStarted) observer.StageStarted(s);
  };
  stage(EngineStage::kBaseline);
  ComputeBaseline(plan, schedule, observer.Baseline);
  // ClearSchedule, less the months SimulatePlan writes anyway: from the month before the
  // start through the last, every row in use.
  const int start = FirstPlanMonth(plan);
  for (int k = 0; k < CreditorsInUse(plan); ++k) {
    std::fill_n(schedule.MonthlyPayments[k].begin(), start - 1, 0.0);
    std::fill_n(schedule.MonthlyBalances[k].begin(), start - 1, 0.0);
  }
  schedule.PaidInYear = {};
  schedule.OwedInYear = {};
  ComputeEliminationRatios(plan);
  stage(EngineStage::kSorting);
  SortCreditors(plan);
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

}  // namespace engine
