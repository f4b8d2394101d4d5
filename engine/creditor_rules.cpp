/*
 * Checks single figures and names against fixed limits, except a payment, whose limits are worked
 * out from the creditor's rate and balance; those two must therefore be set before CheckPayment is
 * called.
 */
#include "engine/creditor_rules.h"

#include <algorithm>

namespace engine {

double LowestPayment(const Creditor& creditor) {
  // A month's interest that rounds to nothing would let a payment of 0 through, and such a
  // debt never clears: a cent is the least any creditor takes.
  constexpr double kLeastPayment = 0.01;
  if (creditor.Apr == 0) return kLeastPayment;
  // At 18 % on 1000.00 this is 18 * 1000 / 1200 = 15.00; on 0.30 it is 0.0045, which rounds to 0,
  // so 0.01 is returned.
  return std::max(kLeastPayment, RoundToCents(creditor.Apr * creditor.Balance / 1200));
}

double HighestPayment(const Creditor& creditor) {
  return RoundToCents(creditor.Balance);
}

LimitCheck CheckApr(double apr) {
  // Negated because every comparison with NaN is false: apr < 0 would let NaN through both tests.
  if (!(apr >= 0)) return LimitCheck::kTooLow;
  if (apr > kMaxApr) return LimitCheck::kTooHigh;
  return LimitCheck::kAccepted;
}

LimitCheck CheckBalance(double balance) {
  if (!(balance > 0)) return LimitCheck::kTooLow;
  if (balance > kMaxBalance) return LimitCheck::kTooHigh;
  return LimitCheck::kAccepted;
}

LimitCheck CheckPayment(const Creditor& creditor, double payment) {
  if (!(payment >= LowestPayment(creditor))) return LimitCheck::kTooLow;
  if (payment > HighestPayment(creditor)) return LimitCheck::kTooHigh;
  return LimitCheck::kAccepted;
}

LimitCheck CheckPledgeMoney(double pledge) {
  if (!(pledge >= 0)) return LimitCheck::kTooLow;
  if (pledge > kMaxPledgeMoney) return LimitCheck::kTooHigh;
  return LimitCheck::kAccepted;
}

bool IsNameCharacter(std::uint8_t code) {
  constexpr std::uint8_t kDelete = 0x7F, kFill = 0xFF;
  return code >= 0x20 && code != kDelete && code != kFill;
}

NameCheck CheckName(std::string_view name) {
  // Tested before the length, so 13 blanks give kBlank, not kTooLong; an empty name is kBlank too.
  if (name.find_first_not_of(' ') == std::string_view::npos) return NameCheck::kBlank;
  if (name.size() > static_cast<std::size_t>(kNameLength)) return NameCheck::kTooLong;
  const bool visible = std::all_of(name.begin(), name.end(), [](char c) {
    return IsNameCharacter(static_cast<std::uint8_t>(c));
  });
  return visible ? NameCheck::kAccepted : NameCheck::kBadCharacter;
}

}  // namespace engine
