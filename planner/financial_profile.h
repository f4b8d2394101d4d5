// The financial profile: runs the payoff engine on the plan, shows the figures without and
// using the plan, and opens the report viewer from there (F7 all three, F8 payment schedule,
// F9 balance report, F10 priority report).
#pragma once

#include <string_view>

#include "planner/app.h"

namespace planner {

inline constexpr std::string_view kNoRecordsToPrintMessage =
    " There are no records to print   Press any key... ";
inline constexpr std::string_view kProfilePrompt =
    "<F1> Help   <F7> All   <F8> Pmt   <F9> Bal   <F10> Pri   <ESC> When done";

// Returns on Esc, with the window closed and the prompt line blank. With no creditors only
// a box says so, and neither the plan nor the schedule changes.
void ShowFinancialProfile(App& app);

}  // namespace planner
