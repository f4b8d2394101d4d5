// The help viewer with the screen its caller hands it.
#include "tui/help.h"

#include <gtest/gtest.h>

#include "tests/support/screen_test.h"

namespace {

namespace keys = platform::keys;
using testsupport::MakeAttr;

// The screens hold pointers to their second page, so second_page is a member and outlives every
// viewer a test opens.
class HelpTest : public testsupport::ScreenTest {
 protected:
  tui::HelpPageText second_page = tui::PageBuilder(1, 1).Line(1, "Second page.").Done();
  // The null pointer makes this a single-page screen.
  tui::HelpScreen help{" Help - Probe ",
                       tui::PageBuilder(1, 1).Line(1, "Press <Esc>.").Mark(1, "<Esc>").Done(),
                       nullptr};
};

TEST_F(HelpTest, DrawsInTheConsolesHelpColoursOrInTheCallersOwn) {
  console.SetHelpColours({.Foreground = 14,
                          .HighlightFg = 0,
                          .Border = 10,
                          .Title = 15,
                          .Background = 1,
                          .HighlightBg = 3});
  // Differs from the console's colours in every role, so a colour taken from the wrong set shows.
  const tui::HelpColours own{.Foreground = 15,
                             .HighlightFg = 4,
                             .Border = 15,
                             .Title = 14,
                             .Background = 4,
                             .HighlightBg = 7};
  struct Case {
    const tui::HelpColours* colours;  // nullptr: the console's
    int text, highlight, title;
  };
  // By fg + 16 x bg, the console's text is 14 + 16 = 30, its highlight 0 + 48 = 48 and its title
  // 15 + 16 = 31.
  const Case cases[] = {{nullptr, MakeAttr(14, 1), MakeAttr(0, 3), MakeAttr(15, 1)},
                        {&own, MakeAttr(15, 4), MakeAttr(4, 7), MakeAttr(14, 4)}};
  for (const Case& c : cases) {
    // The check runs inside ShowHelp, while the viewer waits for its first key; afterwards the
    // help might no longer be on the screen.
    vc.Then([&] {
      EXPECT_EQ(vc.Text(8, 6, 12), "Press <Esc>.");
      EXPECT_EQ(vc.Attr(8, 6), c.text);
      // "Press " takes columns 8 to 13, so the marked "<Esc>" starts at 14.
      EXPECT_EQ(vc.Attr(14, 6), c.highlight);
      EXPECT_EQ(vc.Attr(34, 4), c.title);
    });
    vc.Press(keys::kEsc);
    if (c.colours)
      tui::ShowHelp(console, &help, *c.colours);
    else
      tui::ShowHelp(console, &help);
    EXPECT_TRUE(vc.ScriptDone());
  }
}

TEST_F(HelpTest, LayoutSetsTheMarkColoursAndWhetherTheStatusLineRuns) {
  const tui::HelpPageText second = tui::PageBuilder(1, 1).Line(1, "More.").Done();
  const tui::HelpScreen paged{help.Title, help.Page, &second};
  const tui::HelpColours colours;
  struct Case {
    tui::HelpLayout layout;
    int mark;
    bool status;
  };
  // The quiet layout first: once drawn, the lock indicators stay on the screen.
  const Case cases[] = {
      {{.NoStatus = true, .MarkColours = tui::HelpMarkColours{15, 0}}, MakeAttr(15, 0), false},
      {{}, MakeAttr(colours.Title, colours.Background), true}};
  // With Caps Lock on, a running status line has an indicator to show; with it off, both layouts
  // would look alike here.
  vc.SetCapsLock(true);
  for (const Case& c : cases) {
    // The idle second gives the status line time to draw before the check looks for it.
    vc.Idle(1000).Then([&] {
      EXPECT_EQ(vc.Text(70, 22, 4), "PgDn");
      EXPECT_EQ(vc.Attr(70, 22), c.mark);
      // Comparing with the flag tests both ways: "Caps" must be there in one layout and absent in
      // the other.
      EXPECT_EQ(vc.Text(72, 25, 4) == "Caps", c.status) << vc.Dump();
    });
    vc.Press(keys::kPgDn).Then([&] {
      EXPECT_EQ(vc.Text(70, 22, 4), "PgUp");
      EXPECT_EQ(vc.Attr(70, 22), c.mark);
    });
    vc.Press(keys::kEsc);
    tui::ShowHelp(console, &paged, colours, c.layout);
    EXPECT_TRUE(vc.ScriptDone());
  }
}

// A two-page screen turns its pages with the wheel and a click on its page mark; a click
// elsewhere, the prompt line's captions included, leaves it open.
TEST_F(HelpTest, TheWheelTurnsTheTwoPages) {
  const tui::HelpScreen two{" Help - Two ", tui::PageBuilder(1, 1).Line(1, "First page.").Done(),
                            &second_page};
  // Puts an Esc caption on the prompt line, so that a viewer which obeyed captions would close on
  // the click below.
  screen.WriteCentered(24, 15, 1, "<Esc> Abandon");
  // The text is captured by value because the check runs later, when shows has already returned.
  const auto shows = [&](const char* text) {
    vc.Then([this, text] { EXPECT_NE(vc.Dump().find(text), std::string::npos) << vc.Dump(); });
  };
  vc.WheelDown();
  shows("Second page.");
  vc.WheelUp();
  shows("First page.");
  vc.ClickText(22, "PgDn");
  shows("Second page.");
  // After the click on PgUp the first page is showing, so the wheel turn has nowhere to go and the
  // last two clicks hit nothing.
  vc.ClickText(22, "PgUp").WheelUp().ClickText(24, "<Esc>").Click(20, 10);
  shows("First page.");
  vc.Press(keys::kEsc);
  tui::ShowHelp(console, &two);
  EXPECT_TRUE(vc.ScriptDone());
}

}  // namespace
