// The baseline as the one-creditor-at-a-time loop, for comparison bit for bit.
#pragma once

#include <vector>

#include "engine/plan.h"

// The running figures after the last creditor; `months` (when given) receives the running
// MonthsWithout after each creditor.
inline engine::BaselineProgress SerialBaseline(const engine::Plan& plan,
                                               std::vector<double>* months = nullptr) {
  engine::BaselineProgress t;
  for (int k = 0; k < engine::CreditorsInUse(plan); ++k) {
    const engine::Creditor& c = plan.Creditors[k];
    double b = c.Balance;
    const double r = c.Apr / 1200;
    int n = 0;
    double paid = 0;
    do {
      ++n;
      b = b * r + b - c.MinimumPayment;
      paid += c.MinimumPayment;
    } while (!(b <= 0 || n == engine::kBaselineMonthCap));
    paid += b;
    t.TotalDebts += c.Balance;
    t.PaidWithout += paid;
    t.InterestWithout = t.PaidWithout - t.TotalDebts;
    if (n > t.MonthsWithout) t.MonthsWithout = n;
    if (months != nullptr) months->push_back(t.MonthsWithout);
  }
  return t;
}
