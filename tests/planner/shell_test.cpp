// The planner's shell on the virtual console: start-up, the main screen, the main menu,
// the prompt line, the error box and the exit.
#include <gtest/gtest.h>

#include <string>

#include "planfiles/plan_file.h"
#include "planner/backdrop.h"
#include "planner/main_menu.h"
#include "planner/startup.h"
#include "tests/planner/planner_fixture.h"
#include "tests/reports/report_fixture.h"

namespace plannertest {
namespace {

using planner::App;

// The planner is started but no menu is running. A test queues its key presses and checks on vc
// first, then makes the one blocking call. The queued steps run in order while that call waits for
// keys, so a Then() sees the screen as it stands after the keys before it.
class ShellTest : public PlannerTest {
 protected:
  // The order matters: StartUp sets the colours itself, so the distinct ones would be lost if they
  // were put in before it.
  void SetUp() override {
    planner::StartUp(app);
    UseDistinctColours();
  }

  // The colours are worked out from the scheme at each call, so they follow whatever a test has
  // last put into app.config.
  int OptionsAttr() const { return MakeAttr(c().MenuOptions, c().MenuBackground); }
  int BarAttr() const { return MakeAttr(c().MenuHighlightFg, c().MenuHighlightBg); }
  int LetterAttr() const { return MakeAttr(c().MenuFirstLetter, c().MenuBackground); }

  // Item k's row shows the bar over columns 20..59, or its resting colours.
  void ExpectBarOn(int item) const {
    // Item k stands on row 7 + k, so item 1 is on row 8 and item 10 on row 17.
    for (int k = 1; k <= planner::kMainMenuItems; ++k) {
      const int row = 7 + k;
      if (k == item) {
        EXPECT_TRUE(Shown().AttrRun(20, row, 40, BarAttr())) << "item " << k << "\n" << vc.Dump();
      } else {
        // A label starts at column 21 with a blank, a bracket, the hot key, a bracket, a blank and
        // its first letter. The hot key at column 23 and the first letter at column 26 have the
        // letter colour.
        EXPECT_TRUE(Shown().AttrRun(21, row, 2, OptionsAttr())) << "item " << k;
        EXPECT_EQ(vc.Attr(23, row), LetterAttr()) << "item " << k;
        EXPECT_EQ(vc.Attr(26, row), LetterAttr()) << "item " << k;
        // The label's first six characters fill columns 21..26, so the rest starts at 27. " [Q]
        // Quit Program" has 17 characters, which leaves 11 to check, in columns 27..37.
        const int label = static_cast<int>(planner::MainMenuEntries()[k - 1].Label.size());
        EXPECT_TRUE(Shown().AttrRun(27, row, label - 6, OptionsAttr())) << "item " << k;
      }
    }
    // The prompt line has to follow the bar, so a bar that moves without its description fails
    // here too.
    EXPECT_EQ(PromptText(), planner::MainMenuEntries()[item - 1].Description);
  }

