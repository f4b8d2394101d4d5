// A picture of a plan as SVG 1.1: each creditor's balance month by month as a stacked area in
// priority order, from the opening balances at the start of the plan's first month to the end
// of its last month with a payment or a balance; the total balance under minimum payments only
// as a line over the same months; and the month each debt is paid off.
#pragma once

#include <string>
#include <string_view>

#include "base/date.h"
#include "engine/plan.h"

namespace reports {

// Plot geometry in SVG user units, for readers of the picture. The width leaves the legend
// room for a row of the widest 12-character name with its payoff month.
inline constexpr int kChartWidth = 1060;
inline constexpr int kChartHeight = 600;
inline constexpr int kPlotLeft = 90;
inline constexpr int kPlotRight = 700;
inline constexpr int kPlotTop = 80;
inline constexpr int kPlotBottom = 500;

// The plan after the engine's run under the strategy named strategy_title; the years are
// labelled as in the reports for `today`. The title gives the months to debt-free, the
// interest and the savings, or what is still owed when the plan's last month comes first; the
// subtitle the strategy, the pledge money and the totals.
std::string PayoffChartSvg(const engine::Plan& plan, const engine::PayoffSchedule& schedule,
                           const base::Date& today, std::string_view strategy_title);

// Text with the five XML special characters as entities.
std::string XmlEscape(std::string_view text);

}  // namespace reports
