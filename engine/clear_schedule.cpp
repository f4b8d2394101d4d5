// Step 2: the schedule's rows of the creditors in use emptied.
#include <cstddef>
#include <cstring>

#include "engine/plan.h"

namespace engine {

void ClearSchedule(const Plan& plan, PayoffSchedule& schedule) {
  // The rows of a table lie end to end, and zero bytes are a zero double: one clear of
  // the rows in use each.
  const std::size_t bytes =
      static_cast<std::size_t>(CreditorsInUse(plan)) * sizeof schedule.MonthlyPayments[0];
  std::memset(&schedule.MonthlyPayments, 0, bytes);
  std::memset(&schedule.MonthlyBalances, 0, bytes);
  schedule.PaidInYear = {};
  schedule.OwedInYear = {};
}

}  // namespace engine
