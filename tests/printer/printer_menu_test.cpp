/*
 * Drives the printer menu with scripted keys and checks its screen, the definition it hands back,
 * the item it remembers and the bytes its test page sends. A test queues keys and checks on vc,
 * then Run enters the menu, which consumes them in order until a key leaves it. The fixture's
 * printer and setup live through several runs in one test, so a later run starts from what the
 * earlier one left. TestPage builds the expected output from a definition for comparison with what
 * the recording device received.
 */
#include "printer/printer_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "printer/printer_setup.h"
#include "tests/printer/printer_fixture.h"

namespace printertest {
namespace {

using platform::Key;

class PrinterMenuTest : public PrinterSetupTest {
 protected:
  // The queued script must end with a key that leaves the menu. ScriptDone then proves that the
  // menu did not return early with steps still waiting.
  void Run() {
    printer::RunPrinterMenu(setup, printer);
    EXPECT_TRUE(vc.ScriptDone());
  }
  static Key Ch(char c) { return platform::KeyForChar(c); }
  // The bar: 34 cells from column 23 on the item's row, blue on cyan.
  bool BarOn(int item) const { return vc.AttrRun(23, item + 10, 34, MakeAttr(1, 3)); }
  // Queues the check for the point the script has reached. It looks at all five items, so a bar
  // left behind on the old row fails as well as one missing from the new row.
  void ExpectBarOn(int item) {
    vc.Then([this, item] {
      for (int i = 1; i <= 5; ++i) EXPECT_EQ(BarOn(i), i == item) << "item " << i;
    });
  }
};

TEST_F(PrinterMenuTest, ScreenShowsTheMenuTheCurrentPrinterAndThePrompt) {
  // Puts recognisable text in unusual colours under the menu, so that the checks after Run can
  // tell a restored screen from a merely cleared one.
  screen.WriteAt(1, 5, 4, 7, std::string(80, 'u'));
  const platform::ScreenBuffer before = screen.buffer();
  vc.Then([&] {
    EXPECT_EQ(vc.Text(1, 2, 28), "Current Printer : Epson FX  ") << vc.Dump();
    EXPECT_TRUE(vc.AttrRun(1, 2, 78, MakeAttr(3, 0)));
    EXPECT_EQ(vc.Attr(1, 5), MakeAttr(2, 0));  // the green background over the whole screen
    EXPECT_EQ(vc.Attr(80, 20), MakeAttr(2, 0));
    EXPECT_EQ(vc.Find(10, " Printer Menu "), 32);
    EXPECT_EQ(vc.Attr(34, 10), MakeAttr(15, 1));
    EXPECT_EQ(vc.Char(22, 10), 0xC9);
    EXPECT_EQ(vc.Attr(22, 10), MakeAttr(14, 1));
    EXPECT_EQ(vc.Text(24, 11, 32), "[1] Pick Printer From List      ");
    EXPECT_EQ(vc.Text(24, 15, 32), "[5] Save and Exit Printer Setup ");
    EXPECT_EQ(vc.Attr(24, 12), MakeAttr(15, 1));
    EXPECT_GT(vc.Find(24, "<F1> Help   <Alt><P> Print test   <Esc> Exit without saving changes"),
              0);
    EXPECT_EQ(vc.Attr(40, 24), MakeAttr(3, 0));
  });
  ExpectBarOn(1);
  vc.Press(keys::kEsc);
  Run();
  for (int row = 1; row <= 25; ++row)
    EXPECT_EQ(Live().Row(row), testsupport::ScreenView(before).Row(row)) << row;
  // Row compares characters, so the colours of the marked row need a check of their own.
  EXPECT_TRUE(Live().AttrRun(1, 5, 80, MakeAttr(4, 7)));
}

TEST_F(PrinterMenuTest, MonochromeColours) {
  UseMonochromeSetup();
  // BarOn looks for the colour display's blue on cyan, so the monochrome bar, black on grey, is
  // checked directly.
  vc.Then([&] {
    EXPECT_TRUE(vc.AttrRun(23, 11, 34, MakeAttr(0, 7))) << vc.Dump();
    EXPECT_EQ(vc.Attr(24, 12), MakeAttr(7, 0));
    EXPECT_EQ(vc.Attr(22, 10), MakeAttr(7, 0));
  });
  vc.Press(keys::kEsc);
  Run();
}

TEST_F(PrinterMenuTest, EscGivesBackTheEntryDefinitionFiveKeepsTheChanges) {
  // A copy, since the menu changes printer in place.
  const printer::PrinterDefinition entry = printer;
  vc.Press({Ch('4'), keys::kEsc});
  Run();
  EXPECT_EQ(printer, entry);

  // The same choice again, this time left with 5. The line at the top shows the new printer before
  // it is saved, so the display follows the working definition and not the kept one.
  vc.Press(Ch('4')).Then(
      [&] { EXPECT_EQ(vc.Text(1, 2, 34), "Current Printer : Manual Override "); });
  vc.Press(Ch('5'));
  Run();
  EXPECT_EQ(printer, (printer::PrinterDefinition{"Manual", "Manual Override", "", ""}));

  // Every choice replaces the definition; Esc throws them all away together.
  printer = entry;
  // Picks from the list, accepts the laser editor with F7, then opens the dot-matrix editor. The
  // first Esc closes that editor and the second leaves the menu, undoing both earlier choices.
  vc.Script("1", keys::kEnter, "3", keys::kF7, "d", keys::kEsc, keys::kEsc);
  Run();
  EXPECT_EQ(printer, entry);
  vc.Script("L", keys::kF7, "s");
  Run();
  EXPECT_EQ(printer.PrinterKind, "Laser");
}

// Three runs on one setup. The first remembers item 4 because its hot key carried it out, and the
// second opens there. In the last, P moves the bar from 4 to 1 and the pick makes 1 the remembered
// item.
TEST_F(PrinterMenuTest, HotKeysMoveTheBarAndAreRemembered) {
  vc.Press(Ch('m'));
  ExpectBarOn(4);
  vc.Press(keys::kEsc);
  Run();
  EXPECT_EQ(setup.MenuItemMemory, 4);

  ExpectBarOn(4);
  vc.Press({keys::kUp, keys::kUp, keys::kEsc});
  Run();
  EXPECT_EQ(setup.MenuItemMemory, 4);  // moving the bar remembers nothing

  vc.Script("P", keys::kDown, keys::kEnter);
  ExpectBarOn(1);
  vc.Then([&] { EXPECT_EQ(vc.Text(1, 2, 35), "Current Printer : C.ITOH C-310 CP  "); });
  vc.Press(keys::kEsc);
  Run();
  EXPECT_EQ(setup.MenuItemMemory, 1);
}

// From item 1, Up wraps to 5 and Down wraps back to 1. Three more Downs reach 4, where x and F2
// are ignored and Enter selects Manual Override without leaving the menu. One Down and Enter on 5
// then save and exit.
TEST_F(PrinterMenuTest, ArrowsWrapAndEnterCarriesOutTheItem) {
  vc.Press(keys::kUp);
  ExpectBarOn(5);
  vc.Press(keys::kDown);
  ExpectBarOn(1);
  vc.Press({keys::kDown, keys::kDown, keys::kDown, Ch('x'), keys::kF2, keys::kEnter});
  ExpectBarOn(4);
  vc.Press(keys::kDown);
  ExpectBarOn(5);
  vc.Press(keys::kEnter);
  Run();
  EXPECT_EQ(printer.PrinterKind, "Manual");
  EXPECT_EQ(setup.MenuItemMemory, 5);
}

TEST_F(PrinterMenuTest, HelpTurnsItsTwoPages) {
  vc.Press(keys::kF1).Then([&] {
    EXPECT_GT(vc.Find(4, " Help - Printer Installation Menu "), 0) << vc.Dump();
    EXPECT_EQ(vc.Text(70, 22, 4), "PgDn");
    const int one = vc.Find(6, "[1]");
    ASSERT_GT(one, 0);
    EXPECT_TRUE(vc.AttrRun(one, 6, 3, MakeAttr(14, 4)));
    EXPECT_EQ(vc.Attr(8, 6), MakeAttr(3, 0));
  });
  vc.Press(keys::kPgDn).Then([&] {
    EXPECT_EQ(vc.Text(70, 22, 4), "PgUp");
    EXPECT_GT(vc.Find(6, "[4]"), 0);
    EXPECT_GT(vc.Find(16, "<Alt><P>"), 0);
  });
  vc.Press(keys::kPgUp).Then([&] { EXPECT_GT(vc.Find(6, "[1]"), 0); });
  // The key that closes the help must not reach the menu. There, 5 would save and exit at once,
  // leaving the prompt check and the final Esc unused, which Run would report.
  vc.Press(Ch('5')).Then([&] {
    EXPECT_FALSE(Shows("Help - Printer"));
    EXPECT_GT(vc.Find(24, "<Alt><P> Print test"), 0);
  });
  vc.Press(keys::kEsc);
  Run();
  EXPECT_EQ(printer, printer::FactoryPrinter());  // the key that closed the help did nothing
}

TEST_F(PrinterMenuTest, ScreensOpenedFromTheMenuGiveBackItsLines) {
  vc.Script("2", keys::kEsc);
  vc.Then([&] {
    EXPECT_GT(vc.Find(24, "<Alt><P> Print test"), 0) << vc.Dump();
    EXPECT_EQ(vc.Text(1, 2, 26), "Current Printer : Epson FX");
    EXPECT_EQ(vc.Text(24, 12, 10), "[2] Dot Ma");
  });
  vc.Press(keys::kEsc);
  Run();
}

const std::string kRuler132 =
    "----+----1----+----2----+----3----+----4----+----5----+----6----+----7----+----8----+----9"
    "----+----0----+----1----+----2----+----3--";
const std::string kRuler80 =
    "----+----1----+----2----+----3----+----4----+----5----+----6----+----7----+----8";

// The page as it must arrive at the printer. The normal sequence goes out twice: at the start, so
// the heading does not depend on the printer's earlier mode, and after the wide ruler, to end
// compressed print.
std::string TestPage(const printer::PrinterDefinition& p) {
  return p.NormalSequence + "Printer Model:  " + p.PrinterModel + "\r\n\r\n" +
         p.CompressedSequence + "Compressed Print Mode\r\n" + kRuler132 + "\r\n" +
         p.NormalSequence + "Normal Print Mode\r\n" + kRuler80 + "\r\n\r\n\r\n";
}

TEST_F(PrinterMenuTest, AltPPrintsTheTestPageWithTheCurrentDefinition) {
  ASSERT_EQ(kRuler132.size(), 132u);
  vc.Press(keys::kAltP);
  ExpectBarOn(1);
  vc.Press(Ch('4'));
  vc.Press(keys::kAltP).Then([&] { EXPECT_EQ(vc.Text(1, 2, 24), "Current Printer : Manual"); });
  vc.Press(keys::kEsc);
  Run();
  // Manual Override has empty sequences, so its page is bare text. It is spelled out here and not
  // built by TestPage, which keeps the check independent of the helper.
  const std::string manual = "Printer Model:  Manual Override\r\n\r\nCompressed Print Mode\r\n" +
                             kRuler132 + "\r\nNormal Print Mode\r\n" + kRuler80 + "\r\n\r\n\r\n";
  EXPECT_EQ(device.received(), TestPage(printer::FactoryPrinter()) + manual);
}

TEST_F(PrinterMenuTest, TestPageSendsLongSequencesWhole) {
  // Equal bytes make a cut visible as a shorter run; both sequences are longer than either ruler.
  printer.NormalSequence = std::string(136, 'n');
  printer.CompressedSequence = std::string(136, 'c');
  printer::TestPrint(setup, printer);
  EXPECT_EQ(device.received(), TestPage(printer));
}

TEST_F(PrinterMenuTest, AFailingPrinterAsksRetryOrAbortAndAbortEndsThePage) {
  device.SetOffline(true);
  // The printer comes back on-line while the error box is open, before r is pressed. The
  // comparison after the retry shows that no part of the page is lost or sent twice.
  vc.Then([&] {
    EXPECT_GT(vc.Find(13, "Printer Error...  (R)etry or (A)bort"), 0) << vc.Dump();
    device.SetOffline(false);
  });
  vc.Press(Ch('r'));
  printer::TestPrint(setup, printer);
  EXPECT_EQ(device.received(), TestPage(printer));

  device.ClearReceived();
  // This time the failure comes in mid-page: the normal sequence and the model line have arrived,
  // and the blank line after them has not. Abort must leave it at that, with no closing sequence
  // or line ends.
  device.OfflineAfter(2);
  vc.Then([&] { EXPECT_GT(vc.Find(13, "(R)etry or (A)bort"), 0); });
  vc.Press(Ch('a'));
  printer::TestPrint(setup, printer);
  EXPECT_EQ(device.received(), "\x1b@Printer Model:  Epson FX\r\n");
  EXPECT_TRUE(vc.ScriptDone());
  const int attempts = device.attempts();
  device.SetOffline(false);
  EXPECT_EQ(device.attempts(), attempts);  // nothing more was tried after the Abort
}

// The printer menu's screen covers the clock and the lock indicators: the error box of a
// failing test page must not draw them over it.
TEST_F(PrinterMenuTest, TheTestPageErrorBoxLeavesTheMenuScreenAsItWas) {
  // With Caps Lock on there is an indicator that could be drawn, so the blank cells on row 25 mean
  // something.
  vc.SetCapsLock(true);
  device.SetOffline(true);
  vc.Press(keys::kAltP);
  vc.Then([&] {
    EXPECT_GT(vc.Find(13, "(R)etry or (A)bort"), 0);
    EXPECT_EQ(vc.Text(70, 2, 8), std::string(8, ' ')) << vc.Dump();
    EXPECT_EQ(vc.Text(67, 25, 14), std::string(14, ' '));
  });
  vc.Press(Ch('a'));
  vc.Then([&] {
    EXPECT_EQ(vc.Text(1, 2, 80), "Current Printer : Epson FX" + std::string(54, ' '));
    EXPECT_TRUE(vc.AttrRun(67, 25, 14, MakeAttr(2, 0)));
  });
  vc.Press(keys::kEsc);
  Run();
}

TEST_F(PrinterMenuTest, StartUpPicksTheHelpColoursByDisplay) {
  EXPECT_EQ(setup.PrinterHelpColours.Foreground, 3);
  EXPECT_EQ(setup.PrinterHelpColours.HighlightBg, 4);
  // The fixture has already started the set-up for a colour display. Starting it again must
  // replace those help colours, here with a reversed highlight, 0 on 7.
  UseMonochromeSetup();
  const tui::HelpColours& c = setup.PrinterHelpColours;
  // help text, frame, title, highlight, background, highlight background
  EXPECT_EQ(
      std::make_tuple(c.Foreground, c.Border, c.Title, c.HighlightFg, c.Background, c.HighlightBg),
      std::make_tuple(7, 7, 7, 0, 0, 7));
}

}  // namespace
}  // namespace printertest
