/*
 * Runs printer::PickPrinter against scripted keys and checks the definition it leaves and the
 * screen it draws. Each test queues its keys, and its screen checks through Then, before the call,
 * because PickPrinter keeps running until Enter or Esc. The expected places follow one layout:
 * positions 1 to 13 fill rows 7 to 19 from column 8, and 14 to 26 the same rows from column 41.
 */
#include "printer/pick_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/printer/printer_fixture.h"

namespace printertest {
namespace {

using platform::Key;

class PickListTest : public PrinterSetupTest {
 protected:
  // Opens the list, presses the keys, then Enter; the model picked.
  std::string PickAfter(const std::vector<Key>& moves) {
    for (Key k : moves) vc.Press(k);
    vc.Press(keys::kEnter);
    // Picking into a copy leaves the fixture's definition alone, so each case starts from the same
    // one.
    printer::PrinterDefinition picked = printer;
    printer::PickPrinter(setup, picked);
    // An unfinished script means the list closed before it had taken Enter.
    EXPECT_TRUE(vc.ScriptDone());
    return picked.PrinterModel;
  }
  // The bar lies on the 32 cells of a position, in blue on cyan.
  bool BarOn(int column, int row) const { return vc.AttrRun(column, row, 32, MakeAttr(1, 3)); }
};

struct MoveCase {
  const char* what;
  std::vector<Key> keys;
  const char* model;
};

TEST_F(PickListTest, KeysMoveTheBarToTheModelEnterPicks) {
  const Key U = keys::kUp, D = keys::kDown, L = keys::kLeft, R = keys::kRight, PD = keys::kPgDn,
            PU = keys::kPgUp;
  const auto ch = [](char c) { return platform::KeyForChar(c); };
  // From position 1, 13 Downs reach 14 and 19 reach 20.
  const std::vector<Key> to14(13, D);
  const std::vector<Key> to20(19, D);
  // Takes the keys by value, so to14 and to20 can be extended again.
  auto then = [](std::vector<Key> a, std::initializer_list<Key> b) {
    a.insert(a.end(), b);
    return a;
  };
  // Left and Right walk row by row across the two columns: 1, 14, 2, 15 and so on to 13, 26, then
  // round to 1. Up and Down go by position number. So Down, Left goes 1, 2, 14, the Epson
  // LQ-2500/2550.
  const MoveCase cases[] = {
      {"opens on the first model", {}, "ALPS ALQ200/3000/P2400C"},
      {"C four times from 1", {ch('C'), ch('C'), ch('C'), ch('C')}, "C.ITOH C-815"},
      {"C on 9 wraps to 2", then(std::vector<Key>(8, D), {ch('C')}), "C.ITOH C-310 CP"},
      {"lower case letters", {ch('e'), ch('e')}, "Epson FX-850/1050"},
      {"N on page 1 does nothing", {ch('N')}, "ALPS ALQ200/3000/P2400C"},
      {"I on page 2", {PD, D, D, ch('I')}, "IBM Proprinter X24/XL24"},
      {"a letter of page 1 on page 2", {PD, D, ch('H')}, "NEC Pinwriter P2200"},
      {"PgDn keeps the position", then(to20, {PD}), "Toshiba P321"},
      {"PgDn twice stays on page 2, PgUp back", {D, PD, PD, PU, PU}, "C.ITOH C-310 CP"},
      {"Up from 1 to 26", {U}, "IBM Proprinter III XL"},
      {"Down from 26 to 1", {U, D}, "ALPS ALQ200/3000/P2400C"},
      {"Left on 1 to 26", {L}, "IBM Proprinter III XL"},
      {"Right on 26 to 1", {U, R}, "ALPS ALQ200/3000/P2400C"},
      {"Left on 14 to 1", then(to14, {L}), "ALPS ALQ200/3000/P2400C"},
      {"Right on 13 to 26", then(std::vector<Key>(12, D), {R}), "IBM Proprinter III XL"},
      {"Right from 1 across", {R}, "Epson LQ-2500/2550"},
      {"Left on 2 one row up", {D, L}, "Epson LQ-2500/2550"},
      {"Right on 14 one row down", then(to14, {R}), "C.ITOH C-310 CP"},
      {"other keys are ignored",
       {ch('x'), ch('7'), keys::kHome, keys::kTab},
       "ALPS ALQ200/3000/P2400C"},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PickAfter(c.keys), c.model);
  }
}

TEST_F(PickListTest, EnterStoresTheCatalogueEntryEscKeepsTheDefinition) {
  vc.Press(keys::kDown, 21).Press(keys::kEnter);
  printer::PickPrinter(setup, printer);
  EXPECT_EQ(printer.PrinterKind, "PickList");
  EXPECT_EQ(printer.PrinterModel, "HP Laserjet II Series");
  EXPECT_EQ(printer.NormalSequence.size(), 27u);
  EXPECT_EQ(printer.CompressedSequence.size(), 31u);
  // 21 Downs from position 1 reach 22. These ten bytes tell its entry from the first three HP
  // models, which have 56 where this one has 49 48.
  EXPECT_EQ(printer.CompressedSequence.substr(0, 10),
            Bytes({27, 38, 49, 48, 79, 27, 40, 49, 48, 85}));

  const printer::PrinterDefinition before = printer;
  // T on page 2 puts the bar on a Toshiba model, so a definition stored in spite of Esc would
  // differ from the HP one.
  vc.Press({keys::kPgDn, keys::kDown, platform::KeyForChar('T'), keys::kEsc});
  printer::PickPrinter(setup, printer);
  EXPECT_EQ(printer, before);
}

TEST_F(PickListTest, WindowColumnsBarAndPages) {
  // Row 10 lies under the window; its text and colour, captured in the snapshot, show at the end
  // whether the screen was put back.
  screen.WriteAt(1, 10, 2, 0, std::string(80, 'x'));
  const platform::ScreenBuffer before = screen.buffer();
  vc.Then([&] {
    EXPECT_EQ(vc.Char(7, 6), 0xC9) << vc.Dump();  // double lines in the band of 6..74
    EXPECT_EQ(vc.Char(73, 20), 0xBC);
    EXPECT_EQ(vc.Char(40, 6), 0xCB);
    EXPECT_EQ(vc.Char(40, 13), 0xBA);
    EXPECT_EQ(vc.Char(40, 20), 0xCA);
    EXPECT_EQ(vc.Attr(40, 13), MakeAttr(14, 1));
    EXPECT_EQ(vc.Text(65, 20, 6), " Pgdn ");
    // Column 8 is the blank before the name, which starts at 9; the bar covers both, 8 to 39, and
    // stops short of the divider at 40.
    EXPECT_EQ(vc.Text(8, 7, 25), " ALPS ALQ200/3000/P2400C ");
    EXPECT_EQ(vc.Text(41, 19, 23), " IBM Proprinter III XL ");
    EXPECT_EQ(vc.Text(9, 19, 13), "Epson LQ-1500");
    EXPECT_TRUE(BarOn(8, 7));
    EXPECT_TRUE(vc.AttrRun(9, 8, 20, MakeAttr(15, 1)));
    EXPECT_EQ(vc.Find(24, "<F1> Help  Arrow Keys to Select  <Enter> Accept  <Esc> Abandon"), 10);
    EXPECT_EQ(vc.Attr(9, 24), MakeAttr(3, 0));
  });
  // Right then Down goes 1, 14, 15, which is row 8 of the right column.
  vc.Press({keys::kRight, keys::kDown});
  vc.Then([&] {
    EXPECT_TRUE(BarOn(41, 8));
    EXPECT_TRUE(vc.AttrRun(8, 7, 32, MakeAttr(15, 1)));
    EXPECT_TRUE(vc.AttrRun(41, 7, 32, MakeAttr(15, 1)));
  });
  // Position 15 survives PgDn, and there page 2 has the Panasonic KX-P1592.
  vc.Press(keys::kPgDn).Then([&] {
    EXPECT_EQ(vc.Text(65, 20, 6), " Pgup ");
    EXPECT_EQ(vc.Text(42, 8, 20), "Panasonic KX-P1592  ");
    EXPECT_EQ(vc.Text(9, 7, 24), "IBM Proprinter X24/XL24 ");
    EXPECT_TRUE(BarOn(41, 8));
  });
  vc.Press(keys::kEsc);
  printer::PickPrinter(setup, printer);
  EXPECT_TRUE(vc.ScriptDone());
  // The screen under the list comes back; only the prompt line is the caller's to redraw.
  for (int row = 1; row <= 23; ++row)
    EXPECT_EQ(Live().Row(row), testsupport::ScreenView(before).Row(row)) << row;
  EXPECT_TRUE(Live().AttrRun(1, 10, 80, MakeAttr(2, 0)));
}

TEST_F(PickListTest, MonochromeColours) {
  UseMonochromeSetup();
  vc.Then([&] {
    EXPECT_TRUE(vc.AttrRun(8, 7, 32, MakeAttr(0, 7)));
    EXPECT_TRUE(vc.AttrRun(8, 8, 32, MakeAttr(7, 0)));
    EXPECT_EQ(vc.Attr(40, 13), MakeAttr(7, 0));
    EXPECT_EQ(vc.Attr(65, 20), MakeAttr(7, 0));
  });
  vc.Press(keys::kEsc);
  printer::PickPrinter(setup, printer);
}

TEST_F(PickListTest, HelpWindowHighlightsItsKeysAndClosesOnACharacterKey) {
  vc.Press(keys::kF1).Then([&] {
    const int title = vc.Find(4, " Help - Pick Printer From List ");
    // The later checks count from this column, so a missing title ends this callback; the script
    // itself still goes on.
    ASSERT_GT(title, 0) << vc.Dump();
    EXPECT_EQ(vc.Attr(title + 2, 4), MakeAttr(15, 0));
    EXPECT_EQ(vc.Char(6, 4), 0xDA);  // single lines around columns 8..73, rows 5..21
    EXPECT_EQ(vc.Char(75, 22), 0xD9);
    EXPECT_EQ(vc.Attr(6, 4), MakeAttr(14, 0));
    const int enter = vc.Find(7, "<Enter>");
    ASSERT_GT(enter, 0);
    EXPECT_TRUE(vc.AttrRun(enter, 7, 7, MakeAttr(14, 4)));
    EXPECT_EQ(vc.Attr(enter - 2, 7), MakeAttr(3, 0));
    EXPECT_EQ(vc.Text(8, 6, 2), "  ");
    EXPECT_EQ(vc.Text(70, 22, 4).find("Pg"), std::string::npos);
  });
  vc.Press({keys::kPgDn, keys::kF1}).Then([&] { EXPECT_TRUE(Shows("Help - Pick Printer")); });
  vc.Press(platform::KeyForChar(' ')).Then([&] {
    EXPECT_FALSE(Shows("Help - Pick Printer"));
    // ALPS still at the top shows that the PgDn pressed in help did not turn the list's page.
    EXPECT_EQ(vc.Text(9, 7, 4), "ALPS");
  });
  vc.Press(keys::kEsc);
  printer::PickPrinter(setup, printer);
  EXPECT_TRUE(vc.ScriptDone());
}

}  // namespace
}  // namespace printertest
