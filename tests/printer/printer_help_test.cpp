/*
 * Checks the printer set-up's help in two ways. One test reads the page tables that
 * FindPrinterHelp returns and checks line numbers, widths and highlight positions without drawing
 * anything. The window tests open a help with ShowPrinterHelp and compare the drawn cells with
 * expected text in which braces mark the highlighted runs. Keys and screen checks are queued on vc
 * first, because ShowPrinterHelp works through them while the window is open and returns after the
 * key that closes it.
 */
#include "printer/printer_help.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/printer/printer_fixture.h"
#include "tui/help_page.h"

namespace printertest {
namespace {

struct PageShape {
  printer::PrinterHelpId id;
  int first_line, last_line, second_first, second_last;  // second 0, -1: none
};

// Every page lies on the rows its screen is laid out on, each line fits the inside and each
// highlight lies on the text of its line (a word missing from its line would not).
TEST(PrinterHelpTest, PagesFitTheHelpWindow) {
  const PageShape shapes[] = {
      {printer::PrinterHelpId::kPickList, 1, 15, 0, -1},
      {printer::PrinterHelpId::kDotMatrix, 0, 16, 1, 13},
      {printer::PrinterHelpId::kLaser, 1, 15, 1, 15},
      {printer::PrinterHelpId::kPrinterMenu, 1, 16, 1, 12},
  };
  for (const PageShape& shape : shapes) {
    const tui::HelpScreen* help = printer::FindPrinterHelp(shape.id);
    // Stops the test on a missing help, since the lines below dereference the pointer.
    ASSERT_NE(help, nullptr);
    SCOPED_TRACE(std::string(help->Title));
    EXPECT_EQ(help->Page.FirstLine, shape.first_line);
    EXPECT_EQ(help->Page.LastLine, shape.last_line);
    ASSERT_EQ(help->Second != nullptr, shape.second_last >= 0);
    std::vector<const tui::HelpPageText*> pages{&help->Page};
    if (help->Second != nullptr) {
      EXPECT_EQ(help->Second->FirstLine, shape.second_first);
      EXPECT_EQ(help->Second->LastLine, shape.second_last);
      pages.push_back(help->Second);
    }
    for (const tui::HelpPageText* page : pages) {
      for (const tui::HelpLine& line : page->Lines) {
        EXPECT_GE(line.Line, page->FirstLine) << line.Text;
        EXPECT_LE(line.Line, page->LastLine) << line.Text;
        EXPECT_LE(line.Text.size(), static_cast<std::size_t>(tui::kHelpLineWidth)) << line.Text;
      }
      EXPECT_FALSE(page->Highlights.empty());
      for (const tui::HelpHighlight& h : page->Highlights) {
        // A highlight holds a window column, so the first text column is taken off to get an index
        // into the line. Offset plus length may equal the line's size but not pass it: a run of 5
        // at offset 2 needs a line of at least 7 characters.
        const int offset = h.Column - tui::kHelpFirstColumn;
        EXPECT_GE(offset, 0) << "line " << h.Line;
        EXPECT_LE(offset + h.Length, static_cast<int>(page->Text(h.Line).size()))
            << "line " << h.Line;
      }
    }
  }
  // kNone stands for "no help", so the lookup must answer with a null pointer and not with some
  // default page.
  EXPECT_EQ(printer::FindPrinterHelp(printer::PrinterHelpId::kNone), nullptr);
}

// The printer help window cell by cell: a page's lines with the runs between braces
// highlighted, the cleared inside around them, the frame, the title and the page mark.
class PrinterHelpWindowTest : public PrinterSetupTest {
 protected:
  // Expected attributes for one display. The inside colour also covers the frame, and mark is
  // compared only when the window has a page mark.
  struct Colours {
    int text, highlight, inside, title, mark;
  };
  // Checks the text area of one page, 66 cells from column 8. The lines are first placed at
  // first_line in a page of empty ones, so rows above and below them must be blank too. first_line
  // plus the number of lines must not pass kHelpPageLines, as the copy has no bounds check. Braces
  // switch the highlight and take up no cell: "  {<Esc>}" means two cells in the text colour, five
  // highlighted and 59 in the inside colour.
  void ExpectPage(const Colours& c, int first_line, const std::vector<std::string_view>& lines) {
    std::vector<std::string_view> page(tui::kHelpPageLines);
    int k = first_line;
    for (std::string_view line : lines) page[k++] = line;
    for (k = 0; k < tui::kHelpPageLines; ++k) {
      const int row = 5 + k;
      std::string text;
      std::vector<int> attrs;
      bool lit = false;
      for (char ch : page[k]) {
        if (ch == '{' || ch == '}') {
          lit = ch == '{';
          continue;
        }
        text += ch;
        attrs.push_back(lit ? c.highlight : c.text);
      }
      // Padding after the braces are gone makes both sequences 66 long. Cells past the end of the
      // text take the inside colour, not the text colour, so a line drawn with trailing blanks of
      // its own would fail here.
      text.resize(66, ' ');
      attrs.resize(66, c.inside);
      EXPECT_EQ(vc.Text(8, row, 66), text) << "line " << k << "\n" << vc.Dump();
      // The first wrong cell ends this page's check, so one shifted line does not report dozens of
      // failures.
      for (int i = 0; i < 66; ++i)
        ASSERT_EQ(vc.Attr(8 + i, row), attrs[i]) << "line " << k << " column " << 8 + i;
    }
  }
  // Checks the frame on columns 6 to 75 and rows 4 to 22, with the title centred on column 40. The
  // halved length is rounded down: a title of 34 characters starts at 40 - 17 = 23, one of 31 at
  // 40 - 15 = 25.
  void ExpectWindow(const Colours& c, std::string_view title, std::string_view mark) {
    const int length = static_cast<int>(title.size());
    EXPECT_EQ(vc.Text(40 - length / 2, 4, length), title);
    EXPECT_EQ(vc.Attr(40 - length / 2, 4), c.title);
    EXPECT_EQ(vc.Text(5, 4, 3), " ┌─");
    EXPECT_EQ(vc.Text(5, 22, 3), " └─");
    EXPECT_EQ(vc.Text(74, 22, 3), "─┘ ");
    // The mark replaces four cells of the bottom frame line. Without a mark the line must run
    // through there in the frame's own colour.
    EXPECT_EQ(vc.Text(70, 22, 4), mark.empty() ? "────" : mark);
    EXPECT_EQ(vc.Attr(70, 22), mark.empty() ? c.inside : c.mark);
    for (int row = 5; row <= 21; ++row) {
      EXPECT_EQ(vc.Text(6, row, 2), "│ ");
      EXPECT_EQ(vc.Attr(6, row), c.inside);
      EXPECT_EQ(vc.Text(74, row, 2), " │");
    }
  }
};

TEST_F(PrinterHelpWindowTest, MenuHelpPagesCellByCellOnBothDisplays) {
  const std::vector<std::string_view> first{
      "  {[1]} {Pick Printer From List}: try this first.  Highlight your",
      "  printer in the list of 52 printers.  If it is not listed,",
      "  choose a similar printer or one of the custom set-ups below.",
      "",
      "  {[2]} {Dot Matrix Custom Set-up}: creates two escape sequences",
      "  from the control codes in your printer manual: {Compressed} for",
      "  printing the reports, and {Normal} for returning the printer to",
      "  its normal printing mode.",
      "",
      "  {[3]} {Laser Custom Set-up}: creates the same two sequences for",
      "  a laser printer from its {Orientation}, {Symbol Set}, {Spacing},",
      "  {Font Pitch}, {Point Size}, {Style}, {Stroke Weight} and {Typeface}",
      "  commands.",
      "",
      "",
      "  Press {<PgDn>} for more.",
  };
  const std::vector<std::string_view> second{
      "  {[4]} {Manual Override}: for controlling the printer from the",
      "  font selection panel on its front; no escape sequences are",
      "  sent to it.",
      "",
      "  {[5]} {Save and Exit Printer Setup}: keeps the selected set-up",
      "  and returns to the main menu.",
      "",
      "  {<Esc>}: returns to the main menu ignoring any printer set-up",
      "  changes.",
      "",
      "  Note: put the printer on-line and press {<Alt><P>} to test the",
      "  current selection.",
  };
  struct Case {
    bool monochrome;
    Colours colours;
  };
  const Case cases[] = {
      {false, {MakeAttr(3, 0), MakeAttr(14, 4), MakeAttr(14, 0), MakeAttr(15, 0), MakeAttr(15, 0)}},
      {true, {MakeAttr(7, 0), MakeAttr(0, 7), MakeAttr(7, 0), MakeAttr(7, 0), MakeAttr(15, 0)}},
  };
  // The colour case has to come first: UseMonochromeSetup changes the console and set-up that both
  // rounds share, and nothing in the loop changes them back.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.monochrome ? "monochrome" : "colour");
    if (c.monochrome) UseMonochromeSetup();
    // Builds a check that runs later, when shows has already returned. It therefore keeps its own
    // copy of mark and a pointer to the page's lines, which live in the test body until the end.
    const auto shows = [&](std::string_view mark, const std::vector<std::string_view>& page) {
      return [this, &c, mark, lines = &page] {
        ExpectWindow(c.colours, " Help - Printer Installation Menu ", mark);
        ExpectPage(c.colours, 1, *lines);
      };
    };
    vc.Then(shows("PgDn", first));
    vc.Press(keys::kPgDn).Then(shows("PgUp", second));
    vc.Press(keys::kPgUp).Then(shows("PgDn", first));
    // Closes the help from its first page. Without a closing key ShowPrinterHelp would still be
    // waiting when the script runs out.
    vc.Press(keys::kEsc);
    printer::ShowPrinterHelp(setup, printer::PrinterHelpId::kPrinterMenu);
    EXPECT_TRUE(vc.ScriptDone());
  }
}

TEST_F(PrinterHelpWindowTest, OnePageHelpHasNoMarkAndLeavesTheStatusLineAlone) {
  // The mark colour of 0 is a filler: with an empty mark ExpectWindow compares that spot with the
  // inside colour.
  const Colours colours{MakeAttr(3, 0), MakeAttr(14, 4), MakeAttr(14, 0), MakeAttr(15, 0), 0};
  // With Caps Lock off, a blank row 25 would prove nothing, as there would be no indicator to
  // show. The idle time before the check likewise gives a clock the chance to appear.
  vc.SetCapsLock(true);
  vc.Idle(2000).Then([&] {
    ExpectWindow(colours, " Help - Pick Printer From List ", "");
    ExpectPage(colours, 1,
               {
                   "  Highlight your choice with the {Arrow Keys}, or with the first",
                   "  letter of the printer name, and press {<Enter>}.",
                   "",
                   "  {<Enter>}  shows the chosen printer as the current printer and",
                   "           returns to the printer selection menu.",
                   "",
                   "  {<PgDn>}   scrolls forward through the list of printers.",
                   "  {<PgUp>}   scrolls backward through the list of printers.",
                   "",
                   "  If your printer is not listed, try a similar printer of the",
                   "  same make, or set it up with one of the custom options of the",
                   "  printer selection menu.",
                   "",
                   "  {<Esc>}    returns to the printer selection menu, ignoring any",
                   "           printer changes.",
               });
    EXPECT_EQ(vc.Row(25), std::string(80, ' '));  // no lock indicators
    EXPECT_EQ(vc.Row(2), std::string(80, ' '));   // no clock
  });
  vc.Press(keys::kEnter);
  printer::ShowPrinterHelp(setup, printer::PrinterHelpId::kPickList);
  EXPECT_TRUE(vc.ScriptDone());
}

}  // namespace
}  // namespace printertest
