// Step 1: the baseline, every creditor paying only its minimum payment, hand-vectorised.
#include <algorithm>
#include <array>
#include <utility>

#include "engine/lanes.h"
#include "engine/plan.h"
#include "engine/repeated_sum.h"

namespace engine {
namespace {

using detail::LaneMask;
using detail::Lanes;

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
constexpr int kLongestBlock = 256;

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

  // Each vector built in registers and stored whole: lanes stored one by one and then read
  // as a vector stall the read. An odd count's last vector takes the padding lane.
  BaselineLanes(const Plan& plan, int count) : running_(count) {
    for (int k = 0; k < count; k += 2) {
      const Creditor& c = plan.Creditors[k];
      const bool two = k + 1 < count;
      const Creditor& d = plan.Creditors[two ? k + 1 : k];
      b_[k / 2] = Lanes{c.Balance, two ? d.Balance : 1};
      rate_[k / 2] = Lanes{c.Apr / 1200, two ? d.Apr / 1200 : 0};
      minimum_[k / 2] = Lanes{c.MinimumPayment, two ? d.MinimumPayment : 0};
      paid_[k / 2] = Lanes{};
    }
    for (int k = 0; k < count; ++k) creditor_[k] = k;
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

}  // namespace engine
