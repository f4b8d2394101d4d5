// The help viewer on the virtual console: window, lines, highlights, paging and closing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "planner/help_screens.h"
#include "platform/keys.h"
#include "tests/support/virtual_console.h"
#include "tui/console.h"
#include "tui/help.h"

namespace {

namespace keys = platform::keys;
using planner::HelpId;
using platform::KeyForChar;

using testsupport::MakeAttr;

// One VirtualConsole plays all four devices of the console. A test queues keys and Then checks
// first and only then calls ShowHelp, which works through that queue, so each check sees the
// screen while help is still open. Checks placed after ShowHelp returns see what closing left
// behind.
class HelpViewerTest : public ::testing::Test {
 protected:
  void SetUp() override { console.SetHelpColours(colours); }

  // A busy picture with a shadowed window, so that restoring shows in every cell.
  void DrawBackground() {
    // The letter depends on column plus row and the colours on the row, so a block put back one
    // cell off differs from the original. Cell 1,1 holds C and cell 1,2 holds D.
    auto& screen = console.screen();
    for (int row = 1; row <= 25; ++row) {
      std::string text;
      for (int column = 1; column <= 80; ++column)
        text += static_cast<char>('A' + (column + row) % 26);
      screen.WriteAt(1, row, row % 16, (row / 2) % 8, text);
    }
    // This window lies wholly under the help frame, which spans columns 5..76 and rows 4..22. What
    // it covered is kept in background_window until a test closes it.
    screen.OpenShadowWindow(background_window, tui::FrameStyle::kDouble, {20, 8, 60, 18},
                            {14, 4, 15, 4}, " Below ");
    screen.WriteAt(22, 10, 15, 4, "underneath");
  }

  // The cells beneath come back exactly; rows 2 and 25 belong to the clock and the lock
  // indicators, which keep running while help is open.
  void ExpectRestored(const platform::ScreenBuffer& before) {
    // The ASSERT leaves this helper at the first wrong cell, which keeps the output short but also
    // skips the cursor checks below.
    const auto& now = console.screen().buffer();
    for (int row = 3; row <= 24; ++row)
      for (int column = 1; column <= 80; ++column)
        ASSERT_EQ(now.at(column, row), before.at(column, row)) << column << "," << row;
    EXPECT_EQ(now.cursor_column, before.cursor_column);
    EXPECT_EQ(now.cursor_row, before.cursor_row);
  }

  int TextAttr() const { return MakeAttr(colours.Foreground, colours.Background); }
  int HighlightAttr() const { return MakeAttr(colours.HighlightFg, colours.HighlightBg); }
  // Blank cells inside the frame carry the border's foreground, not the text's, which is how a
  // cell past the end of a line is told from a space within it.
  int InsideAttr() const { return MakeAttr(colours.Border, colours.Background); }

  // The highlighted runs of the help window's inside, row by row.
  std::vector<std::string> HighlightedRuns() const {
    std::vector<std::string> runs;
    for (int row = 5; row <= 21; ++row) {
      int start = 0;
      // Column 74 is one past the text area and counts as unlit, so a run that reaches column 73
      // is still closed and recorded. Zero can mean "no run open" because the scan starts at
      // column 8. Cells 8..14 lit give start 8 and, at column 15, a text of 7 cells such as
      // <Arrow>.
      for (int column = 8; column <= 74; ++column) {
        const bool lit = column <= 73 && vc.Attr(column, row) == HighlightAttr();
        if (lit && start == 0) start = column;
        if (!lit && start != 0) {
          runs.push_back(vc.Text(start, row, column - start));
          start = 0;
        }
      }
    }
    return runs;
  }

  // Every line of the page in its row, blank-padded to the window's width, in the text
  // colours except where the page highlights it.
  void ExpectPage(const tui::HelpPageText& page) {
    for (int k = 0; k < tui::kHelpPageLines; ++k) {
      const int row = 5 + k;
      std::string want(page.Text(k));
      want.resize(66, ' ');
      EXPECT_EQ(vc.Text(8, row, 66), want) << "line " << k << "\n" << vc.Dump();
      for (int i = 0; i < 66; ++i) {
        // A cell has the text colours up to the end of its line and the inside colours after it; a
        // highlight overrides both. Highlight columns are screen columns, so one at Column 8 with
        // Length 7 covers i = 0..6.
        int want_attr = i < static_cast<int>(page.Text(k).size()) ? TextAttr() : InsideAttr();
        for (const auto& h : page.Highlights)
          if (h.Line == k && 8 + i >= h.Column && 8 + i < h.Column + h.Length)
            want_attr = HighlightAttr();
        ASSERT_EQ(vc.Attr(8 + i, row), want_attr) << "line " << k << " column " << 8 + i;
      }
    }
  }

