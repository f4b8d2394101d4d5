#include "config/printer_help.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "tests/config/printer_fixture.h"
#include "tui/help_page.h"

namespace configtest {
namespace {

struct PageShape {
  config::PrinterHelpId id;
  int first_line, first_count, second_line, second_count;
};

// Every page fits the window: its lines within the inside, braces paired, and the rows each
// screen is laid out on.
TEST(PrinterHelpTest, PagesFitTheHelpWindow) {
  const PageShape shapes[] = {
      {config::PrinterHelpId::kPickList, 1, 15, 0, 0},
      {config::PrinterHelpId::kDotMatrix, 0, 17, 1, 13},
      {config::PrinterHelpId::kLaser, 1, 15, 1, 15},
      {config::PrinterHelpId::kPrinterMenu, 1, 16, 1, 12},
  };
  for (const PageShape& shape : shapes) {
    const config::PrinterHelpScreen* help = config::FindPrinterHelp(shape.id);
    ASSERT_NE(help, nullptr);
    SCOPED_TRACE(std::string(help->Title));
    EXPECT_EQ(help->First.FirstLine, shape.first_line);
    EXPECT_EQ(help->First.Lines.size(), static_cast<std::size_t>(shape.first_count));
    EXPECT_EQ(help->Second.Lines.size(), static_cast<std::size_t>(shape.second_count));
    if (shape.second_count > 0) {
      EXPECT_EQ(help->Second.FirstLine, shape.second_line);
    }
    for (const config::PrinterHelpPage* page : {&help->First, &help->Second}) {
      for (std::string_view line : page->Lines) {
        std::string shown;
        int open = 0;
        for (char c : line) {
          if (c == '{') {
            ++open;
          } else if (c == '}') {
            --open;
          } else {
            shown += c;
          }
          EXPECT_TRUE(open == 0 || open == 1) << line;
        }
        EXPECT_EQ(open, 0) << line;
        EXPECT_LE(shown.size(), static_cast<std::size_t>(config::kPrinterHelpWidth)) << line;
      }
    }
  }
  EXPECT_EQ(config::FindPrinterHelp(config::PrinterHelpId::kNone), nullptr);
}

// The printer help window cell by cell: a page's lines with their braced runs highlighted, the
// cleared inside around them, the frame, the title and the page mark.
class PrinterHelpWindowTest : public PrinterSetupTest {
 protected:
  struct Colours {
    int text, highlight, inside, title, mark;
  };
  void ExpectPage(const Colours& c, int first_line, std::initializer_list<std::string_view> lines) {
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
      text.resize(66, ' ');
      attrs.resize(66, c.inside);
      EXPECT_EQ(vc.Text(8, row, 66), text) << "line " << k << "\n" << vc.Dump();
      for (int i = 0; i < 66; ++i)
        ASSERT_EQ(vc.Attr(8 + i, row), attrs[i]) << "line " << k << " column " << 8 + i;
    }
  }
  void ExpectWindow(const Colours& c, std::string_view title, std::string_view mark) {
    const int length = static_cast<int>(title.size());
    EXPECT_EQ(vc.Text(40 - length / 2, 4, length), title);
    EXPECT_EQ(vc.Attr(40 - length / 2, 4), c.title);
    EXPECT_EQ(vc.Text(5, 4, 3), " ┌─");
    EXPECT_EQ(vc.Text(5, 22, 3), " └─");
    EXPECT_EQ(vc.Text(74, 22, 3), "─┘ ");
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
  struct Case {
    bool monochrome;
    Colours colours;
  };
  const Case cases[] = {
      {false, {MakeAttr(3, 0), MakeAttr(14, 4), MakeAttr(14, 0), MakeAttr(15, 0), MakeAttr(15, 0)}},
      {true, {MakeAttr(7, 0), MakeAttr(0, 7), MakeAttr(7, 0), MakeAttr(7, 0), MakeAttr(15, 0)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.monochrome ? "monochrome" : "colour");
    if (c.monochrome) UseMonochromeSetup();
    const auto first_page = [&] {
      ExpectWindow(c.colours, " Help - Printer Installation Menu ", "PgDn");
      ExpectPage(c.colours, 1,
                 {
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
                 });
    };
    vc.Then(first_page);
    vc.Press(keys::kPgDn).Then([&] {
      ExpectWindow(c.colours, " Help - Printer Installation Menu ", "PgUp");
      ExpectPage(c.colours, 1,
                 {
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
                 });
    });
    vc.Press(keys::kPgUp).Then(first_page);
    vc.Press(keys::kEsc);
    config::ShowPrinterHelp(setup, config::PrinterHelpId::kPrinterMenu);
    EXPECT_TRUE(vc.ScriptDone());
  }
}

TEST_F(PrinterHelpWindowTest, OnePageHelpHasNoMarkAndLeavesTheStatusLineAlone) {
  const Colours colours{MakeAttr(3, 0), MakeAttr(14, 4), MakeAttr(14, 0), MakeAttr(15, 0), 0};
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
  config::ShowPrinterHelp(setup, config::PrinterHelpId::kPickList);
  EXPECT_TRUE(vc.ScriptDone());
}

}  // namespace
}  // namespace configtest
