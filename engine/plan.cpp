#include "engine/plan.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numeric>
#include <utility>

#include "base/numbers.h"
#include "engine/repeated_sum.h"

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

// Two doubles computed together (GCC and Clang vector extension, an SSE2 register on
// x86-64); the arithmetic per lane is plain IEEE double. A comparison gives a mask of
// all-ones or zero per lane.
typedef double Lanes __attribute__((vector_size(16)));
typedef std::int64_t LaneMask __attribute__((vector_size(16)));
constexpr int kLaneVectors = kMaxCreditors / 2;

// The baseline arithmetic on kVectors vectors of lanes for whole months, all balances held
// in registers so that their (up to fifteen) multiply-add-subtract chains overlap. The rates and
// payments are read from memory each month (the empty asm hides that they do not change),
// which leaves the sixteen SSE registers to the balances; hoisted, they would spill. The
// payments, which do not depend on the balances, run apart.
template <int kVectors>
void AdvanceBalances(Lanes* b_io, const Lanes* rate, const Lanes* minimum, int months) {
  Lanes b[kVectors];
  std::copy_n(b_io, kVectors, b);
  for (int n = 0; n < months; ++n) {
    asm("" : "+r"(rate), "+r"(minimum));
    for (int v = 0; v < kVectors; ++v) b[v] = b[v] * rate[v] + b[v] - minimum[v];
  }
  std::copy_n(b, kVectors, b_io);
}
template <int kVectors>
void AdvanceLanes(Lanes* b, const Lanes* rate, const Lanes* minimum, Lanes* paid_io, int months) {
  AdvanceBalances<kVectors>(b, rate, minimum, months);
  Lanes paid[kVectors];
  std::copy_n(paid_io, kVectors, paid);
  for (int n = 0; n < months; ++n) {
    for (int v = 0; v < kVectors; ++v) paid[v] += minimum[v];
  }
  std::copy_n(paid, kVectors, paid_io);
}
using AdvanceFn = void (*)(Lanes*, const Lanes*, const Lanes*, int);
using AdvancePaidFn = void (*)(Lanes*, const Lanes*, const Lanes*, Lanes*, int);
template <int... kVectors>
constexpr std::array<AdvanceFn, sizeof...(kVectors)> AdvanceTable(
    std::integer_sequence<int, kVectors...>) {
  return {&AdvanceBalances<kVectors + 1>...};
}
template <int... kVectors>
constexpr std::array<AdvancePaidFn, sizeof...(kVectors)> AdvancePaidTable(
    std::integer_sequence<int, kVectors...>) {
  return {&AdvanceLanes<kVectors + 1>...};
}
// Indexed by the number of two-lane vectors less one.
constexpr auto kAdvanceBalances = AdvanceTable(std::make_integer_sequence<int, kLaneVectors>());
constexpr auto kAdvanceLanes = AdvancePaidTable(std::make_integer_sequence<int, kLaneVectors>());

// Baseline months run without a stop test, at first and at most.
constexpr int kFirstBlock = 8;
constexpr int kLongestBlock = 64;

// The baseline's debts still running, one lane each, advanced two lanes to a vector:
// b := b * r + b - m and paid := paid + m, exactly the one-creditor-at-a-time arithmetic. Most
// debts end within the first blocks; past them the sum paid, m added once a month, is left
// to the end, where it is taken for every long-running debt at once. A debt that ends leaves
// the arrays (the last lane takes its place), so ended debts cost nothing; an odd lane count
// is padded with a lane that owes 1 at no interest and pays nothing, which never ends.
class BaselineLanes {
 public:
  struct Saved {
    Lanes b[kLaneVectors], paid[kLaneVectors];
    int paid_months;
  };

  BaselineLanes(const Plan& plan, int count) : running_(count) {
    for (int k = 0; k < count; ++k) {
      const Creditor& c = plan.Creditors[k];
      SetLane(b_, k, c.Balance);
      SetLane(rate_, k, c.Apr / 1200);
      SetLane(minimum_, k, c.MinimumPayment);
      SetLane(paid_, k, 0);
      creditor_[k] = k;
    }
    Pad();
  }

