// Step 7, the plan totals, as the whole run uses them: creditor by creditor.
#pragma once

#include <algorithm>
#include <array>

#include "engine/plan.h"

namespace engine::detail {

// The plan totals, summed creditor by creditor in slot order.
struct PlanTotals {
  double paid = 0;
  int months = 0;

  // Returns the months paid.
  int Add(const std::array<double, kLastMonth + 1>& payments, int start) {
    int paying = 0;
    for (int m = start; m <= kLastMonth; ++m) {
      if (!(payments[m] > 0)) break;  // the first month without a payment ends the count
      paid += payments[m];
      ++paying;
    }
    months = std::max(months, paying);
    return paying;
  }
  void Store(PayoffSchedule& schedule) const {
    schedule.PaidUsing = paid;
    schedule.MonthsUsing = months;
    schedule.InterestUsing = paid - schedule.TotalDebts;
    schedule.Savings = schedule.PaidWithout - paid;
  }
};

}  // namespace engine::detail
