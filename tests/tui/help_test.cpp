// The help viewer with the screen its caller hands it.
#include "tui/help.h"

#include <gtest/gtest.h>

#include "tests/support/screen_test.h"

namespace {

namespace keys = platform::keys;
using testsupport::MakeAttr;

class HelpTest : public testsupport::ScreenTest {
 protected:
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
  const Case cases[] = {{nullptr, MakeAttr(14, 1), MakeAttr(0, 3), MakeAttr(15, 1)},
                        {&own, MakeAttr(15, 4), MakeAttr(4, 7), MakeAttr(14, 4)}};
  for (const Case& c : cases) {
    vc.Then([&] {
      EXPECT_EQ(vc.Text(8, 6, 12), "Press <Esc>.");
      EXPECT_EQ(vc.Attr(8, 6), c.text);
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

}  // namespace