  int Running() const { return running_; }

  bool EndsStay() const {
    for (int i = 0; i < running_; ++i) {
      if (!(Lane(minimum_, i) >= 0 && Lane(rate_, i) >= -1)) return false;
    }
    return true;
  }

  Saved Save() const {
    Saved saved;
    std::copy_n(b_, Vectors(), saved.b);
    std::copy_n(paid_, Vectors(), saved.paid);
    saved.paid_months = paid_months_;
    return saved;
  }
  void Restore(const Saved& saved) {
    std::copy_n(saved.b, Vectors(), b_);
    std::copy_n(saved.paid, Vectors(), paid_);
    paid_months_ = saved.paid_months;
  }

  void Advance(int months) {
    if (paid_months_ < kPaidAsItGoes) {
      kAdvanceLanes[Vectors() - 1](b_, rate_, minimum_, paid_, months);
      paid_months_ += months;
    } else {
      kAdvanceBalances[Vectors() - 1](b_, rate_, minimum_, months);
    }
  }

  // One month, for a replay: few enough lanes run that the vectors stay in memory.
  void Step() {
    const bool pay = paid_months_ < kPaidAsItGoes;
    paid_months_ += pay;
    for (int v = 0; v < Vectors(); ++v) {
      b_[v] = b_[v] * rate_[v] + b_[v] - minimum_[v];
      if (pay) paid_[v] += minimum_[v];
    }
  }

  // The debts that may have ended: a balance not above 0 (NaN included, which a replay
  // sorts out).
  int MaybeEnded() const {
    const Lanes zero{};
    LaneMask ending{};
    for (int v = 0; v < Vectors(); ++v) ending += (b_[v] > zero) + 1;  // -1 where above 0
    return static_cast<int>(ending[0] + ending[1]);
  }

  // Takes out the debts cleared in month n.
  void Retire(int n) {
    LaneMask ended{};
    for (int v = 0; v < Vectors(); ++v) ended |= b_[v] <= 0;
    if (!(ended[0] | ended[1])) return;
    for (int i = 0; i < running_;) {
      if (Lane(b_, i) <= 0) {
        End(i, n);
      } else {
        ++i;
      }
    }
  }
  void RetireAll(int n) {
    while (running_ > 0) End(running_ - 1, n);
  }

  // Once every debt has ended: the sums paid, the months left out taken all together.
  void Total(int count) {
    AddRepeatedly(total_, payment_, unpaid_months_, count);
    for (int k = 0; k < count; ++k) total_[k] += closing_[k];
  }

  // A cleared debt's negative b takes back the last month's overpayment; at the cap the
  // balance still owed is counted as paid.
  double Paid(int k) const { return total_[k]; }
  int Months(int k) const { return months_[k]; }

 private:
  static double Lane(const Lanes* lanes, int i) { return lanes[i / 2][i % 2]; }
  static void SetLane(Lanes* lanes, int i, double value) { lanes[i / 2][i % 2] = value; }

  int Vectors() const { return (running_ + 1) / 2; }
  void Pad() {
    if (running_ % 2 == 0) return;
    SetLane(b_, running_, 1);
    SetLane(rate_, running_, 0);
    SetLane(minimum_, running_, 0);
    SetLane(paid_, running_, 0);
  }
  void End(int i, int n) {
    const int k = creditor_[i];
    closing_[k] = Lane(b_, i);
    total_[k] = Lane(paid_, i);
    payment_[k] = Lane(minimum_, i);
    unpaid_months_[k] = n - paid_months_;
    months_[k] = n;
    const int last = --running_;
    for (Lanes* lanes : {b_, rate_, minimum_, paid_}) SetLane(lanes, i, Lane(lanes, last));
    creditor_[i] = creditor_[last];
    Pad();
  }

  // The months whose payments paid_ holds: the first blocks' only.
  static constexpr int kPaidAsItGoes = 32;

