// Step 5: the month-by-month simulation of the plan through month 72.
#include "engine/simulation.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/lanes.h"
#include "engine/sort_key.h"

namespace engine {
namespace detail {
namespace {

// Nothing is owed unless the balance is positive; NaN counts as owing (it is not paid off).
bool StillOwes(double balance) {
  return !(balance <= 0);
}

// The MonthlyBalances row of the MonthlyPayments row `payments`: the same row of the table
// that follows, at a fixed distance, so that a creditor's two rows take one pointer.
double* BalancesRow(double* payments) {
  constexpr std::size_t kApart =
      offsetof(PayoffSchedule, MonthlyBalances) - offsetof(PayoffSchedule, MonthlyPayments);
  return reinterpret_cast<double*>(reinterpret_cast<char*>(payments) + kApart);
}

// The creditors still owing, by place in the processing order (under the finance-charge
// order, as it stood when last needed in full): the month's opening balance,
// monthly rate, minimum payment, the finance charge as a sort key, the slot and its two
// schedule rows. A creditor whose opening balance is not above 0 (NaN included) meets the last
// case of the step rule every month from then on (where no minimum payment and no pledge is
// below 0, see Simulate): paid nothing, its balance kept, Extra and Pool untouched. So it
// leaves the order, its rows filled to the end at once; the others'
// order does not depend on it, as a stable sort orders any two alike whatever stands between
// them. One place past the last holds a creditor while an insertion moves the others.
class OwingCreditors {
 public:
  static constexpr int kHeld = kMaxCreditors;

  int count = 0;
  alignas(16) double balance[kMaxCreditors + 1]{}, rate[kMaxCreditors + 1]{},
      minimum[kMaxCreditors + 1]{}, key[kMaxCreditors + 1]{};
  int slot[kMaxCreditors + 1]{};
  alignas(16) double code[kMaxCreditors + 1]{};  // Code(slot, place), for the search of the first
  double* paid[kMaxCreditors + 1]{};             // its MonthlyPayments row (and BalancesRow)
  PaidMonths* months = nullptr;                  // by slot, set as each creditor leaves

  void Add(const Creditor& c, int k, PayoffSchedule& schedule) {
    balance[count] = c.Balance;
    rate[count] = c.Apr / 1200;
    minimum[count] = c.MinimumPayment;
    dues_not_negative_ &= c.MinimumPayment + 0.0 >= 0;
    slot[count] = k;
    code[count] = Code(k, count);
    paid[count] = schedule.MonthlyPayments[k].data();
    ++count;
  }

  // Descending by finance charge, equal charges in slot order: a total order, so an insertion
  // sort from the order the places hold gives exactly the stable bubble sort from slot order.
  // It runs from the back, as the creditor the extra money went to is the one whose charge
  // fell: it moves down past the others in one shift.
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

