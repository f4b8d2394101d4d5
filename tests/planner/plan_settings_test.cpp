// The start-month grid, the plan picker and the pledge money box on the virtual console.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "planner/backdrop.h"
#include "planner/plan_settings.h"
#include "tests/planner/planner_fixture.h"

namespace plannertest {
namespace {

// Each test queues its keys and checks on vc first and then calls the planner function, which
// works through them while its window is open. Checks after the call see what was stored.
class PlanSettingsTest : public PlannerTest {
 protected:
  void SetUp() override {
    // StartUp sets the colours itself, so the distinct ones have to come after it, and before
    // DrawBackdrop, so that the backdrop is painted with them.
    planner::StartUp(app);
    UseDistinctColours();
    planner::DrawBackdrop(app, tui::FrameStyle::kDouble);
    before = console.screen().buffer();
  }

  // The window is gone and the prompt line blank again.
  void ExpectClosed() {
    EXPECT_TRUE(vc.ScriptDone());
    const auto& now = console.screen().buffer();
    // Rows 1 and 2 are left out because the title bar holds a running clock; row 24 is the prompt
    // line, checked on its own below.
    for (int row = 3; row <= 23; ++row)
      for (int column = 1; column <= 80; ++column)
        ASSERT_EQ(now.at(column, row), before.at(column, row)) << column << "," << row;
    EXPECT_EQ(Live().Text(4, 24, 75), std::string(75, ' '));
  }

  int PrefAttr() const { return MakeAttr(c().PrefForeground, c().PrefBackground); }
  int PrefBar() const { return MakeAttr(c().PrefHighlightFg, c().PrefHighlightBg); }

  // The one month painted in the highlight colours, 0 when none or several are.
  int HighlightedMonth() const {
    int found = 0;
    for (int month = 1; month <= 12; ++month) {
      // Four months to a row, each 11 columns wide: month 7 gives column 18 + 2 * 11 = 40 and row
      // 11 + 1 = 12.
      const int column = 18 + (month - 1) % 4 * 11, row = 11 + (month - 1) / 4;
      if (Shown().AttrRun(column, row, 11, PrefBar())) {
        if (found != 0) return 0;
        found = month;
      } else {
        // The grid's text ends two cells short of the last month's cell.
        EXPECT_TRUE(Shown().AttrRun(column, row, std::min(11, 60 - column), PrefAttr()))
            << "month " << month;
      }
    }
    return found;
  }