  // Runs the menu until the queued keys quit it, so the script must be complete and end on Quit
  // with Enter. A backdrop is drawn on every call; a test that calls this repeatedly has to close
  // the earlier one.
  void RunMenu() {
    planner::DrawBackdrop(app, tui::FrameStyle::kDouble);
    planner::RunMainMenu(app);
    EXPECT_TRUE(vc.ScriptDone());
    // The checks that read vc see the last presented screen, so the state after the menu has
    // closed is presented here for them.
    console.screen().Present();
  }
};

// Nothing has been presented yet at this point, so the checks read the screen in memory through
// Live().
TEST_F(ShellTest, BackdropDrawsTheDoubleFrameTitleBarAndTitleBlock) {
  planner::DrawBackdrop(app, tui::FrameStyle::kDouble);
  const ScreenView view = Live();
  const int frame = MakeAttr(c().BackdropBorder, c().BackdropBackground);
  const int title = MakeAttr(c().BackdropTitle, c().BackdropBackground);
  struct Expected {
    int column, row;
    std::uint8_t ch;
  };
  // The outer frame spans columns 2..79 and rows 1..25, with cross lines on rows 3 and 23. The
  // dividers at columns 20 and 61 run through row 2 alone and join the lines above and below it.
  // Ends, joins and a sample of each stretch are checked.
  for (const Expected& e : std::initializer_list<Expected>{
           {2, 1, 0xC9},   {3, 1, 0xCD},  {20, 1, 0xCB},  {40, 1, 0xCD}, {61, 1, 0xCB},
           {78, 1, 0xCD},  {79, 1, 0xBB}, {2, 2, 0xBA},   {20, 2, 0xBA}, {61, 2, 0xBA},
           {79, 2, 0xBA},  {2, 3, 0xCC},  {10, 3, 0xCD},  {20, 3, 0xCA}, {61, 3, 0xCA},
           {79, 3, 0xB9},  {2, 4, 0xBA},  {79, 22, 0xBA}, {2, 23, 0xCC}, {40, 23, 0xCD},
           {79, 23, 0xB9}, {2, 24, 0xBA}, {79, 24, 0xBA}, {2, 25, 0xC8}, {40, 25, 0xCD},
           {79, 25, 0xBC}}) {
    EXPECT_EQ(view.Char(e.column, e.row), e.ch) << e.column << "," << e.row;
    EXPECT_EQ(view.Attr(e.column, e.row), frame) << e.column << "," << e.row;
  }
  // Outside the frame and inside it: blanks in the backdrop colour.
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(view.Char(1, row), ' ');
    EXPECT_EQ(view.Char(80, row), ' ');
    // The background is the upper half of the attribute. A blank shows no foreground, so that half
    // is left unchecked.
    EXPECT_EQ(view.Attr(80, row) >> 4, c().BackdropBackground);
  }
  EXPECT_EQ(view.Char(3, 10), ' ');
  EXPECT_EQ(view.Char(78, 24), ' ');

