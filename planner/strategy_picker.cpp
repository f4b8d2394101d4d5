/*
 * Shows the three payoff strategies in a bar menu and stores the chosen one in the plan. A table
 * pairs each line's text with its explanation and its engine value, so the line number is all the
 * key loop has to track. Besides Plan.Strategy the screen keeps app.StrategyHighlight, which
 * decides where the bar starts and is set again on both ways out.
 */
#include "planner/strategy_picker.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "planner/backdrop.h"
#include "planner/bar_menu.h"
#include "planner/help_screens.h"

namespace planner {

namespace {

struct StrategyLine {
  std::string_view Text;
  std::string_view Explanation;
  engine::Strategy Strategy;
};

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
  // Lines count from 1 and the table from 0. The fallback of 1 keeps the result usable as a line
  // number for any strategy value.
  for (int line = 1; line <= 3; ++line)
    if (kLines[line - 1].Strategy == strategy) return line;
  return 1;
}

}  // namespace

void ChooseStrategy(App& app) {
  tui::Screen& screen = app.screen();
  const config::ColourScheme& c = app.Colours;
  const engine::Strategy in_force = app.Plan.Strategy;

  std::size_t longest_text = 0;
  for (const auto& line : kLines) longest_text = std::max(longest_text, line.Text.size());
  const auto [left, right, bar_column, bar_cells] = CentredBarMenu(static_cast<int>(longest_text));
  const int row_of = kFirstRow - 1;

  tui::SavedWindow window;
  screen.OpenShadowWindow(window, tui::FrameStyle::kSingle, {left, kFirstRow, right, kFirstRow + 2},
                          {c.PrefBorder, c.PrefBackground, c.PrefBorder, c.PrefBackground}, "");
  for (int line = 1; line <= 3; ++line)
    screen.WriteAt(left, row_of + line, c.PrefForeground, c.PrefBackground, kLines[line - 1].Text);

  int current = std::clamp(app.StrategyHighlight, 1, 3);
  screen.PaintAttr(bar_column, row_of + current, c.PrefHighlightFg, c.PrefHighlightBg, bar_cells);
  ShowPrompt(app, kLines[current - 1].Explanation);

  const std::vector<tui::Rect> items =
      tui::ItemRows(bar_column, bar_column + bar_cells - 1, kFirstRow, 3);
  for (;;) {
    tui::ClickMap clicks;
    tui::AddBarItems(clicks, items, current - 1);
    const platform::Key key = app.console.WaitKey(false, clicks);
    if (key.ch == 13) {
      app.Plan.Strategy = kLines[current - 1].Strategy;
      app.StrategyHighlight = current;
      break;
    }
    if (key.ch == 27) {
      app.Plan.Strategy = in_force;
      app.StrategyHighlight = LineOf(in_force);
      break;
    }
    int target = current;
    if (key == platform::keys::kUp)
      target = current == 1 ? 3 : current - 1;
    else if (key == platform::keys::kDown)
      target = current == 3 ? 1 : current + 1;
    else if (key == platform::keys::kF1)
      ShowHelp(app.console, HelpId::kPayoffStrategy);
    if (target != current) {
      screen.PaintAttr(bar_column, row_of + current, c.PrefForeground, c.PrefBackground, bar_cells);
      screen.PaintAttr(bar_column, row_of + target, c.PrefHighlightFg, c.PrefHighlightBg,
                       bar_cells);
      current = target;
      ShowPrompt(app, kLines[current - 1].Explanation);
    }
  }
  screen.CloseWindow(window);
  ClearPromptLine(app);
}

}  // namespace planner
