// Step 3: each creditor's elimination ratio, the key of the quick-elimination order.
#include "engine/plan.h"

namespace engine {

void ComputeEliminationRatios(Plan& plan) {
  // A zero balance (only a loaded file can hold one) has nothing to eliminate: its ratio is
  // 0 rather than a division by zero, so it ranks with the debts whose payment is 0.
  for (int k = 0; k < CreditorsInUse(plan); ++k) {
    Creditor& c = plan.Creditors[k];
    c.EliminationRatio = c.Balance == 0 ? 0 : c.MinimumPayment / c.Balance;
  }
}

}  // namespace engine
