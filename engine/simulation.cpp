// Step 5: the month-by-month simulation of the plan through month 72.
#include "engine/simulation.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/lanes.h"
#include "engine/sort_key.h"

namespace engine {
namespace detail {
namespace {

// Nothing is owed unless the balance is positive; NaN counts as owing (it is not paid off).
bool StillOwes(double balance) {
  return !(balance <= 0);
}

// The creditors still owing, by place in the processing order: the month's opening balance,
// monthly rate, minimum payment, the finance charge as a sort key, the slot and its two
// schedule rows. A creditor whose opening balance is not above 0 (NaN included) meets the last
// case of the step rule every month from then on: paid nothing, its balance kept, Extra and
// Pool untouched. So it leaves the order, its rows filled to the end at once; the others'
// order does not depend on it, as a stable sort orders any two alike whatever stands between
// them. One place past the last holds a creditor while an insertion moves the others.
class OwingCreditors {
 public:
  static constexpr int kHeld = kMaxCreditors;

  int count = 0;
  alignas(16) double balance[kMaxCreditors + 1]{}, rate[kMaxCreditors + 1]{},
      minimum[kMaxCreditors + 1]{}, key[kMaxCreditors + 1]{};
  int slot[kMaxCreditors + 1]{};
  double* paid[kMaxCreditors + 1]{};  // its MonthlyPayments row
  double* owed[kMaxCreditors + 1]{};  // its MonthlyBalances row
  PaidMonths* months = nullptr;       // by slot, set as each creditor leaves

  void Add(const Creditor& c, int k, PayoffSchedule& schedule) {
    balance[count] = c.Balance;
    rate[count] = c.Apr / 1200;
    minimum[count] = c.MinimumPayment;
    slot[count] = k;
    paid[count] = schedule.MonthlyPayments[k].data();
    owed[count] = schedule.MonthlyBalances[k].data();
    ++count;
  }

  // Descending by finance charge, equal charges in slot order: a total order, so an insertion
  // sort from last month's order gives exactly the stable bubble sort from slot order. It runs
  // from the back, as the creditor the extra money went to is the one whose charge fell: it
  // moves down past the others in one shift.
  void OrderByFinanceCharge() {
    for (int i = 0; i < count; ++i) key[i] = SortKey(balance[i] * rate[i]);
    for (int i = count - 2; i >= 0; --i) {
      if (Before(i, i + 1)) continue;
      Move(kHeld, i);
      int j = i;
      for (; j + 1 < count && !Before(kHeld, j + 1); ++j) Move(j, j + 1);
      Move(j, kHeld);
    }
  }

  // Takes out the creditors paid off in month m, filling their rows from month m + 1.
  void Retire(int m) {
    int kept = 0;
    for (int i = 0; i < count; ++i) {
      if (balance[i] > 0) {
        if (kept != i) Move(kept, i);
        ++kept;
      } else {
        std::fill(paid[i] + m + 1, paid[i] + kLastMonth + 1, 0.0);
        std::fill(owed[i] + m + 1, owed[i] + kLastMonth + 1, balance[i]);
        months[slot[i]] = {m, m - 1};
      }
    }
    count = kept;
  }

 private:
  bool Before(int a, int b) const {
    return key[a] > key[b] || (key[a] == key[b] && slot[a] < slot[b]);
  }
  void Move(int to, int from) {
    balance[to] = balance[from];
    rate[to] = rate[from];
    minimum[to] = minimum[from];
    key[to] = key[from];
    slot[to] = slot[from];
    paid[to] = paid[from];
    owed[to] = owed[from];
  }
};

}  // namespace

void Simulate(const Plan& plan, PayoffSchedule& schedule,
              std::array<PaidMonths, kMaxCreditors>& months) {
  const int count = CreditorsInUse(plan);
  const int start = FirstPlanMonth(plan);
  auto& payments = schedule.MonthlyPayments;
  auto& balances = schedule.MonthlyBalances;

  OwingCreditors owing;
  owing.months = months.data();
  for (int k = 0; k < count; ++k) {
    const Creditor& c = plan.Creditors[k];
    if (c.Balance > 0) {
      owing.Add(c, k, schedule);
      months[k] = {kLastMonth, kLastMonth};  // unless it is paid off
    } else {
      std::fill(payments[k].begin() + start, payments[k].end(), 0.0);
      std::fill(balances[k].begin() + start, balances[k].end(), c.Balance);
      months[k] = {start - 1, start - 1};
    }
  }
  double* const balance = owing.balance;
  const double* const rate = owing.rate;
  const double* const minimum = owing.minimum;
  double pool = plan.PledgeMoney;

  for (int m = start; m <= kLastMonth && owing.count > 0; ++m) {
    if (plan.Strategy == Strategy::kHighestFinanceCharge) owing.OrderByFinanceCharge();

    double extra = (IsDeferredPlan(plan) && m == start) ? 0 : pool;
    // All ones in a lane while every creditor the pair loop stepped through it still owes.
    LaneMask owes = ~LaneMask{};
    bool settled = false;
    for (int i = 0; i < owing.count;) {
      if (std::bit_cast<std::uint64_t>(extra) == 0) {
        // With Extra at +0, each creditor that owes more than its minimum payment takes the
        // first case and leaves Extra and Pool as they are: two at a time, up to the first
        // pair in which one does not.
        for (; i + 1 < owing.count; i += 2) {
          Lanes opening, r, mp;
          std::memcpy(&opening, &balance[i], sizeof opening);
          std::memcpy(&r, &rate[i], sizeof r);
          std::memcpy(&mp, &minimum[i], sizeof mp);
          const Lanes available = mp + extra;
          const LaneMask above = opening > available;
          if (!(above[0] & above[1])) break;
          const Lanes closing = opening + opening * r - available;
          std::memcpy(&balance[i], &closing, sizeof closing);
          owes &= closing > Lanes{};
          for (int lane = 0; lane < 2; ++lane) {
            owing.paid[i + lane][m] = available[lane];
            owing.owed[i + lane][m] = closing[lane];
          }
        }
        if (i == owing.count) break;
      }
      const double opening = balance[i];
      const double charge = opening * rate[i];
      const double available = minimum[i] + extra;
      double payment = available;
      double closing = 0;
      if (opening > available) {
        closing = opening + charge - available;
        extra = 0;
      } else if (opening == available) {
        extra = 0;
        pool += minimum[i];
      } else {
        payment = opening + charge;
        const double left = available - payment;
        extra = left > 0 ? left : 0;
        pool += minimum[i];
      }
      owing.paid[i][m] = payment;
      owing.owed[i][m] = closing;
      balance[i] = closing;
      settled |= !(closing > 0);
      ++i;
    }
    settled |= !(owes[0] & owes[1]);
    if (settled) owing.Retire(m);
  }

  for (int k = 0; k < count; ++k) {
    payments[k][start - 1] = 0;
    balances[k][start - 1] = 0;
  }
}

}  // namespace detail

void SimulatePlan(const Plan& plan, PayoffSchedule& schedule) {
  std::array<detail::PaidMonths, kMaxCreditors> months;
  detail::Simulate(plan, schedule, months);
}

bool PlanUndetermined(const Plan& plan, const PayoffSchedule& schedule) {
  for (int k = 0; k < CreditorsInUse(plan); ++k) {
    if (detail::StillOwes(schedule.MonthlyBalances[k][kLastMonth])) return true;
  }
  return false;
}

}  // namespace engine
