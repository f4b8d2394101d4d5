#include "engine/plan.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <utility>

#include "base/numbers.h"

namespace engine {
namespace {

// Sort keys with NaN counted as the lowest value, so that a broken value sinks to the end
// instead of blocking every exchange across it.
double SortKey(double value) {
  return std::isnan(value) ? -std::numeric_limits<double>::infinity() : value;
}

// Nothing is owed unless the balance is positive; NaN counts as owing (it is not paid off).
bool StillOwes(double balance) {
  return !(balance <= 0);
}

using SlotOrder = std::array<int, kMaxCreditors>;

// Two doubles computed together (GCC and Clang vector extension); a comparison gives a
// mask of all-ones or zero per lane. The arithmetic per lane is plain IEEE double.
typedef double Lanes __attribute__((vector_size(16)));
typedef std::int64_t LaneMask __attribute__((vector_size(16)));

// One pass of the stable descending bubble sort: for p from count down to 2, for i from
// 2 to p, exchange slots i - 1 and i when the key of i - 1 is strictly smaller.
template <typename Key>
void BubblePass(SlotOrder& order, int count, Key key) {
  for (int p = count; p >= 2; --p) {
    for (int i = 1; i < p; ++i) {
      if (SortKey(key(order[i - 1])) < SortKey(key(order[i]))) std::swap(order[i - 1], order[i]);
    }
  }
}

}  // namespace

void ResetPlan(Plan& plan, const base::Date& today) {
  plan.PlanKind = PlanKind::kImmediate;
  const int month = today.month;
  plan.StartMonth = static_cast<std::uint8_t>(month >= 1 && month <= 11 ? month + 1 : 1);
  plan.PledgeMoney = 0;
  for (Creditor& c : plan.Creditors) c = Creditor{};
  plan.Strategy = Strategy::kHighestRate;
  plan.CreditorCount = 0;
  plan.FileName = kNoFileName;
}

int CreditorsInUse(const Plan& plan) {
  return std::min<int>(plan.CreditorCount, kMaxCreditors);
}

int FirstPlanMonth(const Plan& plan) {
  return plan.StartMonth >= 1 && plan.StartMonth <= 12 ? plan.StartMonth : 1;
}

bool IsDeferredPlan(const Plan& plan) {
  return plan.PlanKind == PlanKind::kDeferred;
}

double RoundToCents(double value) {
  if (!std::isfinite(value)) return value;
  return base::ParseNumber(base::FormatFixed(value, 2));
}

void ComputeBaseline(const Plan& plan, PayoffSchedule& schedule,
                     const BaselineProgressFn& progress) {
  const int count = CreditorsInUse(plan);

  // The creditors are independent, so they advance side by side, one month at a time, two
  // to a vector; each one's arithmetic is exactly the one-creditor-at-a-time loop. A lane's
  // month count stays 0 while its debt runs; a lane without a creditor owes 1 at no
  // interest and pays nothing, so it never ends, and counts as finished from the start.
  const int vectors = (count + 1) / 2;
  Lanes b[kMaxCreditors / 2], rate[kMaxCreditors / 2], minimum[kMaxCreditors / 2],
      paid[kMaxCreditors / 2], months[kMaxCreditors / 2];
  for (int v = 0; v < vectors; ++v) {
    for (int lane = 0; lane < 2; ++lane) {
      const int k = 2 * v + lane;
      const bool used = k < count;
      b[v][lane] = used ? plan.Creditors[k].Balance : 1;
      rate[v][lane] = used ? plan.Creditors[k].Apr / 1200 : 0;
      minimum[v][lane] = used ? plan.Creditors[k].MinimumPayment : 0;
      paid[v][lane] = 0;
      months[v][lane] = used ? 0 : -1;
    }
  }
  int n = 1;
  // Until the first debt ends, every lane runs: no lane needs holding back.
  for (; n < kBaselineMonthCap; ++n) {
    LaneMask ended{};
    for (int v = 0; v < vectors; ++v) {
      b[v] = b[v] * rate[v] + b[v] - minimum[v];
      paid[v] += minimum[v];
      ended |= b[v] <= 0;
    }
    if (ended[0] | ended[1]) {
      for (int v = 0; v < vectors; ++v) {
        const Lanes month = {static_cast<double>(n), static_cast<double>(n)};
        months[v] = b[v] <= 0 ? month : months[v];
      }
      ++n;
      break;
    }
  }
  for (; n <= kBaselineMonthCap; ++n) {
    const Lanes month = {static_cast<double>(n), static_cast<double>(n)};
    const std::int64_t at_cap = n == kBaselineMonthCap ? -1 : 0;
    const LaneMask cap = {at_cap, at_cap};
    LaneMask running{};
    for (int v = 0; v < vectors; ++v) {
      const LaneMask on = months[v] == 0;
      const Lanes next = b[v] * rate[v] + b[v] - minimum[v];
      b[v] = on ? next : b[v];
      paid[v] = on ? paid[v] + minimum[v] : paid[v];
      const LaneMask ends = on & ((next <= 0) | cap);
      months[v] = ends ? month : months[v];
      running |= on & ~ends;
    }
    if (!(running[0] | running[1])) break;
  }

  BaselineProgress totals;
  for (int k = 0; k < count; ++k) {
    // A cleared debt's negative b takes back the last month's overpayment; at the cap the
    // balance still owed is counted as paid.
    const int v = k / 2, lane = k % 2;
    totals.TotalDebts += plan.Creditors[k].Balance;
    totals.PaidWithout += paid[v][lane] + b[v][lane];
    totals.InterestWithout = totals.PaidWithout - totals.TotalDebts;
    if (months[v][lane] > totals.MonthsWithout) totals.MonthsWithout = months[v][lane];
    if (progress) progress(totals);
  }
  schedule.TotalDebts = totals.TotalDebts;
  schedule.PaidWithout = totals.PaidWithout;
  schedule.InterestWithout = totals.InterestWithout;
  schedule.MonthsWithout = totals.MonthsWithout;
}

void ClearSchedule(const Plan& plan, PayoffSchedule& schedule) {
  for (int k = 0; k < CreditorsInUse(plan); ++k) {
    schedule.MonthlyPayments[k].fill(0);
    schedule.MonthlyBalances[k].fill(0);
  }
  for (auto& row : schedule.PaidInYear) row.fill(false);
  for (auto& row : schedule.OwedInYear) row.fill(false);
}

void ComputeEliminationRatios(Plan& plan) {
  // A zero balance (only a loaded file can hold one) has nothing to eliminate: its ratio is
  // 0 rather than a division by zero, so it ranks with the debts whose payment is 0.
  for (int k = 0; k < CreditorsInUse(plan); ++k) {
    Creditor& c = plan.Creditors[k];
    c.EliminationRatio = c.Balance == 0 ? 0 : c.MinimumPayment / c.Balance;
  }
}

void SortCreditors(Plan& plan) {
  const int count = CreditorsInUse(plan);
  if (count < 2) return;
  // The passes reorder slot numbers; the Creditor records move once at the end.
  SlotOrder order{};
  std::iota(order.begin(), order.end(), 0);
  const auto& c = plan.Creditors;
  BubblePass(order, count, [&](int k) { return c[k].Balance; });
  BubblePass(order, count, [&](int k) { return c[k].Apr; });
  if (plan.Strategy == Strategy::kQuickElimination)
    BubblePass(order, count, [&](int k) { return c[k].EliminationRatio; });

  std::array<Creditor, kMaxCreditors> sorted;
  for (int i = 0; i < count; ++i) sorted[i] = std::move(plan.Creditors[order[i]]);
  for (int i = 0; i < count; ++i) plan.Creditors[i] = std::move(sorted[i]);
}

void SimulatePlan(const Plan& plan, PayoffSchedule& schedule) {
  const int count = CreditorsInUse(plan);
  const int start = FirstPlanMonth(plan);
  auto& payments = schedule.MonthlyPayments;
  auto& balances = schedule.MonthlyBalances;

  std::array<double, kMaxCreditors> rate{};
  for (int k = 0; k < count; ++k) {
    balances[k][start - 1] = plan.Creditors[k].Balance;
    rate[k] = plan.Creditors[k].Apr / 1200;
  }
  double pool = plan.PledgeMoney;

  // Processing order; under the finance-charge strategy it is re-sorted every month.
  SlotOrder order{};
  std::iota(order.begin(), order.end(), 0);
  std::array<double, kMaxCreditors> charge{};

  for (int m = start; m <= kLastMonth; ++m) {
    for (int k = 0; k < count; ++k) charge[k] = balances[k][m - 1] * rate[k];
    if (plan.Strategy == Strategy::kHighestFinanceCharge) {
      // Descending by finance charge, equal charges in slot order: a total order, so the
      // insertion sort from last month's order gives exactly the stable bubble sort from
      // slot order, in close to one pass.
      const auto before = [&](int a, int b) {
        const double ka = SortKey(charge[a]), kb = SortKey(charge[b]);
        return ka > kb || (ka == kb && a < b);
      };
      for (int i = 1; i < count; ++i) {
        const int slot = order[i];
        int j = i;
        for (; j > 0 && before(slot, order[j - 1]); --j) order[j] = order[j - 1];
        order[j] = slot;
      }
    }

    double extra = (IsDeferredPlan(plan) && m == start) ? 0 : pool;
    for (int i = 0; i < count; ++i) {
      const int k = order[i];
      const double opening = balances[k][m - 1];
      const double minimum = plan.Creditors[k].MinimumPayment;
      const double available = minimum + extra;
      double payment = 0;
      double closing = 0;
      if (opening > available) {
        payment = available;
        closing = opening + charge[k] - available;
        extra = 0;
      } else if (opening == available) {
        payment = available;
        extra = 0;
        pool += minimum;
      } else if (opening > 0) {
        payment = opening + charge[k];
        const double left = available - payment;
        extra = left > 0 ? left : 0;
        pool += minimum;
      } else {
        // Paid off earlier; a credit balance from a loaded file is left as it stands.
        closing = opening;
      }
      payments[k][m] = payment;
      balances[k][m] = closing;
    }
  }

  for (int k = 0; k < count; ++k) {
    payments[k][start - 1] = 0;
    balances[k][start - 1] = 0;
  }
}

void MarkYears(const Plan& plan, PayoffSchedule& schedule) {
  for (int k = 0; k < CreditorsInUse(plan); ++k) {
    for (int y = 0; y < kScheduleYears; ++y) {
      bool paid = false;
      bool owed = false;
      for (int m = 12 * y + 1; m <= 12 * (y + 1); ++m) {
        paid |= schedule.MonthlyPayments[k][m] > 0;
        owed |= schedule.MonthlyBalances[k][m] > 0;
      }
      schedule.PaidInYear[k][y] = paid;
      schedule.OwedInYear[k][y] = owed;
    }
  }
}

void TotalPlan(const Plan& plan, PayoffSchedule& schedule) {
  schedule.PaidUsing = 0;
  schedule.MonthsUsing = 0;
  for (int k = 0; k < CreditorsInUse(plan); ++k) {
    int paying = 0;
    for (int m = FirstPlanMonth(plan); m <= kLastMonth; ++m) {
      const double payment = schedule.MonthlyPayments[k][m];
      if (!(payment > 0)) break;  // the first month without a payment ends the count
      schedule.PaidUsing += payment;
      ++paying;
    }
    if (paying > schedule.MonthsUsing) schedule.MonthsUsing = paying;
  }
  schedule.InterestUsing = schedule.PaidUsing - schedule.TotalDebts;
  schedule.Savings = schedule.PaidWithout - schedule.PaidUsing;
}

void RunEngine(Plan& plan, PayoffSchedule& schedule, const EngineObserver& observer) {
  const auto stage = [&](EngineStage s) {
    if (observer.StageStarted) observer.StageStarted(s);
  };
  stage(EngineStage::kBaseline);
  ComputeBaseline(plan, schedule, observer.Baseline);
  ClearSchedule(plan, schedule);
  ComputeEliminationRatios(plan);
  stage(EngineStage::kSorting);
  SortCreditors(plan);
  stage(EngineStage::kSimulating);
  SimulatePlan(plan, schedule);
  MarkYears(plan, schedule);
  TotalPlan(plan, schedule);
}

namespace {

bool MonthsUndetermined(double months_without) {
  return months_without > kBaselineMonthCap - 1;
}

}  // namespace

bool BaselineUndetermined(const PayoffSchedule& schedule) {
  return MonthsUndetermined(schedule.MonthsWithout);
}

bool BaselineUndetermined(const BaselineProgress& totals) {
  return MonthsUndetermined(totals.MonthsWithout);
}

bool PlanUndetermined(const Plan& plan, const PayoffSchedule& schedule) {
  for (int k = 0; k < CreditorsInUse(plan); ++k) {
    if (StillOwes(schedule.MonthlyBalances[k][kLastMonth])) return true;
  }
  return false;
}

}  // namespace engine
