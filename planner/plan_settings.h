// The plan-wide settings: start month, plan kind and pledge money. Each screen changes its
// value only when the user accepts it with Enter.
#pragma once

#include <string_view>

#include "planner/app.h"

namespace planner {

inline constexpr std::string_view kPledgeNegativeMessage =
    " Plegde Money can not be a negative number     Press <Esc> ";
inline constexpr std::string_view kPledgeTooLargeMessage =
    " Plegde Money must be less than or equal to $99,999.99     Press <Esc> ";

// The month grid; may set Plan.StartMonth.
void ChooseStartMonth(App& app);
// Plan 1 or Plan 2; may set Plan.PlanKind.
void ChoosePlanKind(App& app);
// The pledge money box; may set Plan.PledgeMoney (0 .. 99999.99).
void InputPledgeMoney(App& app);

}  // namespace planner
