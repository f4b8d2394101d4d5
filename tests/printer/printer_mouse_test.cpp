// The printer set-up's screens take a click as the keys it stands for: the same script,
// once clicked and once typed, gives the same screens and the same printer.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "printer/printer_menu.h"
#include "tests/printer/printer_fixture.h"

namespace printertest {
namespace {

// A printer set-up of its own, run on the printer menu with one script, keeping the screen
// at each Shot.
struct PrinterSetUp : testsupport::TestConsole, testsupport::ScreenShots {
  // The order of these members matters: channel refers to device, and setup refers to channel, so
  // each must be built after what it uses. The console comes from a base and exists before them
  // all.
  testsupport::RecordingPrinter device;
  tui::PrinterChannel channel{device, console};
  printer::PrinterSetup setup{console, channel};
  printer::PrinterDefinition printer = printer::FactoryPrinter();

  // The whole session runs inside the constructor. The script queues its steps first, then the
  // menu consumes them, so a finished object holds the final printer, the screens and the sounds,
  // ready for comparison.
  explicit PrinterSetUp(const std::function<void(PrinterSetUp&)>& script) {
    printer::StartPrinterSetup(setup);
    script(*this);
    printer::RunPrinterMenu(setup, printer);
  }
  void Shot() { ScreenShots::Shot(vc); }
};

// The two scripts must call Shot at matching points, because the screens are compared with one
// another.
struct Case {
  const char* name;
  std::function<void(PrinterSetUp&)> clicks;
  std::function<void(PrinterSetUp&)> keys;
};

TEST(PrinterMouse, AClickGivesTheScreenItsKeysGive) {
  const Case cases[] = {
      {"menu item 1, the pick list's page mark, a model on the second page",
       [](PrinterSetUp& s) {
         // Row 11 is item 1. The bar starts there, so Enter alone is the typed equal of this
         // click.
         s.vc.Click(30, 11);
         s.Shot();
         s.vc.ClickText(20, "Pgdn", 1);
         s.Shot();
         s.vc.Click(50, 9);  // position 16
         s.Shot();
         s.vc.ClickText(24, "<Esc>");
       },
       [](PrinterSetUp& s) {
         s.vc.Press(keys::kEnter);
         s.Shot();
         s.vc.Press(keys::kPgDn);
         s.Shot();
         // Fifteen Downs bring the highlight to position 16, where the click lands; Enter then
         // picks it, as the click does by itself.
         s.vc.Press(keys::kDown, 15).Press(keys::kEnter);
         s.Shot();
         s.vc.Press(keys::kEsc);
       }},
      {"menu item 4 from item 1, then the last item",
       [](PrinterSetUp& s) {
         // Item 4 is on row 14, three Downs from item 1. The click both moves the bar and carries
         // out the item.
         s.vc.Click(30, 14);
         s.Shot();
         s.vc.Mouse({.column = 30, .row = 15});
       },
       [](PrinterSetUp& s) {
         s.vc.Press(keys::kDown, 3).Press(keys::kEnter);
         s.Shot();
         s.vc.Press(keys::kDown).Press(keys::kEnter);
       }},
      {"the printer help's wheel and page mark; clicks that mean nothing",
       [](PrinterSetUp& s) {
         // The first two clicks miss the menu's items: the bar ends at column 56, so column 60 is
         // beside it. The typed script has no keys for them, so any effect would show up as a
         // difference.
         s.vc.Click(5, 5).Click(60, 11).ClickText(24, "<F1>");
         s.Shot();
         s.vc.WheelDown();
         s.Shot();
         s.vc.ClickText(22, "PgUp");
         s.Shot();
         // The first Esc closes the help, the second leaves the menu.
         s.vc.Press(keys::kEsc).Press(keys::kEsc);
       },
       [](PrinterSetUp& s) {
         s.vc.Press(keys::kF1);
         s.Shot();
         s.vc.Press(keys::kPgDn);
         s.Shot();
         s.vc.Press(keys::kPgUp);
         s.Shot();
         s.vc.Press(keys::kEsc).Press(keys::kEsc);
       }},
  };
  for (const Case& c : cases) {
    const PrinterSetUp clicked(c.clicks);
    const PrinterSetUp typed(c.keys);
    EXPECT_TRUE(clicked.vc.ScriptDone()) << c.name;
    testsupport::ExpectSameScreens(clicked, typed, c.name);
    // Catches a click that ends on the right screen but beeps on the way.
    EXPECT_EQ(clicked.vc.sounds(), typed.vc.sounds()) << c.name;
    EXPECT_EQ(clicked.printer.PrinterModel, typed.printer.PrinterModel) << c.name;
    EXPECT_EQ(clicked.printer.PrinterKind, typed.printer.PrinterKind) << c.name;
    EXPECT_EQ(clicked.setup.MenuItemMemory, typed.setup.MenuItemMemory) << c.name;
  }
}

}  // namespace
}  // namespace printertest