  EXPECT_EQ(view.Text(4, 2, 5), "File:");
  EXPECT_EQ(view.Text(63, 2, 5), "Time:");
  EXPECT_EQ(view.Attr(4, 2), title);
  EXPECT_EQ(view.Attr(63, 2), title);
  // Find gives the column of the text, or 0 when the row does not hold it, so the lower bounds
  // here and below also fail on a missing text.
  const int title_column = view.Find(2, std::string(planner::kProgramTitle));
  EXPECT_GT(title_column, 20);
  // The sum is the column just after the title, which must still lie left of the divider at column
  // 61.
  EXPECT_LT(title_column + static_cast<int>(planner::kProgramTitle.size()), 61);
  EXPECT_EQ(view.Attr(title_column, 2), title);
  EXPECT_GT(view.Find(4, std::string(planner::kTitleBlockLine1)), 3);
  EXPECT_GT(view.Find(5, std::string(planner::kTitleBlockLine2)), 3);
  // The text has 28 characters, so column 27 centres it: it ends at column 54, with 26 columns
  // free on either side.
  EXPECT_EQ(view.Find(21, " Press <F1> For Online Help "), 27);
  EXPECT_EQ(view.Attr(27, 21), title);
}

// The name field is columns 11..19, up to the divider at column 20. ShowFileName changes the
// plan's own copy of the name to upper case as well as the screen.
TEST_F(ShellTest, FileNameIsUpperCasedAndAShorterNameBlanksTheLongerOne) {
  planner::DrawBackdrop(app, tui::FrameStyle::kDouble);
  app.Plan.FileName = "longname";
  planner::ShowFileName(app);
  EXPECT_EQ(app.Plan.FileName, "LONGNAME");
  EXPECT_EQ(Live().Text(11, 2, 8), "LONGNAME");
  app.Plan.FileName = "ab";
  planner::ShowFileName(app);
  EXPECT_EQ(Live().Text(11, 2, 9), "AB       ");
  EXPECT_EQ(Live().Attr(11, 2), MakeAttr(c().BackdropTitle, c().BackdropBackground));
  // A name too long for the field stops short of the divider.
  app.Plan.FileName = "much_too_long";
  // Of the 13 characters the first 8 are shown, in columns 11..18. Column 19 stays blank and the
  // divider keeps its character.
  planner::ShowFileName(app);
  EXPECT_EQ(Live().Text(11, 2, 9), "MUCH_TOO ");
  EXPECT_EQ(Live().Char(20, 2), 0xBA);
}

TEST_F(ShellTest, ClearPromptLineBlanksBetweenTheFrameCharacters) {
  planner::DrawBackdrop(app, tui::FrameStyle::kDouble);
  auto& screen = console.screen();
  // Visible text in other colours fills the line first, so that both the characters and the
  // attributes must change for the test to pass.
  screen.WriteAt(3, 24, 14, 4, std::string(76, 'x'));
  planner::ClearPromptLine(app);
  const ScreenView view = Live();
  EXPECT_EQ(view.Text(4, 24, 75), std::string(75, ' '));
  // Foreground and background are the same colour on a cleared line.
  EXPECT_TRUE(view.AttrRun(4, 24, 75, MakeAttr(c().BackdropBackground, c().BackdropBackground)));
  EXPECT_EQ(view.Char(2, 24), 0xBA);
  EXPECT_EQ(view.Char(79, 24), 0xBA);
}

// The box waits inside ShowErrorBox, so its look, its sounds and its refusal of other keys are
// checked from the script, and the restored screen after the return.
TEST_F(ShellTest, ErrorBoxBeepsThreeTimesAndClosesOnlyOnEsc) {
  planner::DrawBackdrop(app, tui::FrameStyle::kDouble);
  const platform::ScreenBuffer before = console.screen().buffer();
  const std::string message = " Bad value     Press <Esc> ";  // 27 characters: columns 27..53
  // Used twice, before and after the ignored keys. The frame corners at columns 25 and 55 leave
  // one free column on each side of the 27 characters.
  auto box_shown = [&] {
    EXPECT_EQ(vc.Text(27, 5, 27), message);
    EXPECT_TRUE(Shown().AttrRun(27, 5, 27, MakeAttr(14, 4)));
    EXPECT_EQ(vc.Char(25, 4), 0xDA);
    EXPECT_EQ(vc.Char(55, 6), 0xD9);
    EXPECT_EQ(vc.Attr(25, 4), MakeAttr(15, 4));
    EXPECT_EQ(vc.screen().cursor_shape, platform::CursorShape::kHidden);
  };
  vc.Then([&] {
      box_shown();
      // Each tone of 777 is followed by a silence, recorded as frequency 0. All six entries must
      // be there before the first key is taken, so the box does not wait for input until the beeps
      // are done.
      const std::vector<testsupport::VirtualConsole::Sound> beeps = {
          {777, 50}, {0, 25}, {777, 50}, {0, 25}, {777, 50}, {0, 25}};
      EXPECT_EQ(vc.sounds(), beeps);
    })
      .Press({keys::kEnter, KeyForChar('a'), KeyForChar('Q'), keys::kF1, keys::kF10, keys::kDown})
      .Then(box_shown)
      .Press(keys::kEsc);
  planner::ShowErrorBox(app, message);
  EXPECT_TRUE(vc.ScriptDone());
  // Tones() leaves the silences out, so three remain of the six sounds. It also shows that the
  // ignored keys added no beep.
  EXPECT_EQ(vc.Tones().size(), 3u);
  const auto& now = console.screen().buffer();
  // Row 2 is left out because its clock may have moved on while the box was open.
  for (int row = 3; row <= 24; ++row)
    for (int column = 1; column <= 80; ++column)
      ASSERT_EQ(now.at(column, row), before.at(column, row)) << column << "," << row;
}

// The bar goes from item 1 up to 10, down to 1 again, three down to 4 and one up to 3. The closing
// q and Enter let RunMenu return.
TEST_F(ShellTest, UpAndDownWrapAroundTheMenu) {
  vc.Then([&] { ExpectBarOn(1); })
      .Press(keys::kUp)
      .Then([&] { ExpectBarOn(10); })
      .Press(keys::kDown)
      .Then([&] { ExpectBarOn(1); })
      .Press(keys::kDown, 3)
      .Then([&] { ExpectBarOn(4); })
      .Press(keys::kUp)
      .Then([&] { ExpectBarOn(3); })
      .Press({KeyForChar('q'), keys::kEnter});
  RunMenu();
}

// Had Q or Esc quit by itself, RunMainMenu would return early and leave steps in the script, which
// RunMenu reports. Up takes the bar from 10 to 9, so the second Esc has to move it again.
TEST_F(ShellTest, QAndEscOnlyMoveTheBarToQuitAndEnterThenQuits) {
  app.MainMenuItem = 3;
  vc.Then([&] { ExpectBarOn(3); })
      .Press(KeyForChar('Q'))
      .Then([&] {
        ExpectBarOn(10);
        EXPECT_EQ(vc.Text(21, 17, 17), " [Q] Quit Program");
      })
      .Press({KeyForChar('q'), keys::kEsc, KeyForChar('Q')})
      .Then([&] { ExpectBarOn(10); })
      .Press(keys::kUp)
      .Press(keys::kEsc)
      .Then([&] { ExpectBarOn(10); })
      .Press(keys::kEnter);
  RunMenu();
  // The menu window is gone and the prompt line blank; the backdrop shows again.
  EXPECT_EQ(console.screen().buffer().at(21, 12).ch, ' ');
  // PromptText reads the presented screen and Live() the one in memory; both must have lost the
  // last description.
  EXPECT_EQ(PromptText(), "");
  EXPECT_EQ(Live().Text(4, 24, 75), std::string(75, ' '));
}

// The bar starts on item 2, away from the first and last item, so a key that moved it or ran the
// plan picker would show.
TEST_F(ShellTest, KeysThatNameNoItemAreIgnored) {
  app.MainMenuItem = 2;
  vc.Press({KeyForChar('x'), KeyForChar('0'), KeyForChar('Z'), keys::kF5, keys::kRight, keys::kPgDn,
            keys::kTab})
      .Then([&] {
        ExpectBarOn(2);
        EXPECT_EQ(app.Plan.PlanKind, engine::PlanKind::kImmediate);
        // No item's window opened over the menu.
        EXPECT_EQ(vc.Text(21, 11, 23), " [4] Enter Creditor Inf");
      })
      .Press({keys::kEsc, keys::kEnter});
  RunMenu();
}

// Digits and letters of either case lead to the same item, as '4' and 'e' do. Each case starts
// from item 1, so the bar has to move.
TEST_F(ShellTest, AHotKeyMovesTheBarFirstAndTheBarStaysOnTheItemAfterwards) {
  struct Case {
    char key;
    int item;
    bool opens_a_box;  // closed again with Esc
  };
  for (const Case& k :
       {Case{'4', 4, true}, Case{'e', 4, true}, Case{'V', 5, true}, Case{'p', 7, true},
        Case{'8', 8, true}, Case{'f', 8, true}, Case{'W', 9, true}, Case{'9', 9, true}}) {
    SCOPED_TRACE(std::string("key ") + k.key);
    app.MainMenuItem = 1;
    platform::ScreenBuffer menu;
    // The menu is copied before the hot key is pressed; a screen that differs afterwards shows
    // that something opened. Esc then closes it, and the bar must be on the new item.
    vc.Then([&] { menu = vc.screen(); }).Press(KeyForChar(k.key));
    if (k.opens_a_box) vc.Then([&] { EXPECT_NE(vc.screen(), menu); }).Press(keys::kEsc);
    vc.Then([&] {
        ExpectBarOn(k.item);
        EXPECT_EQ(app.MainMenuItem, k.item);
      }).Press({keys::kEsc, keys::kEnter});
    RunMenu();
    // RunMenu opens a backdrop for each case, so this one is closed before the next is drawn over
    // it.
    console.screen().CloseWindow(app.backdrop);
  }
}

TEST_F(ShellTest, AHotKeyRunsItsScreenOverTheMenu) {
  app.Plan.StartMonth = 3;
  vc.Press(KeyForChar('c'))
      .Then([&] {
        // The start-month grid is open, the bar already on item 1 beneath it.
        EXPECT_EQ(vc.Text(18, 11, 12), " January    ");
        // The grid covers part of row 11, where ExpectBarOn would look for item 4, so the bar is
        // checked directly on row 8.
        EXPECT_TRUE(Shown().AttrRun(20, 8, 40, BarAttr()));
        EXPECT_EQ(vc.Text(21, 17, 17), " [Q] Quit Program");
      })
      .Press({keys::kRight, keys::kEnter})
      .Then([&] {
        // Right moves the grid from month 3 to 4 and Enter stores it. The label on row 11 shows
        // again once the grid has closed.
        EXPECT_EQ(app.Plan.StartMonth, 4);
        ExpectBarOn(1);
        EXPECT_EQ(vc.Text(21, 11, 23), " [4] Enter Creditor Inf");
      })
      .Press(KeyForChar('2'))
      .Then([&] { EXPECT_EQ(vc.Text(47, 11, 8), " Plan 1 "); })
      .Press({keys::kRight, keys::kEnter})
      .Then([&] {
        EXPECT_EQ(app.Plan.PlanKind, engine::PlanKind::kDeferred);
        ExpectBarOn(2);
      })
      .Press({KeyForChar('T'), keys::kDown, keys::kEnter})
      .Then([&] {
        EXPECT_EQ(app.Plan.Strategy, engine::Strategy::kHighestFinanceCharge);
        ExpectBarOn(6);
      })
      .Press({keys::kEsc, keys::kEnter});
  RunMenu();
}

TEST_F(ShellTest, F1ShowsTheOverviewHelpAndTheMenuStays) {
  app.MainMenuItem = 5;
  platform::ScreenBuffer before;
  vc.Then([&] { before = vc.screen(); })
      .Press(keys::kF1)
      .Then([&] { EXPECT_EQ(Shown().Find(4, " Help - Tulmo Overview "), 29) << vc.Dump(); })
      .Press(keys::kEsc)
      .Then([&] {
        ExpectBarOn(5);
        // An ASSERT inside the lambda leaves just the lambda; the script and the menu go on.
        for (int row = 3; row <= 24; ++row) ASSERT_EQ(vc.Row(row), ScreenView(before).Row(row));
      })
      .Press({keys::kEsc, keys::kEnter});
  RunMenu();
}

// SetUp has left the distinct colours in the configuration, so the factory colours can be there
// only if StartUp replaced them. The second call runs with the same configuration file, and the
// monochrome screen decides the scheme.
TEST_F(ShellTest, StartUpSetsFactoryColoursOrTheMonochromeScheme) {
  config::ColourScheme factory;
  config::SetFactoryColours(factory);
  config::ColourScheme monochrome;
  config::SetMonochromeColours(monochrome);

  planner::StartUp(app);
  EXPECT_EQ(app.config.Colours, factory);
  EXPECT_EQ(app.config.ActivePrinter, printer::FactoryPrinter());

  vc.SetMonochrome(true);
  planner::StartUp(app);
  EXPECT_EQ(app.config.Colours, monochrome);
}

// Has no SetUp of its own, so that a test can set the clock before StartUp and sees the colours
// StartUp chose.
class PlannerRunTest : public PlannerTest {};

TEST_F(PlannerRunTest, RunsFromTheMainScreenToAClearedScreen) {
  vc.SetDate(2026, 12, 20);
  vc.SetTime(10, 0, 0);
  planner::StartUp(app);
  const int bar = MakeAttr(c().MenuHighlightFg, c().MenuHighlightBg);
  vc.Then([&] {
      // Question marks stand in the title while the plan has no file name.
      EXPECT_EQ(vc.Text(11, 2, 8), "????????");
      EXPECT_EQ(vc.Text(70, 2, 8), "10:00:00");
      EXPECT_EQ(Shown().Find(7, " Main Menu "), 34) << vc.Dump();
      // The menu frame runs from row 7 to row 18, around the ten items on rows 8..17.
      EXPECT_EQ(vc.Char(19, 7), 0xDA);
      EXPECT_EQ(vc.Char(60, 18), 0xD9);
      for (int item = 1; item <= 10; ++item)
        EXPECT_EQ(
            vc.Text(21, 7 + item, 37).substr(0, planner::MainMenuEntries()[item - 1].Label.size()),
            planner::MainMenuEntries()[item - 1].Label);
      EXPECT_TRUE(Shown().AttrRun(20, 8, 40, bar));
      EXPECT_EQ(PromptText(), "The month when you put debt liquidation plan into action");
      EXPECT_EQ(vc.screen().cursor_shape, platform::CursorShape::kHidden);
    })
      .Idle(2500)
      .Then([&] { EXPECT_EQ(vc.Text(70, 2, 8), "10:00:02"); })
      .Press({KeyForChar('Q'), keys::kEnter});
  planner::RunPlanner(app);
  EXPECT_TRUE(vc.ScriptDone());
  // The plan was emptied: the start month is the month after the clock's.
  EXPECT_EQ(app.Plan.StartMonth, 1);
  // The clock was set to December, so the month after it wraps from 12 to 1. The whole screen is
  // then checked, as nothing of the planner may remain on exit.
  const auto& screen = vc.screen();
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column)
      ASSERT_EQ(screen.at(column, row), (platform::Cell{' ', 0x07})) << column << "," << row;
  EXPECT_EQ(screen.cursor_shape, platform::CursorShape::kNormal);
  EXPECT_EQ(screen.cursor_column, 1);
  EXPECT_EQ(screen.cursor_row, 1);
}