  platform::ScreenBuffer before;
};

TEST_F(PlanSettingsTest, StartMonthGridShowsTheStoredMonthAndItsPrompt) {
  app.Plan.StartMonth = 7;
  vc.Then([&] {
      EXPECT_EQ(Shown().Text(18, 11, 42), " January    February   March      April   ");
      EXPECT_EQ(Shown().Text(18, 12, 42), " May        June       July       August  ");
      EXPECT_EQ(Shown().Text(18, 13, 42), " September  October    November   December");
      EXPECT_EQ(Shown().Char(16, 10), 0xDA);
      EXPECT_EQ(Shown().Char(63, 14), 0xD9);
      EXPECT_EQ(HighlightedMonth(), 7);
      EXPECT_EQ(PromptText(), "Use arrow keys   <Enter> Accept   <Esc> No Change    <F2> Previous");
      EXPECT_EQ(Shown().Attr(Shown().Find(24, "Use arrow"), 24), PromptAttr());
    }).Press(keys::kEsc);
  planner::ChooseStartMonth(app);
  EXPECT_EQ(app.Plan.StartMonth, 7);
  ExpectClosed();
}

// Left and right step by 1, up and down by 4, both around the 12 months: 10 down is 14, which
// wraps to 2, and 4 up is 0, which wraps to 12. F3 and a letter leave the highlight alone.
TEST_F(PlanSettingsTest, StartMonthMovesWrapAlongRowsAndWithinColumns) {
  struct Case {
    int from;
    platform::Key key;
    int to;
  };
  for (const Case& k :
       {Case{12, keys::kRight, 1}, Case{1, keys::kLeft, 12}, Case{4, keys::kRight, 5},
        Case{5, keys::kLeft, 4}, Case{3, keys::kUp, 11}, Case{7, keys::kUp, 3},
        Case{10, keys::kDown, 2}, Case{6, keys::kDown, 10}, Case{8, keys::kDown, 12},
        Case{9, keys::kDown, 1}, Case{4, keys::kUp, 12}, Case{5, keys::kUp, 1},
        Case{9, keys::kF3, 9}, Case{9, KeyForChar('x'), 9}}) {
    SCOPED_TRACE("from " + std::to_string(k.from) + " to " + std::to_string(k.to));
    app.Plan.StartMonth = static_cast<std::uint8_t>(k.from);
    vc.Press(k.key).Then([&] { EXPECT_EQ(HighlightedMonth(), k.to); }).Press(keys::kEnter);
    planner::ChooseStartMonth(app);
    EXPECT_EQ(app.Plan.StartMonth, k.to);
    ExpectClosed();
  }
}

TEST_F(PlanSettingsTest, StartMonthF2GoesBackToTheOpeningMonthAndEscKeepsIt) {
  app.Plan.StartMonth = 5;
  // From 5, right gives 6 and down 10; F2 returns to 5; two lefts give 3. Esc then drops the 3, so
  // the plan keeps 5.
  vc.Press({keys::kRight, keys::kDown})
      .Then([&] { EXPECT_EQ(HighlightedMonth(), 10); })
      .Press(keys::kF2)
      .Then([&] { EXPECT_EQ(HighlightedMonth(), 5); })
      .Press({keys::kLeft, keys::kLeft})
      .Then([&] { EXPECT_EQ(HighlightedMonth(), 3); })
      .Press(keys::kEsc);
  planner::ChooseStartMonth(app);
  EXPECT_EQ(app.Plan.StartMonth, 5);
  ExpectClosed();
}

TEST_F(PlanSettingsTest, StartMonthOutOfRangeOpensOnJanuary) {
  app.Plan.StartMonth = 0;
  vc.Then([&] { EXPECT_EQ(HighlightedMonth(), 1); }).Press(keys::kEsc);
  planner::ChooseStartMonth(app);
  // January is only where the highlight starts: Esc does not write it over the stored 0.
  EXPECT_EQ(app.Plan.StartMonth, 0);
  app.Plan.StartMonth = 200;
  // From January, up is 1 - 4 = -3, which wraps to 9, so the stored 9 also shows that 200 opened
  // on January.
  vc.Press({keys::kUp, keys::kEnter});
  planner::ChooseStartMonth(app);
  EXPECT_EQ(app.Plan.StartMonth, 9);
}

TEST_F(PlanSettingsTest, StartMonthF1ShowsItsHelpAndKeepsTheHighlight) {
  app.Plan.StartMonth = 2;
  // The first Esc closes only the help window; the grid beneath still waits, with month 3
  // highlighted, until Enter.
  vc.Press({keys::kRight, keys::kF1})
      .Then([&] { EXPECT_GT(Shown().Find(4, " Help - Start Month "), 0) << vc.Dump(); })
      .Press(keys::kEsc)
      .Then([&] { EXPECT_EQ(HighlightedMonth(), 3); })
      .Press(keys::kEnter);
  planner::ChooseStartMonth(app);
  EXPECT_EQ(app.Plan.StartMonth, 3);
}

TEST_F(PlanSettingsTest, PlanPickerSwitchesWithArrowsAndDigits) {
  // Checks the whole picker for plan 1 or 2. Both descriptions are padded to 33 characters, so
  // text left over from the other plan would show.
  auto shows = [&](int plan) {
    const bool first = plan == 1;
    EXPECT_EQ(Shown().Text(10, 11, 33),
              first ? "Pledge Money Used Immediately    " : "Pledge Money Deferred By 1 Month ");
    EXPECT_EQ(Shown().Text(47, 11, 8), " Plan 1 ");
    EXPECT_EQ(Shown().Text(58, 11, 8), " Plan 2 ");
    EXPECT_TRUE(Shown().AttrRun(47, 11, 8, first ? PrefBar() : PrefAttr()));
    EXPECT_TRUE(Shown().AttrRun(58, 11, 8, first ? PrefAttr() : PrefBar()));
    EXPECT_TRUE(Shown().AttrRun(10, 11, 33, PrefAttr()));
  };
  app.Plan.PlanKind = engine::PlanKind::kImmediate;
  // With two choices, left and right both switch to the other one. A digit picks its plan directly
  // and changes nothing when that plan is already shown; up and 3 are ignored.
  vc.Then([&] {
      shows(1);
      EXPECT_EQ(PromptText(),
                "Use Arrow Keys or Press 1 or 2     <Enter> Accept    <Esc> No Change");
    })
      .Press(KeyForChar('1'))
      .Then([&] { shows(1); })
      .Press(keys::kLeft)
      .Then([&] { shows(2); })
      .Press(keys::kLeft)
      .Then([&] { shows(1); })
      .Press(keys::kRight)
      .Then([&] { shows(2); })
      .Press({KeyForChar('2'), keys::kUp, KeyForChar('3')})
      .Then([&] { shows(2); })
      .Press(KeyForChar('1'))
      .Then([&] { shows(1); })
      .Press(KeyForChar('2'))
      .Press(keys::kEnter);
  planner::ChoosePlanKind(app);
  EXPECT_EQ(app.Plan.PlanKind, engine::PlanKind::kDeferred);
  ExpectClosed();

  // The picker opens on the plan stored by the first call; right moves to plan 1, and Esc discards
  // that.
  vc.Then([&] { shows(2); }).Press({keys::kRight, keys::kEsc});
  planner::ChoosePlanKind(app);
  EXPECT_EQ(app.Plan.PlanKind, engine::PlanKind::kDeferred);
  ExpectClosed();
}

class PledgeTest : public PlanSettingsTest {
 protected:
  // Empties the field and types the amount.
  void Enter(std::string_view amount) { vc.Press(keys::kF6).Type(amount).Press(keys::kEnter); }
  // The full width of the field, trailing blanks included, so digits left behind by a longer
  // amount would show.
  std::string Field() const { return Shown().Text(45, 12, 12); }
};

TEST_F(PledgeTest, ShowsTheBoxAndStoresAnAcceptedAmount) {
  app.Plan.PledgeMoney = 12.5;
  // Queued before Enter() adds its keys, so the check sees the stored amount before F6 empties the
  // field.
  vc.Then([&] {
    EXPECT_EQ(Shown().Text(18, 12, 27), " Enter Pledge Money....... ");
    EXPECT_TRUE(Shown().AttrRun(18, 12, 27, MakeAttr(c().DialogForeground, c().DialogBackground)));
    EXPECT_EQ(Field(), "12.5        ");
    EXPECT_TRUE(
        Shown().AttrRun(45, 12, 12, MakeAttr(c().DialogHighlightFg, c().DialogHighlightBg)));
    EXPECT_EQ(Shown().Char(16, 11), 0xDA);
    EXPECT_EQ(Shown().Attr(16, 11), MakeAttr(c().DialogBorder, c().DialogBackground));
    EXPECT_EQ(PromptText(), "Input a number    <Enter> Accept   <Esc> No Change    <F2> Whoops");
    EXPECT_EQ(vc.screen().cursor_shape, platform::CursorShape::kNormal);
  });
  Enter("150.75");
  planner::InputPledgeMoney(app);
  EXPECT_DOUBLE_EQ(app.Plan.PledgeMoney, 150.75);
  EXPECT_EQ(console.screen().buffer().cursor_shape, platform::CursorShape::kHidden);
  ExpectClosed();
}

TEST_F(PledgeTest, LimitsAreInclusive) {
  for (const char* amount : {"99999.99", "0"}) {
    SCOPED_TRACE(amount);
    app.Plan.PledgeMoney = 7;
    Enter(amount);
    planner::InputPledgeMoney(app);
    EXPECT_DOUBLE_EQ(app.Plan.PledgeMoney, amount[0] == '0' ? 0.0 : 99999.99);
    EXPECT_TRUE(vc.Tones().empty());
    ExpectClosed();
  }
}

TEST_F(PledgeTest, OutOfRangeAmountsAreRejectedAndEditedAgainFromTheStoredValue) {
  struct Case {
    const char* amount;
    std::string_view message;
  };
  for (const Case& k : {Case{"-.01", planner::kPledgeNegativeMessage},
                        Case{"100000", planner::kPledgeTooLargeMessage}}) {
    SCOPED_TRACE(k.amount);
    app.Plan.PledgeMoney = 25;
    // The sounds of the previous pass would otherwise be counted with the three tones expected
    // here.
    vc.ClearSounds();
    // The message is centred on column 40: one of 27 characters would start at 40 - 13 = 27.
    const int left = 40 - static_cast<int>(k.message.size()) / 2;
    Enter(k.amount);
    // Enter does not close the error box, Esc does; the second Esc, queued at the end, then leaves
    // the pledge box itself.
    vc.Then([&] {
        EXPECT_EQ(Shown().Text(left, 5, static_cast<int>(k.message.size())), k.message);
        EXPECT_EQ(vc.Tones().size(), 3u);
        EXPECT_EQ(vc.Tones()[0], (testsupport::VirtualConsole::Sound{777, 50}));
      })
        .Press({keys::kEnter, keys::kEsc})
        .Then([&] {
          // Back in the field, which starts again from the stored amount.
          EXPECT_EQ(Field(), "25          ");
          EXPECT_EQ(Shown().Char(left, 5), before.at(left, 5).ch);
        })
        .Press(keys::kEsc);
    planner::InputPledgeMoney(app);
    EXPECT_DOUBLE_EQ(app.Plan.PledgeMoney, 25);
    ExpectClosed();
  }
}

TEST_F(PledgeTest, EscAndF7LeaveTheStoredAmount) {
  for (platform::Key key : {keys::kEsc, keys::kF7}) {
    app.Plan.PledgeMoney = 40;
    // -5 would be refused on Enter; leaving with Esc or F7 skips the range check, as the missing
    // tones show.
    vc.Press(keys::kF6).Type("-5").Press(key);
    planner::InputPledgeMoney(app);
    EXPECT_DOUBLE_EQ(app.Plan.PledgeMoney, 40);
    EXPECT_TRUE(vc.Tones().empty());
    ExpectClosed();
  }
}

}  // namespace
}  // namespace plannertest
