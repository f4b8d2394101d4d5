// Step 5, the month-by-month simulation, as the whole run uses it: with where each
// creditor's rows stop, from which the year flags follow.
#pragma once

#include <array>

#include "engine/plan.h"

namespace engine::detail {

// Where a creditor's rows stop: payments were made from the start month through `paid` and
// not after (when each was above 0), and the balance was above 0 from the start month
// through `owed` and not after.
struct PaidMonths {
  int paid, owed;
};

// The simulation; months[k] tells where slot k + 1's rows stop.
void Simulate(const Plan& plan, PayoffSchedule& schedule,
              std::array<PaidMonths, kMaxCreditors>& months);

}  // namespace engine::detail
