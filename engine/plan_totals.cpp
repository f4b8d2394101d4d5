// Step 7: the totals of the plan and the savings over the baseline.
#include "engine/plan_totals.h"

namespace engine {

void TotalPlan(const Plan& plan, PayoffSchedule& schedule) {
  detail::PlanTotals totals;
  for (int k = 0; k < CreditorsInUse(plan); ++k) {
    totals.Add(schedule.MonthlyPayments[k], FirstPlanMonth(plan));
  }
  totals.Store(schedule);
}

}  // namespace engine
