// Step 4: the creditor slots sorted into the strategy's priority order.
#include <array>
#include <utility>

#include "engine/creditor_sort.h"
#include "engine/plan.h"
#include "engine/sort_key.h"

namespace engine {
namespace {

using detail::SortKey;

using Order = std::array<int, kMaxCreditors>;
using Keys = std::array<std::array<double, 3>, kMaxCreditors>;

// The stable descending order of the keys (compared as tuples), ties in slot order.
Order DescendingOrder(const Keys& keys, int count) {
  Order order{};
  for (int i = 0; i < count; ++i) {
    int j = i;
    for (; j > 0 && keys[order[j - 1]] < keys[i]; --j) order[j] = order[j - 1];
    order[j] = i;
  }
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
