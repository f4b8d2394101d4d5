// The limits a creditor's figures must keep, shared by every screen that enters or
// changes them.
#pragma once

#include "engine/plan.h"

namespace engine {

inline constexpr double kMaxApr = 99.99;
inline constexpr double kMaxBalance = 99999.99;
inline constexpr double kMaxPledgeMoney = 99999.99;

// The smallest payment a creditor accepts: one month's interest on the balance, in cents,
// and never less than 0.01.
double LowestPayment(const Creditor& creditor);
// The largest: the balance, in cents.
double HighestPayment(const Creditor& creditor);

}  // namespace engine