  // The usual month under the finance-charge order: the creditor with the largest charge
  // (first in the order) owes more than its minimum payment plus `extra`, and every other
  // owes more than its minimum. Then the first takes `extra` and each the first case of the
  // step rule, Extra staying at +0, whatever the order of the others: the order need not be
  // known. Returns -1, with nothing changed, in any other month; else sets `settled` when a
  // closing balance is not above 0. The month's pass also finds, from the closing balances,
  // the next month's first and whether every creditor still owes more than its minimum, so
  // that a run of such months reads each creditor once a month. `first` is the place the last
  // such month returned, and the next month's first is returned: the caller keeps it in a
  // register, where in this object the next month's pass would wait for it to be stored and
  // read back.
  int PayFirstAndMinimums(int m, double extra, bool& settled, int first) {
    if (!next_known_) first = FindFirst();
    next_known_ = false;
    if (!all_above_) return -1;
    const double opening = balance[first], available = minimum[first] + extra;
    if (!(opening > available)) return -1;
    // Every place pays its minimum plus +0, the first its minimum plus `extra`: the same
    // sums in the same order as the step rule's, lane by lane. The pair that holds the first
    // runs apart, so that the others need no test for it.
    MinimumsPass pass;
    const int first_pair = first - first % 2;
    int i = 0;
#pragma GCC unroll 4
    for (; i < first_pair; i += 2) pass.Pay(*this, m, i);
    if (first_pair + 1 < count) {
      pass.PayWithFirst(*this, m, i, first % 2, extra);
      i += 2;
    }
#pragma GCC unroll 4
    for (; i + 1 < count; i += 2) pass.Pay(*this, m, i);
    bool next_above = pass.above[0] & pass.above[1];
    // A balance above a minimum payment not below 0 is above 0; else the balances are read.
    bool ended = !(next_above && dues_not_negative_) && !AllOwe(i);
    double others = pass.top[0] > pass.top[1] ? pass.top[0] : pass.top[1];
    if (i < count) {
      const double zero = 0;
      const double due = minimum[i] + (i == first ? extra : zero);
      const double left = balance[i] + balance[i] * rate[i] - due;
      paid[i][m] = due;
      BalancesRow(paid[i])[m] = left;
      balance[i] = left;
      ended |= !(left > 0);
      next_above &= left > minimum[i] + zero;
      key[i] = left * rate[i];
      if (i != first) others = key[i] > others ? key[i] : others;
    }
    settled = ended;
    all_above_ = next_above;
    // The first stays first while its charge is above every other's; else the search.
    next_known_ = true;
    if (key[first] > others) return first;
    return FirstOfLargest(std::max(SortKey(key[first]), others));
  }

  // Under an order that stays from month to month, kMonths months from m at once when in
  // every one the creditor at the front owes more than its minimum payment plus `extra` and
  // every other more than its minimum, and no closing balance falls to 0: then the front
  // takes `extra` and each the first case of the step rule, Extra staying at +0, and each
  // creditor's months are written to its rows two at a time. Returns false, with the
  // balances as they were, in any other case (the rows of the months may have been written):
  // kFrontStops when the front's months alone tell, before the others are taken.
  enum class Ahead { kDone, kFrontStops, kOthersStop };
  template <int kMonths>
  Ahead PayFrontAndMinimumsAhead(int m, double extra) {
    static_assert(kMonths % 2 == 0);
    const double zero = 0;
    const double available = minimum[0] + extra;
    double front[kMonths + 1] = {balance[0]};
    bool front_fine = true;
    for (int n = 0; n < kMonths; ++n) {
      front_fine &= front[n] > available;
      front[n + 1] = front[n] + front[n] * rate[0] - available;
    }
    if (!(front_fine && front[kMonths] > 0)) return Ahead::kFrontStops;
    // One test a mask, each gathered on its own (which keeps the masks in vector registers).
    LaneMask above[kMonths], owes[kMonths];
    for (int n = 0; n < kMonths; ++n) above[n] = owes[n] = ~LaneMask{};
    int i = 1;
    for (; i + 1 < count; i += 2) {
      Lanes b[kMonths + 1], r, mp;
      std::memcpy(&b[0], &balance[i], sizeof b[0]);
      std::memcpy(&r, &rate[i], sizeof r);
      std::memcpy(&mp, &minimum[i], sizeof mp);
      std::memcpy(&openings_[i], &b[0], sizeof b[0]);
      const Lanes due = mp + zero;
      for (int n = 0; n < kMonths; ++n) {
        b[n + 1] = b[n] + b[n] * r - due;
        above[n] &= b[n] > due;
        owes[n] &= b[n + 1] > Lanes{};
      }
      std::memcpy(&balance[i], &b[kMonths], sizeof b[kMonths]);
      const Lanes first_due = __builtin_shufflevector(due, due, 0, 0);
      const Lanes second_due = __builtin_shufflevector(due, due, 1, 1);
      for (int n = 0; n < kMonths; n += 2) {
        const Lanes first = __builtin_shufflevector(b[n + 1], b[n + 2], 0, 2);
        const Lanes second = __builtin_shufflevector(b[n + 1], b[n + 2], 1, 3);
        std::memcpy(BalancesRow(paid[i]) + m + n, &first, sizeof first);
        std::memcpy(BalancesRow(paid[i + 1]) + m + n, &second, sizeof second);
        std::memcpy(paid[i] + m + n, &first_due, sizeof first_due);
        std::memcpy(paid[i + 1] + m + n, &second_due, sizeof second_due);
      }
    }
    bool fine = true;
    for (int n = 0; n < kMonths; ++n) fine &= above[n][0] & above[n][1] & owes[n][0] & owes[n][1];
    if (i < count) {
      const double due = minimum[i] + zero;
      double b = balance[i];
      openings_[i] = b;
      for (int n = 0; n < kMonths; ++n) {
        fine &= b > due;
        b = b + b * rate[i] - due;
        fine &= b > 0;
        paid[i][m + n] = due;
        BalancesRow(paid[i])[m + n] = b;
      }
      balance[i] = b;
    }
    if (!fine) {
      for (int k = 1; k < count; ++k) balance[k] = openings_[k];
      return Ahead::kOthersStop;
    }
    for (int n = 0; n < kMonths; ++n) {
      paid[0][m + n] = available;
      BalancesRow(paid[0])[m + n] = front[n + 1];
    }
    balance[0] = front[kMonths];
    return Ahead::kDone;
  }

