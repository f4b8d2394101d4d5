#include "engine/creditor_rules.h"

#include <algorithm>

namespace engine {

double LowestPayment(const Creditor& creditor) {
  // A month's interest that rounds to nothing would let a payment of 0 through, and such a
  // debt never clears: a cent is the least any creditor takes.
  constexpr double kLeastPayment = 0.01;
  if (creditor.Apr == 0) return kLeastPayment;
  return std::max(kLeastPayment, RoundToCents(creditor.Apr * creditor.Balance / 1200));
}

double HighestPayment(const Creditor& creditor) {
  return RoundToCents(creditor.Balance);
}

}  // namespace engine
