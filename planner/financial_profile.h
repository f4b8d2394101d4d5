// The financial profile: runs the payoff engine on the plan, shows the figures without and
// using the plan, and opens the report viewer from there (F7 all three, F8 payment schedule,
// F9 balance report, F10 priority report).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/plan.h"
#include "planner/app.h"

namespace planner {

inline constexpr std::string_view kNoRecordsToPrintMessage =
    " There are no records to print   Press any key... ";
inline constexpr std::string_view kProfilePrompt =
    "<F1> Help   <F7> All   <F8> Pmt   <F9> Bal   <F10> Pri   <ESC> When done";

inline constexpr std::string_view kProfileWithoutHeading = " Financial Profile Without  Tulmo ";
inline constexpr std::string_view kProfileUsingHeading = " Financial Profile Using  Tulmo ";
inline constexpr std::string_view kUndetermined = " Undetermined";

struct ProfileHeading {
  int Column, Row;
  std::string_view Text;
};
inline constexpr std::array<ProfileHeading, 2> kProfileHeadings = {{
    {25, 4, kProfileWithoutHeading},
    {26, 11, kProfileUsingHeading},
}};

// The nine figures, each on its own row: the label at column 20, the value in the
// 13-character field at column 49.
inline constexpr int kProfileLabelColumn = 20;
inline constexpr int kProfileValueColumn = 49;
struct ProfileLabel {
  int Row;
  std::string_view Text;
};
inline constexpr std::array<ProfileLabel, 9> kProfileLabels = {{
    {6, "Total outstanding debts......"},
    {7, "Total interest paid.........."},
    {8, "Total money paid............."},
    {9, "Number of months required"},
    {13, "Total outstanding debts......"},
    {14, "Total interest paid.........."},
    {15, "Total money paid............."},
    {16, "Number of months required"},
    {18, "Total savings realized......."},
}};

// The values the screen shows once the engine has run, in the order of kProfileLabels:
// formatted figures, or " Undetermined" where a debt is not cleared in time.
std::array<std::string, 9> ProfileValues(const engine::Plan& plan,
                                         const engine::PayoffSchedule& schedule);

// Returns on Esc, with the window closed and the prompt line blank. With no creditors only
// a box says so, and neither the plan nor the schedule changes.
void ShowFinancialProfile(App& app);

}  // namespace planner
