// Step 4: the creditor slots sorted into the strategy's priority order.
#include <array>
#include <bit>
#include <cstdint>
#include <utility>

#include "engine/creditor_sort.h"
#include "engine/plan.h"
#include "engine/sort_key.h"

namespace engine {
namespace {

using detail::SortKey;

using Order = std::array<int, kMaxCreditors>;
using Keys = std::array<std::array<double, 3>, kMaxCreditors>;

// A key as an unsigned number in the same order: +0 for -0, which compares equal to it, then
// the sign bit set for the positive values and every bit flipped for the negative ones. The
// keys are never NaN (SortKey).
std::uint64_t OrderBits(double key) {
  const auto bits = std::bit_cast<std::uint64_t>(key + 0.0);
  return bits >> 63 ? ~bits : bits | std::uint64_t{1} << 63;
}

// The stable descending order of the keys (compared as tuples), ties in slot order: an
// insertion sort of the keys as numbers, the first two as one of 128 bits, each beside its
// slot, so that a comparison is a few instructions and reads the neighbour it moves.
__extension__ typedef unsigned __int128 TwoKeys;

Order DescendingOrder(const Keys& keys, int count) {
  struct Entry {
    TwoKeys first_two;
    std::uint64_t third;
    int slot;

    bool operator<(const Entry& other) const {
      return first_two < other.first_two || (first_two == other.first_two && third < other.third);
    }
  };
  std::array<Entry, kMaxCreditors> sorted;
  for (int i = 0; i < count; ++i) {
    const Entry entry{static_cast<TwoKeys>(OrderBits(keys[i][0])) << 64 | OrderBits(keys[i][1]),
                      OrderBits(keys[i][2]), i};
    int j = i;
    for (; j > 0 && sorted[j - 1] < entry; --j) sorted[j] = sorted[j - 1];
    sorted[j] = entry;
  }
  Order order{};
  for (int i = 0; i < count; ++i) order[i] = sorted[i].slot;
  return order;
}

}  // namespace

namespace detail {

// One cycle of the permutation at a time.
void PlaceInOrder(Plan& plan, const int* order, int count) {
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

}  // namespace detail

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
  Keys keys;
  for (int k = 0; k < count; ++k) {
    const Creditor& c = plan.Creditors[k];
    keys[k] = {SortKey(by_ratio ? c.EliminationRatio : c.Apr),
               SortKey(by_ratio ? c.Apr : c.Balance), by_ratio ? SortKey(c.Balance) : 0};
  }
  detail::PlaceInOrder(plan, DescendingOrder(keys, count).data(), count);
}

SlotOrder SmallestBalanceOrder(const Plan& plan) {
  const int count = CreditorsInUse(plan);
  // Descending on the negated balance is ascending on the balance, with NaN still last.
  Keys keys;
  for (int k = 0; k < count; ++k) {
    const Creditor& c = plan.Creditors[k];
    keys[k] = {SortKey(-c.Balance), SortKey(c.Apr), 0};
  }
  const Order order = DescendingOrder(keys, count);
  return SlotOrder(order.begin(), order.begin() + count);
}

}  // namespace engine
