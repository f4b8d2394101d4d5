// Step 6: the years in which each creditor is paid and still owes.
#include "engine/year_flags.h"

#include <array>
#include <cstring>

#include "engine/lanes.h"

namespace engine {
namespace detail {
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

}  // namespace

void MarkCreditorYears(int k, PayoffSchedule& schedule) {
  for (int y = 0; y < kScheduleYears; ++y) {
    schedule.PaidInYear[k][y] = AnyPositive(schedule.MonthlyPayments[k], y);
    schedule.OwedInYear[k][y] = AnyPositive(schedule.MonthlyBalances[k], y);
  }
}

}  // namespace detail

void MarkYears(const Plan& plan, PayoffSchedule& schedule) {
  for (int k = 0; k < CreditorsInUse(plan); ++k) detail::MarkCreditorYears(k, schedule);
}

}  // namespace engine
