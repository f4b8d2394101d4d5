/*
 * Lets the user pick the payoff strategy from three lines and stores it in app.Plan.Strategy,
 * together with the line number in app.StrategyHighlight. A tui::BarPicker drives the bar through
 * callbacks that paint a line and show its explanation on the prompt line. On either outcome the
 * two fields are set as a pair, so after the dialog the remembered line matches the strategy, and
 * then the window is closed and the prompt cleared.
 */
#include "planner/strategy_picker.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "planner/backdrop.h"
#include "planner/help_screens.h"
#include "tui/bar_picker.h"

namespace planner {

namespace {

struct StrategyLine {
  std::string_view Text;
  std::string_view Explanation;
  engine::Strategy Strategy;
};

// The position here is the line number kept in StrategyHighlight, counted from 1. Reordering the
// entries changes what a remembered number means, and the literal 3 used for the line count has to
// follow any change in size.
constexpr std::array<StrategyLine, 3> kLines = {{
    {"         Highest Annual Percentage Rate         ",
     "Extra money goes to debts with the highest APR", engine::Strategy::kHighestRate},
    {"         Highest Monthly Finance Charge         ",
     "Extra money goes to debts with the highest monthly finance charge",
     engine::Strategy::kHighestFinanceCharge},
    {"         Quick Elimination                      ",
     "Extra money goes to debts that can be eliminated the quickest",
     engine::Strategy::kQuickElimination},
}};

constexpr int kFirstRow = 12;  // line n is on row 11 + n

// The picker line of a strategy; a value no line has counts as the first line's.
int LineOf(engine::Strategy strategy) {
  for (int line = 1; line <= 3; ++line)
    if (kLines[line - 1].Strategy == strategy) return line;
  return 1;
}

}  // namespace

void ChooseStrategy(App& app) {
  tui::Screen& screen = app.screen();
  const config::ColourScheme& c = app.config.Colours;
  const engine::Strategy in_force = app.Plan.Strategy;

  // The widest text sets the width of the window and bar, so a longer line needs no other change
  // here.
  std::size_t longest_text = 0;
  for (const auto& line : kLines) longest_text = std::max(longest_text, line.Text.size());
  const auto [left, right, bar_column, bar_cells] =
      tui::CentredBarMenu(static_cast<int>(longest_text));
  const int row_of = kFirstRow - 1;

  tui::SavedWindow window;
  screen.OpenShadowWindow(window, tui::FrameStyle::kSingle, {left, kFirstRow, right, kFirstRow + 2},
                          {c.PrefBorder, c.PrefBackground, c.PrefBorder, c.PrefBackground}, "");
  for (int line = 1; line <= 3; ++line)
    screen.WriteAt(left, row_of + line, c.PrefForeground, c.PrefBackground, kLines[line - 1].Text);

  // The bar opens on the remembered line, not on the one looked up from the plan's strategy. The
  // clamp keeps the start on an existing line: 0 becomes 1 and 7 becomes 3.
  tui::BarPicker picker(
      app.console,
      {.items = tui::ItemRows(bar_column, bar_column + bar_cells - 1, kFirstRow, 3),
       .paint =
           [&](int line, bool highlighted) {
             screen.PaintAttr(bar_column, row_of + line,
                              highlighted ? c.PrefHighlightFg : c.PrefForeground,
                              highlighted ? c.PrefHighlightBg : c.PrefBackground, bar_cells);
           },
       .help = [&app] { ShowHelp(app.console, HelpId::kPayoffStrategy); },
       .moved = [&app](int line) { ShowPrompt(app, kLines[line - 1].Explanation); }},
      std::clamp(app.StrategyHighlight, 1, 3));
  picker.Highlight();
  // Shows the explanation of the opening line before any key is pressed; later ones come from the
  // moved callback.
  ShowPrompt(app, kLines[picker.current() - 1].Explanation);

  if (picker.Run() == tui::BarOutcome::kChosen) {
    app.Plan.Strategy = kLines[picker.current() - 1].Strategy;
    app.StrategyHighlight = picker.current();
  } else {
    // Leaving without a choice also realigns the remembered line: if it was 1 while the plan holds
    // the quick elimination strategy, it becomes 3 and the next opening starts there.
    app.Plan.Strategy = in_force;
    app.StrategyHighlight = LineOf(in_force);
  }
  screen.CloseWindow(window);
  ClearPromptLine(app);
}

}  // namespace planner
