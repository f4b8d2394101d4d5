// The limits a creditor's figures and the plan's pledge money must keep, shared by every
// screen and command that enters or changes them.
#pragma once

#include <cstdint>
#include <string_view>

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

// Which rule a value breaks, or kAccepted. A value that is not a number breaks the lower
// limit.
enum class LimitCheck : std::uint8_t { kAccepted, kTooLow, kTooHigh };

// A rate from 0 to 99.99.
LimitCheck CheckApr(double apr);
// A balance, already rounded to cents, above 0 and at most 99999.99.
LimitCheck CheckBalance(double balance);
// A payment from LowestPayment to HighestPayment of the creditor's rate and balance.
LimitCheck CheckPayment(const Creditor& creditor, double payment);
// Pledge money from 0 to 99999.99.
LimitCheck CheckPledgeMoney(double pledge);

// A character a name may hold, by its code in the plan file (code page 437): one of the
// visible characters, never a control code (those reach the printer as its commands) nor the
// fill byte of the name field.
bool IsNameCharacter(std::uint8_t code);

enum class NameCheck : std::uint8_t { kAccepted, kBlank, kTooLong, kBadCharacter };

// A name as the plan file holds it: 1 to 12 characters that are not all blanks, each one a
// name character.
NameCheck CheckName(std::string_view name);

}  // namespace engine