  // Takes out the creditors paid off in month m, filling their rows from month m + 1.
  void Retire(int m) {
    int kept = 0;
    for (int i = 0; i < count; ++i) {
      if (balance[i] > 0) {
        if (kept != i) Move(kept, i);
        ++kept;
      } else {
        double* const owed = BalancesRow(paid[i]);
        std::fill(paid[i] + m + 1, paid[i] + kLastMonth + 1, 0.0);
        std::fill(owed + m + 1, owed + kLastMonth + 1, balance[i]);
        months[slot[i]] = {m, m - 1};
      }
    }
    count = kept;
    next_known_ = false;
  }

 private:
  static constexpr double kLowest = -std::numeric_limits<double>::infinity();

  // The charges stored as keys. NaN is kept: a maximum taken as `charge > top ? charge :
  // top` passes it over, as NaN sorts lowest; only a search among the lowest must count it.
  static Lanes StoreCharges(Lanes charges, double* key, int i) {
    std::memcpy(&key[i], &charges, sizeof charges);
    return charges;
  }

  // A month's payment pass, two places at a time: whether each closing balance is above its
  // minimum payment, and the largest charge but the first's.
  struct MinimumsPass {
    Lanes top = Lanes{} + kLowest;
    LaneMask above = ~LaneMask{};

    void Pay(OwingCreditors& c, int m, int i) { Step<false>(c, m, i, Lanes{}, LaneMask{}); }
    void PayWithFirst(OwingCreditors& c, int m, int i, int lane, double extra) {
      // Built in registers: lanes stored one by one and read as a pair stall the read.
      const double zero = 0;
      if (lane == 0) {
        Step<true>(c, m, i, Lanes{extra, zero}, LaneMask{-1, 0});
      } else {
        Step<true>(c, m, i, Lanes{zero, extra}, LaneMask{0, -1});
      }
    }

   private:
    // `addend` is +0 but in the first's lane, where it is the extra money.
    template <bool kWithFirst>
    void Step(OwingCreditors& c, int m, int i, Lanes addend, LaneMask is_first) {
      const double zero = 0;
      Lanes b, r, mp;
      std::memcpy(&b, &c.balance[i], sizeof b);
      std::memcpy(&r, &c.rate[i], sizeof r);
      std::memcpy(&mp, &c.minimum[i], sizeof mp);
      const Lanes minimum_due = mp + zero, due = kWithFirst ? mp + addend : minimum_due;
      const Lanes left = b + b * r - due;
      std::memcpy(&c.balance[i], &left, sizeof left);
      for (int lane = 0; lane < 2; ++lane) {
        c.paid[i + lane][m] = due[lane];
        BalancesRow(c.paid[i + lane])[m] = left[lane];
      }
      above &= left > minimum_due;
      Lanes charges = StoreCharges(left * r, c.key, i);
      if (kWithFirst) charges = is_first ? Lanes{} + kLowest : charges;
      top = charges > top ? charges : top;
    }
  };

