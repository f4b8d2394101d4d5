// The plan helpers: the empty plan and rounding to cents.
#include "engine/plan.h"

#include <cmath>

#include "base/numbers.h"

namespace engine {

void ResetPlan(Plan& plan, const base::Date& today) {
  plan.PlanKind = PlanKind::kImmediate;
  const int month = today.month;
  // December, or a month outside 1..12, gives 1: today's 11 becomes 12, 12 becomes 1.
  plan.StartMonth = static_cast<std::uint8_t>(month >= 1 && month <= 11 ? month + 1 : 1);
  plan.PledgeMoney = 0;
  // Clears all 30 slots whatever CreditorCount holds, leaving each Name empty and so free.
  for (Creditor& c : plan.Creditors) c = Creditor{};
  plan.Strategy = Strategy::kHighestRate;
  plan.CreditorCount = 0;
  plan.FileName = kNoFileName;
}

double RoundToCents(double value) {
  // NaN and infinities skip the trip through text and come back unchanged.
  if (!std::isfinite(value)) return value;
  return base::ParseNumber(base::FormatFixed(value, 2));
}

}  // namespace engine