  // The console holds on to this object through its devices, so it must be declared first: it is
  // then built before the console and destroyed after it.
  testsupport::VirtualConsole vc;
  tui::Console console{tui::Devices{vc, vc, vc, vc}};
  // Text, border, title and highlight all get different attributes here, so a part drawn in
  // another part's colours fails a check.
  tui::HelpColours colours{.Foreground = 14,
                           .HighlightFg = 0,
                           .Border = 10,
                           .Title = 15,
                           .Background = 1,
                           .HighlightBg = 3};
  tui::SavedWindow background_window;
};

TEST_F(HelpViewerTest, EveryScreenShowsItsTitleFrameAndFirstPage) {
  for (const auto& entry : planner::HelpCatalogue()) {
    const tui::HelpScreen& help = entry.Screen;
    SCOPED_TRACE(std::string(help.Title));
    // The title is centred on column 40. A title of 21 characters starts at 40 - 10 = 30 and ends
    // at column 50.
    const int length = static_cast<int>(help.Title.size());
    vc.Then([&] {
      EXPECT_EQ(vc.Text(40 - length / 2, 4, length), help.Title) << vc.Dump();
      EXPECT_EQ(vc.Attr(40 - length / 2, 4), MakeAttr(colours.Title, colours.Background));
      // The single-line frame over columns 5..76 and rows 4..22.
      EXPECT_EQ(vc.Text(5, 4, 2), " ┌");
      EXPECT_EQ(vc.Text(75, 4, 2), "┐ ");
      EXPECT_EQ(vc.Text(5, 22, 2), " └");
      EXPECT_EQ(vc.Text(5, 13, 3), " │ ");
      EXPECT_EQ(vc.Text(74, 13, 3), " │ ");
      EXPECT_EQ(vc.Attr(6, 4), MakeAttr(colours.Border, colours.Background));
      ExpectPage(help.Page);
      // A screen with a second page shows the key name in the last four cells before the right
      // corner's blank; without one the frame line runs on through them.
      const bool paged = help.Second != nullptr;
      EXPECT_EQ(vc.Text(70, 22, 4), paged ? "PgDn" : "────");
      if (paged) {
        EXPECT_EQ(vc.Attr(70, 22), MakeAttr(colours.Title, colours.Background));
      }
    });
    // Esc is queued behind the check, so the page is examined before this key closes it.
    vc.Press(keys::kEsc);
    planner::ShowHelp(console, entry.Id);
    EXPECT_TRUE(vc.ScriptDone());
  }
}

TEST_F(HelpViewerTest, HighlightCellsReadTheWordsTheyName) {
  vc.Then([&] {
    // The runs are read back from the lit cells, so a highlight placed one column off would give a
    // clipped word here even though ExpectPage, which uses the same coordinates, would still pass.
    EXPECT_EQ(HighlightedRuns(), (std::vector<std::string>{"<Arrow>", "<Enter>", "<F1>", "<Esc>"}));
  });
  vc.Press(keys::kEnter);
  planner::ShowHelp(console, HelpId::kOverview);

  vc.Then([&] {
    EXPECT_EQ(HighlightedRuns(),
              (std::vector<std::string>{"<Enter>", "<Enter>", "<Enter>", "<Esc>", " View/Edit "}));
  });
  // Runs come row by row and left to right, so the two columns of this page interleave: <CapLock>
  // and <Insert> share row 6.
  vc.Press(keys::kPgDn).Then([&] {
    EXPECT_EQ(HighlightedRuns(),
              (std::vector<std::string>{"<CapLock>", "<Insert>", "<NumLock>", "<Home>", "<LArrow>",
                                        "<End>", "<RArrow>", "<F6>", "<Delete>", "<BkSp>", "<Esc>",
                                        "<F2>", "<Enter>"}));
    EXPECT_EQ(vc.Text(8, 6, 9), "<CapLock>");
    EXPECT_EQ(vc.Text(40, 6, 8), "<Insert>");
  });
  vc.Press(keys::kEnter);
  planner::ShowHelp(console, HelpId::kCreditorName);
}

TEST_F(HelpViewerTest, OnePageScreenClosesOnAnyCharacterKeyAndIgnoresExtendedKeys) {
  const platform::Key closers[] = {keys::kEsc, keys::kEnter, KeyForChar('q'), KeyForChar(' ')};
  for (const auto& closer : closers) {
    DrawBackground();
    // This must be a copy, because ShowHelp draws into the live buffer.
    const platform::ScreenBuffer before = console.screen().buffer();
    const std::string title(planner::FindHelpScreen(HelpId::kViewReports)->Title);
    // None of these five keys may close the help or change the page, so the first page must still
    // stand when the check runs.
    vc.Press({keys::kF1, keys::kPgDn, keys::kPgUp, keys::kDown, keys::kAltF1}).Then([&] {
      EXPECT_EQ(vc.Text(30, 4, 21), title);
      ExpectPage(planner::FindHelpScreen(HelpId::kViewReports)->Page);
    });
    vc.Press(closer);
    planner::ShowHelp(console, HelpId::kViewReports);
    EXPECT_TRUE(vc.ScriptDone());
    // Everything beneath comes back, the dimmed shadow cells and the cursor included.
    ExpectRestored(before);
    // The next round opens the background window afresh, so this one has to be closed first.
    console.screen().CloseWindow(background_window);
  }
}

TEST_F(HelpViewerTest, FieldScreenPagesWithPgDnAndPgUp) {
  DrawBackground();
  const platform::ScreenBuffer before = console.screen().buffer();
  const auto& first = planner::FindHelpScreen(HelpId::kCreditorName)->Page;
  const auto& second = tui::TextKeysPage();
  // The lambdas capture by reference and run inside ShowHelp, while the pages they refer to are
  // still in scope.
  auto expect_first = [&] {
    ExpectPage(first);
    EXPECT_EQ(vc.Text(70, 22, 4), "PgDn");
  };
  auto expect_second = [&] {
    ExpectPage(second);
    EXPECT_EQ(vc.Text(70, 22, 4), "PgUp");
    EXPECT_EQ(vc.Attr(73, 22), MakeAttr(colours.Title, colours.Background));
  };
  vc.Press(keys::kPgUp).Then(expect_first);  // PgUp on the first page does nothing
  vc.Press(keys::kPgDn).Then(expect_second);
  // On the second page PgDn has nowhere to go, and F1 and Home are ignored as well.
  vc.Press({keys::kPgDn, keys::kF1, keys::kHome}).Then(expect_second);
  vc.Press(keys::kPgUp).Then(expect_first);
  vc.Press(keys::kPgDn).Then(expect_second);
  // A character key closes the help from the second page too, without going back to the first.
  vc.Press(KeyForChar('x'));
  planner::ShowHelp(console, HelpId::kCreditorName);
  EXPECT_TRUE(vc.ScriptDone());
  ExpectRestored(before);
}

TEST_F(HelpViewerTest, FieldScreensPageOnToTheirEditorsKeySummary) {
  struct Case {
    HelpId id;
    const tui::HelpPageText* second;
  };
  const Case cases[] = {
      {HelpId::kCreditorName, &tui::TextKeysPage()},
      {HelpId::kSaveFileName, &tui::TextKeysPage()},
      {HelpId::kLoadFileName, &tui::TextKeysPage()},
      {HelpId::kTotalMonthlyObligation, &tui::NumberKeysPage()},
      {HelpId::kAnnualPercentageRate, &tui::NumberKeysPage()},
      {HelpId::kStartingBalance, &tui::NumberKeysPage()},
      {HelpId::kMinimumMonthlyPayment, &tui::NumberKeysPage()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.id));
    // Only the second page is compared; it depends on whether the field holds text or a number.
    vc.Press(keys::kPgDn).Then([&] { ExpectPage(*c.second); });
    vc.Press(keys::kEsc);
    planner::ShowHelp(console, c.id);
  }
}