  // From the opening balances: the keys and whether every creditor owes more than its
  // minimum payment; returns the first.
  int FindFirst() {
    const double zero = 0;
    Lanes top = Lanes{} + kLowest;
    LaneMask above = ~LaneMask{};
    int i = 0;
    for (; i + 1 < count; i += 2) {
      Lanes b, r, mp;
      std::memcpy(&b, &balance[i], sizeof b);
      std::memcpy(&r, &rate[i], sizeof r);
      std::memcpy(&mp, &minimum[i], sizeof mp);
      const Lanes charges = StoreCharges(b * r, key, i);
      top = charges > top ? charges : top;
      above &= b > mp + zero;
    }
    double largest = top[0] > top[1] ? top[0] : top[1];
    all_above_ = above[0] & above[1];
    if (i < count) {
      key[i] = balance[i] * rate[i];
      largest = key[i] > largest ? key[i] : largest;
      all_above_ &= balance[i] > minimum[i] + zero;
    }
    return FirstOfLargest(largest);
  }

  // A place's code for the search: a double in [2, 4) whose bit pattern ends in slot * 64 +
  // place, so that the codes order as those numbers do and the place is the pattern's last
  // six bits, read without a conversion; with kPast set, a code orders after every code.
  static constexpr std::uint64_t kTwo = 0x4000000000000000, kPast = std::uint64_t{1} << 40;
  static double Code(int slot, int place) {
    static_assert(kMaxCreditors < 64);
    return std::bit_cast<double>(kTwo | static_cast<std::uint64_t>(64 * slot + place));
  }
  static int PlaceOf(double code) {
    return static_cast<int>(std::bit_cast<std::uint64_t>(code) & 63);
  }

  // First in the order: the largest key, equal keys by slot; found with no branch as the
  // least code among the largest, two places at a time. When the largest is the lowest key,
  // NaN keys are among them.
  int FirstOfLargest(double largest) const {
    if (largest == kLowest) return FirstOfLowest();
    // Where a key is not the largest, its code is pushed past every code.
    const Lanes wanted = Lanes{} + largest;
    const LaneMask past = LaneMask{} + static_cast<std::int64_t>(kPast);
    // Two minima, so that their chains overlap.
    Lanes least = Lanes{} + std::bit_cast<double>(kTwo | kPast), least2 = least;
    const auto candidate = [&](int at) {
      Lanes k, c;
      std::memcpy(&k, &key[at], sizeof k);
      std::memcpy(&c, &code[at], sizeof c);
      return reinterpret_cast<Lanes>(reinterpret_cast<LaneMask>(c) | ((k != wanted) & past));
    };
    int i = 0;
    for (; i + 3 < count; i += 4) {
      const Lanes a = candidate(i), b = candidate(i + 2);
      least = a < least ? a : least;
      least2 = b < least2 ? b : least2;
    }
    if (i + 1 < count) {
      const Lanes a = candidate(i);
      least = a < least ? a : least;
      i += 2;
    }
    least = least2 < least ? least2 : least;
    double found = least[0] < least[1] ? least[0] : least[1];
    if (i < count && key[i] == largest) found = std::min(found, code[i]);
    return PlaceOf(found);
  }
  // The same when the largest is the lowest key, NaN keys among them.
  int FirstOfLowest() const {
    double found = std::bit_cast<double>(kTwo | kPast);
    for (int i = 0; i < count; ++i) {
      if (SortKey(key[i]) == kLowest) found = std::min(found, code[i]);
    }
    return PlaceOf(found);
  }

