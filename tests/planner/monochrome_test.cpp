// The planner on a monochrome display: every screen it reaches keeps its text readable.
#include <gtest/gtest.h>

#include <string>

#include "planner/startup.h"
#include "tests/planner/planner_fixture.h"

namespace plannertest {
namespace {

class MonochromeTest : public PlannerTest {
 protected:
  // Text drawn in the same colour as its background cannot be read.
  void ExpectReadable(const std::string& where) {
    for (int row = 1; row <= 25; ++row)
      for (int column = 1; column <= 80; ++column) {
        const int ch = vc.Char(column, row), attr = vc.Attr(column, row);
        if (ch == ' ' || ch == 0 || ch == 0xFF) continue;
        // A shadow keeps the low three foreground bits on black, so black text it falls on
        // (the inverse bar) is dark while the window is open, as on the PC.
        if (attr == 0x00) continue;
        ASSERT_NE(attr & 7, (attr >> 4) & 7) << where << ": cell " << column << "," << row << "\n"
                                             << vc.Dump();
      }
  }
  // Presses the key, then checks the screen the program waits on.
  void Visit(platform::Key key, const std::string& where) {
    vc.Press(key).Then([this, where] { ExpectReadable(where); });
  }
};

TEST_F(MonochromeTest, EveryScreenKeepsItsTextReadable) {
  vc.SetMonochrome(true);
  planner::StartUp(app);
  vc.Then([this] { ExpectReadable("main menu"); });
  Visit(keys::kF1, "overview help");
  vc.Press(keys::kEsc);
  for (char item : {'1', '2', '3', '6'}) {
    Visit(KeyForChar(item), std::string("menu item ") + item);
    Visit(keys::kF1, std::string("help of item ") + item);
    vc.Press({keys::kEsc, keys::kEsc});
  }
  vc.Script(KeyForChar('4'), "Visa\r18\r1000\r");
  Visit(keys::kF1, "payment help");
  vc.Press(keys::kEsc).Type("1");
  Visit(keys::kEnter, "error box over the entry window");
  vc.Press(keys::kEsc).Type("50\r");
  vc.Press(keys::kEsc);
  Visit(KeyForChar('5'), "creditor list");
  Visit(keys::kEnter, "update form");
  vc.Press({keys::kEsc, keys::kEsc});
  Visit(KeyForChar('7'), "financial profile");
  Visit(keys::kF7, "report viewer");
  vc.Press({keys::kEsc, keys::kEsc});
  Visit(KeyForChar('8'), "file options");
  Visit(KeyForChar('S'), "file name");
  vc.Press({keys::kEsc, keys::kEsc});
  // The paper question's shadow falls on the menu's inverse bar.
  Visit(KeyForChar('9'), "paper question");
  vc.Press(keys::kEsc);
  vc.Press({KeyForChar('Q'), keys::kEnter});
  planner::RunPlanner(app);
  EXPECT_TRUE(vc.ScriptDone());
}

}  // namespace
}  // namespace plannertest
