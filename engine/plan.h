// The plan held in memory and the payoff schedule computed from it.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/date.h"

namespace engine {

inline constexpr int kMaxCreditors = 30;
inline constexpr int kNameLength = 12;
inline constexpr int kFileNameLength = 8;
inline constexpr int kLastMonth = 72;  // December of the sixth schedule year
inline constexpr int kScheduleYears = 6;
inline constexpr int kBaselineMonthCap = 1000;
inline constexpr const char* kNoFileName = "????????";

// The payoff strategies: which creditor the extra money goes to first.
enum class Strategy : std::uint8_t {
  kQuickElimination = 0,
  kHighestRate = 1,
  kHighestFinanceCharge = 2
};

// Plan 1 puts the extra money to work from the start month, Plan 2 from the month after. A
// plan holds the kind as it was stored (a loaded file may hold any byte); every other value
// counts as Plan 1.
enum class PlanKind : std::uint8_t { kImmediate = 1, kDeferred = 2 };

struct Creditor {
  std::string Name;  // empty = free slot; entered names are padded to 12 characters
  double Apr = 0;    // percent per year
  double Balance = 0;
  double MinimumPayment = 0;
  double EliminationRatio = 0;
};

struct Plan {
  std::array<Creditor, kMaxCreditors> Creditors{};  // slot k is Creditors[k - 1]
  std::uint8_t CreditorCount = 0;
  std::uint8_t StartMonth = 1;  // 1..12 as entered; a loaded plan keeps the byte it held
  engine::PlanKind PlanKind = engine::PlanKind::kImmediate;
  double PledgeMoney = 0;
  engine::Strategy Strategy = engine::Strategy::kHighestRate;
  std::string FileName = kNoFileName;
};

// Empties the plan; the start month becomes the month after today's.
void ResetPlan(Plan& plan, const base::Date& today);

// The creditors in use: CreditorCount, clamped to the 30 slots (a loaded plan is not
// range-checked).
inline int CreditorsInUse(const Plan& plan) {
  return std::min<int>(plan.CreditorCount, kMaxCreditors);
}
// The schedule month the plan starts in: StartMonth, or 1 when it lies outside 1..12.
inline int FirstPlanMonth(const Plan& plan) {
  return plan.StartMonth >= 1 && plan.StartMonth <= 12 ? plan.StartMonth : 1;
}
// Plan 2, the deferred plan; any other stored kind runs as Plan 1.
inline bool IsDeferredPlan(const Plan& plan) {
  return plan.PlanKind == PlanKind::kDeferred;
}

// Rounds to cents by writing the value with two decimals and reading it back.
double RoundToCents(double value);

struct PayoffSchedule {
  // [slot - 1][schedule month 0..72]
  std::array<std::array<double, kLastMonth + 1>, kMaxCreditors> MonthlyPayments{};
  std::array<std::array<double, kLastMonth + 1>, kMaxCreditors> MonthlyBalances{};
  // [slot - 1][schedule year - 1]
  std::array<std::array<bool, kScheduleYears>, kMaxCreditors> PaidInYear{};
  std::array<std::array<bool, kScheduleYears>, kMaxCreditors> OwedInYear{};
  double TotalDebts = 0;
  double InterestWithout = 0;
  double PaidWithout = 0;
  double MonthsWithout = 0;
  double InterestUsing = 0;
  double PaidUsing = 0;
  double MonthsUsing = 0;
  double Savings = 0;
};

// Running baseline figures, reported after each creditor.
struct BaselineProgress {
  double TotalDebts = 0;
  double PaidWithout = 0;
  double InterestWithout = 0;
  double MonthsWithout = 0;
};
using BaselineProgressFn = std::function<void(const BaselineProgress&)>;

// The engine steps, in the order RunEngine calls them when the plan has at least one
// creditor, each in the file named after it: baseline, clear_schedule, elimination_ratios,
// creditor_sort, simulation, year_flags, plan_totals (run_engine runs them).
void ComputeBaseline(const Plan& plan, PayoffSchedule& schedule,
                     const BaselineProgressFn& progress = {});
void ClearSchedule(const Plan& plan, PayoffSchedule& schedule);
void ComputeEliminationRatios(Plan& plan);
void SortCreditors(Plan& plan);
void SimulatePlan(const Plan& plan, PayoffSchedule& schedule);
void MarkYears(const Plan& plan, PayoffSchedule& schedule);
void TotalPlan(const Plan& plan, PayoffSchedule& schedule);

// The stages a run goes through, as a screen shows them while it waits.
enum class EngineStage : std::uint8_t { kBaseline, kSorting, kSimulating };

// What a run reports as it goes: each stage as it starts, and the baseline figures after
// each creditor. Either may be left empty.
struct EngineObserver {
  std::function<void(EngineStage)> StageStarted;
  BaselineProgressFn Baseline;
};

// All seven steps in order: the one way a plan is run.
void RunEngine(Plan& plan, PayoffSchedule& schedule, const EngineObserver& observer = {});

// Priority orders beside the three strategies, which only the command line runs: no plan
// stores them. An order lists slots (0-based), each slot in use once, first priority first.
using SlotOrder = std::vector<int>;
// Smallest starting balance first; equal balances by the higher Apr, then in slot order.
SlotOrder SmallestBalanceOrder(const Plan& plan);
// RunEngine with the creditors put into `order` in place of the strategy's sort; every month
// they are paid in that order, as under Highest Annual Percentage Rate, whose number the
// plan's Strategy then holds. An order that is not one of the slots in use runs nothing.
void RunEngineInOrder(Plan& plan, PayoffSchedule& schedule, const SlotOrder& order);

// Some creditor reached the 1000-month cap of the baseline, so its figures are not known;
// the running totals tell it as the finished schedule does.
bool BaselineUndetermined(const PayoffSchedule& schedule);
bool BaselineUndetermined(const BaselineProgress& totals);
// Some creditor in use still owes money after month 72.
bool PlanUndetermined(const Plan& plan, const PayoffSchedule& schedule);

}  // namespace engine
