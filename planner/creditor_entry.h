// Creditor entry: new creditors appended to the plan, record after record and field by
// field, each value checked as it is accepted. Also the checks and messages the update
// form of the creditor list shares.
#pragma once

#include <string>
#include <string_view>

#include "engine/plan.h"
#include "planner/app.h"

namespace planner {

inline constexpr std::string_view kTableFullMessage =
    " You have already reached the maximum of 30     Press <Esc> ";
inline constexpr std::string_view kLastRecordMessage =
    " Maximum number you can have is 30     Press <Esc> ";
inline constexpr std::string_view kBlankNameMessage = " Creditor can not be blank     Press <Esc> ";
inline constexpr std::string_view kNegativeAprMessage =
    " Annual Percentage Rate can not be negative     Press <Esc> ";
inline constexpr std::string_view kAprTooLargeMessage =
    " Maximum Annual Percentage allowed is 99.99     Press <Esc> ";
inline constexpr std::string_view kBalanceNotPositiveMessage =
    " Balance must be greater than $0.00     Press <Esc> ";
inline constexpr std::string_view kBalanceTooLargeMessage =
    " Maximum Balance allowed is $99,999.99     Press <Esc> ";

// Frees a slot: empty name, zero rate, balance and payment. The elimination ratio belongs
// to the engine and is left alone.
void ClearCreditor(engine::Creditor& slot);

std::string PaymentTooLowMessage(double lowest);
std::string PaymentTooHighMessage(double highest);
// The box a payment outside the creditor's bounds raises; empty when it lies within them.
std::string PaymentBoundsMessage(const engine::Creditor& creditor, double payment);
// The update form's check that the balance still covers the stored payment.
std::string BalanceBelowPaymentMessage(double payment);

// A name as the user typed it, cut to 12 characters; empty when it holds only blanks.
std::string CleanName(std::string_view typed);
// The stored form of an accepted name: padded with blanks to 12 characters.
std::string PaddedName(std::string_view name);

// " Record Number: " and the record number right-aligned in 2 characters.
std::string RecordNumberLine(int record);

// The entry window: appends complete creditors until Esc or until the table holds 30.
void EnterCreditors(App& app);

}  // namespace planner