// A plan file named on the command line is loaded as the file picker's Load does: the title
// shows its name; one that does not load gets Load's message over the main screen and leaves
// the plan empty and unnamed.
TEST_F(PlannerRunTest, StartsWithThePlanFileNamedOnTheCommandLine) {
  engine::Plan stored =
      reportstest::MakePlan(4, 120, {{"Visa", 18.5, 3200, 60}, {"Car", 7, 9000, 250}});
  const planfiles::PlanFileRecord record = planfiles::MakePlanFileRecord(stored);
  // Kept apart from the fixture's files, so a plan that loads must have come through the store
  // handed to RunPlanner.
  testsupport::MemoryFileStore elsewhere;  // the plan's own directory
  elsewhere.Put("home.tdf", std::string(reinterpret_cast<const char*>(record.Bytes.data()),
                                        record.Bytes.size()));
  // The file has the exact size of a plan record, so it must be refused for its contents.
  elsewhere.Put("NOTES.TXT", std::string(planfiles::kPlanRecordSize, 'x'));
  const struct {
    const char* name;
    const char* title;
    const char* message;  // "" when it loads
    int creditors;
  } cases[] = {
      {"home.tdf", "HOME    ", "", 2},
      {"NOTES.TXT", "????????",
       " Not a TULMO data file.  Press any key to continue... <Esc> to quit ", 0},
      {"GONE.TDF", "????????", " Error During Read  Press any key to continue... <Esc> to quit ",
       0},
  };
  // The loop variable hides the fixture's c(), so the colour scheme is not reachable by that name
  // in here.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one app; without this the plan loaded by the first would still be there when
    // the next two expect no creditors.
    app.Plan = engine::Plan{};
    planner::StartUp(app);
    const std::string message = c.message;
    if (!message.empty()) {
      vc.Then([&] {
          // The message is centred on row 5: its start is column 40 less half its length, rounded
          // down.
          EXPECT_EQ(vc.Text(40 - static_cast<int>(message.size()) / 2, 5,
                            static_cast<int>(message.size())),
                    message)
              << vc.Dump();
          // A result of 0 means not found: the menu opens after the message has been answered. The
          // space bar continues, whereas Esc is offered for quitting.
          EXPECT_EQ(Shown().Find(7, " Main Menu "), 0);  // over the main screen alone
        }).Press(KeyForChar(' '));
    }
    vc.Then([&] {
        EXPECT_EQ(vc.Text(11, 2, 8), c.title);
        EXPECT_EQ(Shown().Find(7, " Main Menu "), 34) << vc.Dump();
        EXPECT_EQ(app.Plan.CreditorCount, c.creditors);
        if (c.creditors > 0) {
          EXPECT_EQ(app.Plan.StartMonth, 4);
          EXPECT_EQ(app.Plan.PledgeMoney, 120);
          EXPECT_EQ(app.Plan.Creditors[1].Name, stored.Creditors[1].Name);
          EXPECT_EQ(app.Plan.Creditors[1].Balance, 9000);
        }
      }).Press({KeyForChar('Q'), keys::kEnter});
    // The store and the name travel together, since the plan may lie elsewhere than the
    // configuration file.
    planner::RunPlanner(app, {&elsewhere, c.name});
    EXPECT_TRUE(vc.ScriptDone());
  }
  // Loading, failing to load and quitting must not try to write to either store.
  EXPECT_EQ(elsewhere.writes_attempted + files.writes_attempted, 0);
}

}  // namespace
}  // namespace plannertest