  int running_;
  int paid_months_ = 0;
  Lanes b_[kLaneVectors], rate_[kLaneVectors], minimum_[kLaneVectors], paid_[kLaneVectors];
  int creditor_[kMaxCreditors];
  double closing_[kMaxCreditors], payment_[kMaxCreditors];
  int months_[kMaxCreditors], unpaid_months_[kMaxCreditors];
  double total_[kMaxCreditors];
};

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
  BaselineLanes lanes(plan, count);
  // Months run in blocks with no stop test inside, growing while no debt ends; a block in
  // which some debt ended is run again month by month up to the last of those ends. A debt
  // that has reached b <= 0 stays at b <= 0 or becomes NaN while its payment is not
  // negative and its rate not below -100 % a month, so the test at a block's end cannot
  // miss it; with any other creditor every month is tested.
  const bool blocks = lanes.EndsStay();
  int block = kFirstBlock;
  int n = 0;
  while (lanes.Running() > 0 && n < kBaselineMonthCap) {
    if (!blocks) {
      lanes.Step();
      lanes.Retire(++n);
      continue;
    }
    const int months = std::min(block, kBaselineMonthCap - n);
    const BaselineLanes::Saved saved = lanes.Save();
    lanes.Advance(months);
    const int ending = lanes.MaybeEnded();
    if (ending == 0) {
      n += months;
      block = std::min(2 * block, kLongestBlock);
      continue;
    }
    lanes.Restore(saved);
    const int after = lanes.Running() - ending;
    for (int i = 0; i < months && lanes.Running() > after; ++i) {
      lanes.Step();
      lanes.Retire(++n);
    }
    block = kFirstBlock;
  }
  lanes.RetireAll(n);
  lanes.Total(count);

  BaselineProgress totals;
  for (int k = 0; k < count; ++k) {
    totals.TotalDebts += plan.Creditors[k].Balance;
    totals.PaidWithout += lanes.Paid(k);
    totals.InterestWithout = totals.PaidWithout - totals.TotalDebts;
    if (lanes.Months(k) > totals.MonthsWithout) totals.MonthsWithout = lanes.Months(k);
    if (progress) progress(totals);
  }
  schedule.TotalDebts = totals.TotalDebts;
  schedule.PaidWithout = totals.PaidWithout;
  schedule.InterestWithout = totals.InterestWithout;
  schedule.MonthsWithout = totals.MonthsWithout;
}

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
  // Each pass is the stable descending bubble sort: for p from count down to 2, for i from
  // 2 to p, exchange slots i - 1 and i when the key of i - 1 is strictly smaller. With NaN
  // counted as lowest the keys are totally ordered, so a pass ends in the one stable
  // descending order, and the passes together in the order by the last pass's key, ties
  // by the one before, and so on, then by slot. One insertion sort on those keys finds it;
  // the Creditor records move once at the end.
  const bool by_ratio = plan.Strategy == Strategy::kQuickElimination;
  std::array<std::array<double, 3>, kMaxCreditors> keys;
  for (int k = 0; k < count; ++k) {
    const Creditor& c = plan.Creditors[k];
    keys[k] = {SortKey(by_ratio ? c.EliminationRatio : c.Apr),
               SortKey(by_ratio ? c.Apr : c.Balance), by_ratio ? SortKey(c.Balance) : 0};
  }
  SlotOrder order{};
  for (int i = 0; i < count; ++i) {
    int j = i;
    for (; j > 0 && keys[order[j - 1]] < keys[i]; --j) order[j] = order[j - 1];
    order[j] = i;
  }

  // Slot i takes the record of slot order[i], one cycle of the permutation at a time.
  std::array<bool, kMaxCreditors> placed{};
  for (int i = 0; i < count; ++i) {
    if (placed[i] || order[i] == i) continue;
    Creditor first = std::move(plan.Creditors[i]);
    int j = i;
    for (; order[j] != i; j = order[j]) {
      plan.Creditors[j] = std::move(plan.Creditors[order[j]]);
      placed[j] = true;
    }
    plan.Creditors[j] = std::move(first);
    placed[j] = true;
  }
}