TEST_F(HelpViewerTest, UpdateRecordHasNoPageMarkAndNoSecondPage) {
  const auto& page = planner::FindHelpScreen(HelpId::kUpdateRecord)->Page;
  vc.Press({keys::kPgDn, keys::kF1}).Then([&] {
    ExpectPage(page);
    EXPECT_EQ(vc.Text(70, 22, 4), "────");
  });
  vc.Press(KeyForChar('a'));
  planner::ShowHelp(console, HelpId::kUpdateRecord);
  EXPECT_TRUE(vc.ScriptDone());
}

TEST_F(HelpViewerTest, MonochromeFrameAndTitleAreLightGreyWhileLinesKeepTheHelpColours) {
  vc.SetMonochrome(true);
  for (HelpId id : {HelpId::kOverview, HelpId::kStartingBalance}) {
    vc.Then([&] {
      // 0x07 is light grey on black, the value expected for frame, title and blank cells in place
      // of the configured colours.
      EXPECT_EQ(vc.Attr(6, 4), 0x07);
      EXPECT_EQ(vc.Attr(29, 4), 0x07);  // the title
      EXPECT_EQ(vc.Attr(6, 13), 0x07);
      EXPECT_EQ(vc.Attr(8, 6), TextAttr());
      EXPECT_EQ(vc.Attr(60, 21), 0x07);  // the cleared inside
    });
    vc.Press(keys::kEsc);
    planner::ShowHelp(console, id);
  }
  // The overview's highlights keep their colours too.
  vc.Then([&] { EXPECT_EQ(HighlightedRuns().size(), 4u); }).Press(keys::kEsc);
  planner::ShowHelp(console, HelpId::kOverview);
}

TEST_F(HelpViewerTest, AnIdWithoutAScreenShowsNothingAndReadsNoKey) {
  DrawBackground();
  const platform::ScreenBuffer before = console.screen().buffer();
  planner::ShowHelp(console, HelpId::kNone);
  planner::ShowHelp(console, static_cast<HelpId>(8));
  // The whole buffer can be compared, the clock and indicator rows included, because no help opens
  // and nothing waits for a key.
  EXPECT_EQ(console.screen().buffer(), before);
}

}  // namespace
