// The payoff strategy picker and the line it opens on.
#include <gtest/gtest.h>

#include <string>

#include "engine/plan.h"
#include "planner/backdrop.h"
#include "planner/strategy_picker.h"
#include "tests/planner/planner_fixture.h"

namespace plannertest {
namespace {

// In the order of the picker's lines, so line n has its text at index n - 1.
constexpr const char* kExplanations[] = {
    "Extra money goes to debts with the highest APR",
    "Extra money goes to debts with the highest monthly finance charge",
    "Extra money goes to debts that can be eliminated the quickest",
};

class StrategyTest : public PlannerTest {
 protected:
  // The backdrop is painted with the colours in force, so the distinct ones are set before it is
  // drawn.
  void SetUp() override {
    planner::StartUp(app);
    UseDistinctColours();
    planner::DrawBackdrop(app, tui::FrameStyle::kDouble);
    // A longer text on the prompt line, as a caller may leave it.
    planner::ShowPrompt(app, std::string(70, '#'));
    // Taken last, with the long prompt in it, as the state the picker opens over.
    before = console.screen().buffer();
  }

  // Line n is on row 11 + n, rows 12..14. The bar fills columns 15..65, the whole width between
  // the frame's sides at 14 and 66; a resting line is checked over its 48 characters of text.
  void ExpectBarOn(int line) const {
    for (int n = 1; n <= 3; ++n) {
      if (n == line)
        EXPECT_TRUE(
            Shown().AttrRun(15, 11 + n, 51, MakeAttr(c().PrefHighlightFg, c().PrefHighlightBg)))
            << "line " << n;
      else
        EXPECT_TRUE(
            Shown().AttrRun(16, 11 + n, 48, MakeAttr(c().PrefForeground, c().PrefBackground)))
            << "line " << n;
    }
    // Each explanation is shorter than the 70 characters left by SetUp, so a picker that did not
    // blank the line first would fail here.
    EXPECT_EQ(PromptText(), kExplanations[line - 1]);
  }

  // The keys must end with Enter or Esc, as ChooseStrategy returns on one of these.
  void Pick(std::initializer_list<platform::Key> keys) {
    vc.Press(keys);
    planner::ChooseStrategy(app);
    EXPECT_TRUE(vc.ScriptDone());
  }

  platform::ScreenBuffer before;
};

TEST_F(StrategyTest, ShowsTheThreeStrategiesAndWrapsAtBothEnds) {
  vc.Then([&] {
      EXPECT_EQ(Shown().Text(16, 12, 48), "         Highest Annual Percentage Rate         ");
      EXPECT_EQ(Shown().Text(16, 13, 48), "         Highest Monthly Finance Charge         ");
      EXPECT_EQ(Shown().Text(16, 14, 48), "         Quick Elimination                      ");
      EXPECT_EQ(Shown().Char(14, 11), 0xDA);
      EXPECT_EQ(Shown().Char(66, 15), 0xD9);
      ExpectBarOn(1);
    })
      .Press(keys::kUp)
      .Then([&] { ExpectBarOn(3); })
      .Press(keys::kDown)
      .Then([&] { ExpectBarOn(1); })
      .Press({keys::kDown, keys::kRight, KeyForChar('3')})
      .Then([&] { ExpectBarOn(2); })
      .Press(keys::kF1)
      .Then([&] { EXPECT_GT(Shown().Find(4, " Help - Payoff Strategy"), 0) << vc.Dump(); })
      .Press(keys::kEsc)
      .Then([&] { ExpectBarOn(2); })
      .Press(keys::kEnter);
  planner::ChooseStrategy(app);
  EXPECT_EQ(app.Plan.Strategy, engine::Strategy::kHighestFinanceCharge);
  EXPECT_EQ(app.StrategyHighlight, 2);
  const auto& now = console.screen().buffer();
  // Row 24 is left out: the picker blanks the prompt line on leaving and does not bring the
  // caller's text back.
  for (int row = 3; row <= 23; ++row)
    for (int column = 1; column <= 80; ++column)
      ASSERT_EQ(now.at(column, row), before.at(column, row)) << column << "," << row;
  EXPECT_EQ(Live().Text(4, 24, 75), std::string(75, ' '));
}

TEST_F(StrategyTest, QuickEliminationStoresZeroAndTheNextOpeningHighlightsIt) {
  Pick({keys::kUp, keys::kEnter});
  EXPECT_EQ(app.Plan.Strategy, engine::Strategy::kQuickElimination);
  EXPECT_EQ(app.StrategyHighlight, 3);
  vc.Then([&] { ExpectBarOn(3); }).Press(keys::kEnter);
  planner::ChooseStrategy(app);
  EXPECT_EQ(app.Plan.Strategy, engine::Strategy::kQuickElimination);
}

// The highlight is kept apart from the strategy, so the two can disagree, and Esc brings the
// highlight back in line.
TEST_F(StrategyTest, EscFollowsTheStrategyInForceNotTheLastChoice) {
  Pick({keys::kUp, keys::kEnter});
  // A new plan puts the strategy back to the highest rate but leaves the highlight.
  engine::ResetPlan(app.Plan, vc.Today());
  EXPECT_EQ(app.StrategyHighlight, 3);
  vc.Then([&] { ExpectBarOn(3); }).Press(keys::kEsc);
  planner::ChooseStrategy(app);
  EXPECT_EQ(app.Plan.Strategy, engine::Strategy::kHighestRate);
  EXPECT_EQ(app.StrategyHighlight, 1);
  vc.Then([&] { ExpectBarOn(1); }).Press({keys::kDown, keys::kEsc});
  planner::ChooseStrategy(app);
  EXPECT_EQ(app.Plan.Strategy, engine::Strategy::kHighestRate);
  EXPECT_EQ(app.StrategyHighlight, 1);

  app.Plan.Strategy = engine::Strategy::kHighestFinanceCharge;
  Pick({keys::kEsc});
  EXPECT_EQ(app.StrategyHighlight, 2);
}

}  // namespace
}  // namespace plannertest
