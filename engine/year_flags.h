// Step 6, the year flags, as the whole run uses them: from where the simulation left each
// creditor, or from its rows.
#pragma once

#include <algorithm>

#include "engine/plan.h"
#include "engine/simulation.h"

namespace engine::detail {

// Marks the years in which creditor k + 1 was paid and still owed, reading its rows.
void MarkCreditorYears(int k, PayoffSchedule& schedule);

// The same when the rows are known to stop at `months`: a year is marked where it meets the
// months from the start through the last payment, and through the last month owed.
inline void MarkCreditorYears(int k, int start, const PaidMonths& months,
                              PayoffSchedule& schedule) {
  for (int y = 0; y < kScheduleYears; ++y) {
    const int first = std::max(12 * y + 1, start), last = 12 * y + 12;
    schedule.PaidInYear[k][y] = first <= std::min(last, months.paid);
    schedule.OwedInYear[k][y] = first <= std::min(last, months.owed);
  }
}

}  // namespace engine::detail