namespace {

// Where a creditor's rows stop: payments were made from the start month through `paid` and
// not after (when each was above 0), and the balance was above 0 from the start month
// through `owed` and not after.
struct PaidMonths {
  int paid, owed;
};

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

namespace {

// The simulation; months[k] tells where slot k + 1's rows stop.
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

}  // namespace

void SimulatePlan(const Plan& plan, PayoffSchedule& schedule) {
  std::array<PaidMonths, kMaxCreditors> months;
  Simulate(plan, schedule, months);
}

namespace {

// A year's 12 months as six vectors; a lane's comparison is all ones where it holds.
bool AnyPositive(const std::array<double, kLastMonth + 1>& row, int year) {
  const Lanes zero{};
  LaneMask any{};
  for (int v = 0; v < 6; ++v) {
    Lanes months;
    std::memcpy(&months, &row[12 * year + 1 + 2 * v], sizeof months);
    any |= months > zero;
  }
  return (any[0] | any[1]) != 0;
}

void MarkCreditorYears(int k, PayoffSchedule& schedule) {
  for (int y = 0; y < kScheduleYears; ++y) {
    schedule.PaidInYear[k][y] = AnyPositive(schedule.MonthlyPayments[k], y);
    schedule.OwedInYear[k][y] = AnyPositive(schedule.MonthlyBalances[k], y);
  }
}

// The same when the rows are known to stop at `months`: a year is marked where it meets the
// months from the start through the last payment, and through the last month owed.
void MarkCreditorYears(int k, int start, const PaidMonths& months, PayoffSchedule& schedule) {
  for (int y = 0; y < kScheduleYears; ++y) {
    const int first = std::max(12 * y + 1, start), last = 12 * y + 12;
    schedule.PaidInYear[k][y] = first <= std::min(last, months.paid);
    schedule.OwedInYear[k][y] = first <= std::min(last, months.owed);
  }
}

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

}  // namespace

void MarkYears(const Plan& plan, PayoffSchedule& schedule) {
  for (int k = 0; k < CreditorsInUse(plan); ++k) MarkCreditorYears(k, schedule);
}

void TotalPlan(const Plan& plan, PayoffSchedule& schedule) {
  PlanTotals totals;
  for (int k = 0; k < CreditorsInUse(plan); ++k) {
    totals.Add(schedule.MonthlyPayments[k], FirstPlanMonth(plan));
  }
  totals.Store(schedule);
}

void RunEngine(Plan& plan, PayoffSchedule& schedule, const EngineObserver& observer) {
  const auto stage = [&](EngineStage s) {
    if (observer.StageStarted) observer.StageStarted(s);
  };
  stage(EngineStage::kBaseline);
  ComputeBaseline(plan, schedule, observer.Baseline);
  // ClearSchedule, less the months SimulatePlan writes anyway: from the month before the
  // start through the last, every row in use.
  const int start = FirstPlanMonth(plan);
  for (int k = 0; k < CreditorsInUse(plan); ++k) {
    std::fill_n(schedule.MonthlyPayments[k].begin(), start - 1, 0.0);
    std::fill_n(schedule.MonthlyBalances[k].begin(), start - 1, 0.0);
  }
  schedule.PaidInYear = {};
  schedule.OwedInYear = {};
  ComputeEliminationRatios(plan);
  stage(EngineStage::kSorting);
  SortCreditors(plan);
  stage(EngineStage::kSimulating);
  std::array<PaidMonths, kMaxCreditors> months;
  Simulate(plan, schedule, months);
  // MarkYears and TotalPlan, creditor by creditor together. The balances are above 0 just
  // through the month owed; the payments through the month paid, unless the totals' count
  // stops before it (a payment not above 0, which only odd loaded values give): then the
  // rows are read.
  PlanTotals totals;
  for (int k = 0; k < CreditorsInUse(plan); ++k) {
    const int paying = totals.Add(schedule.MonthlyPayments[k], start);
    if (start + paying - 1 == months[k].paid) {
      MarkCreditorYears(k, start, months[k], schedule);
    } else {
      MarkCreditorYears(k, schedule);
    }
  }
  totals.Store(schedule);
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
