// Step 6, the year flags, as the whole run uses them: from where the simulation left each
// creditor, or from its rows.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/plan.h"
#include "engine/simulation.h"

namespace engine::detail {

// Marks the years in which creditor k + 1 was paid and still owed, reading its rows.
void MarkCreditorYears(int k, PayoffSchedule& schedule);

// The same when the rows are known to stop at `months`: a year is marked where it meets the
// months from the start through the last payment, and through the last month owed. The six
// flags of a row are worked out together as bytes and written at once.
inline void MarkCreditorYears(int k, int start, const PaidMonths& months,
                              PayoffSchedule& schedule) {
  static_assert(kScheduleYears == 6 && sizeof(bool) == 1 && kLastMonth == 12 * kScheduleYears);
  static_assert(std::endian::native == std::endian::little);  // year 1 in the first byte
  // A byte 1 for each year that meets months start..last.
  const auto years = [start](int last) {
    const int first = std::max(start, 1);
    last = std::min(last, kLastMonth);
    if (first > last) return std::uint64_t{0};
    constexpr std::uint64_t kEveryYear = 0x010101010101;
    return (kEveryYear << (8 * ((first - 1) / 12))) & (kEveryYear >> (8 * (5 - (last - 1) / 12)));
  };
  const std::uint64_t paid = years(months.paid), owed = years(months.owed);
  std::memcpy(schedule.PaidInYear[k].data(), &paid, kScheduleYears);
  std::memcpy(schedule.OwedInYear[k].data(), &owed, kScheduleYears);
}

}  // namespace engine::detail
