// Step 7, the plan totals, as the whole run uses them: creditor by creditor.
#pragma once

#include <algorithm>
#include <array>

#include "engine/ordered_sum.h"
#include "engine/plan.h"

namespace engine::detail {

// The plan totals, summed creditor by creditor in slot order.
struct PlanTotals {
  OrderedSum paid;  // bit for bit the payments added one at a time in this order
  int months = 0;

  // Returns the months paid: the first month without a payment ends the count.
  int Add(const std::array<double, kLastMonth + 1>& payments, int start) {
    const int paying = paid.AddWhilePositive(payments.data() + start, kLastMonth + 1 - start);
    months = std::max(months, paying);
    return paying;
  }
  void Store(PayoffSchedule& schedule) const {
    const double total = paid.Value();
    schedule.PaidUsing = total;
    schedule.MonthsUsing = months;
    schedule.InterestUsing = total - schedule.TotalDebts;
    schedule.Savings = schedule.PaidWithout - total;
  }
};

}  // namespace engine::detail