  bool Before(int a, int b) const {
    return key[a] > key[b] || (key[a] == key[b] && slot[a] < slot[b]);
  }
  void Move(int to, int from) {
    balance[to] = balance[from];
    rate[to] = rate[from];
    minimum[to] = minimum[from];
    key[to] = key[from];
    slot[to] = slot[from];
    code[to] = Code(slot[from], to);
    paid[to] = paid[from];
  }

  alignas(16) double openings_[kMaxCreditors + 1];  // kept aside by PayFrontAndMinimumsAhead

  // Whether the places [0, n) all hold a balance above 0.
  bool AllOwe(int n) const {
    bool all = true;
    for (int i = 0; i < n; ++i) all &= balance[i] > 0;
    return all;
  }

  bool dues_not_negative_ = true;  // every minimum payment plus +0 at least 0 (so not NaN)
  // What the last month's pass found for this month.
  bool next_known_ = false, all_above_ = false;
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
  // A creditor whose balance is not above 0 meets the last case of the step rule every month
  // from then on only while its minimum payment plus the extra money cannot fall below that
  // balance: with no minimum payment and no pledge below 0, which only a loaded file holds.
  // Without that every creditor stays in the order to the end, its year flags read from its
  // rows.
  bool ends_stay = !(plan.PledgeMoney < 0);
  for (int k = 0; k < count; ++k) ends_stay &= !(plan.Creditors[k].MinimumPayment < 0);
  for (int k = 0; k < count; ++k) {
    const Creditor& c = plan.Creditors[k];
    if (!ends_stay) {
      owing.Add(c, k, schedule);
      months[k] = {-1, -1};
    } else if (c.Balance > 0) {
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

  const bool by_charge = plan.Strategy == Strategy::kHighestFinanceCharge;
  int first = 0;  // under the finance-charge order, the place first (see PayFirstAndMinimums)
  // Months ahead are tried again only two months after some creditor but the front stopped
  // them, as those months are done again one at a time; fewer of them at the end.
  int single_months = 0;
  constexpr int kAhead = 4;
  for (int m = start; m <= kLastMonth && owing.count > 0; ++m) {
    const bool deferred_month = IsDeferredPlan(plan) && m == start;
    double extra = deferred_month ? 0 : pool;
    bool settled = false;
    if (!by_charge && !deferred_month && m < kLastMonth && single_months-- <= 0) {
      using Ahead = OwingCreditors::Ahead;
      const int months = m + kAhead - 1 <= kLastMonth ? kAhead : 2;
      const Ahead ahead = months == kAhead ? owing.PayFrontAndMinimumsAhead<kAhead>(m, extra)
                                           : owing.PayFrontAndMinimumsAhead<2>(m, extra);
      if (ahead == Ahead::kDone) {
        m += months - 1;
        continue;
      }
      if (ahead == Ahead::kOthersStop) single_months = 2;
    }
    if (by_charge) {
      const int next = owing.PayFirstAndMinimums(m, extra, settled, first);
      if (next >= 0) {
        first = next;
        if (settled && ends_stay) owing.Retire(m);
        continue;
      }
      owing.OrderByFinanceCharge();
    }

    // All ones in a lane while every creditor the pair loop stepped through it still owes.
    LaneMask owes = ~LaneMask{};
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
            BalancesRow(owing.paid[i + lane])[m] = closing[lane];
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
      } else if (opening > 0) {
        payment = opening + charge;
        const double left = available - payment;
        extra = left > 0 ? left : 0;
        pool += minimum[i];
      } else {  // only where ends do not stay
        payment = 0;
        closing = opening;
      }
      owing.paid[i][m] = payment;
      BalancesRow(owing.paid[i])[m] = closing;
      balance[i] = closing;
      settled |= !(closing > 0);
      ++i;
    }
    settled |= !(owes[0] & owes[1]);
    if (settled && ends_stay) owing.Retire(m);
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
