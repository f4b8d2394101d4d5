// The colour sub-menus: their lists and swatches, the colour keys, the previews and what each
// change redraws, F2, F7 and the remembered element.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "setup/main_screen.h"
#include "tests/setup/setup_fixture.h"

namespace setuptest {
namespace {

constexpr int kLabel = MakeAttr(2, 0), kCurrent = MakeAttr(14, 0);

// The screen cells a UTF-8 text takes.
int Cells(const std::string& text) {
  int cells = 0;
  for (const char ch : text) cells += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
  return cells;
}

int ElementRow(int element) {
  return 12 + element;
}

class ColourMenuTest : public SetupTest {
 protected:
  // Runs the program on the script given so far, then Q (and N should the question come).
  void RunThenQuit(bool changed = false) {
    vc.Press(KeyForChar('Q'));
    if (changed) vc.Press(KeyForChar('N'));
    StartWithConfig();
    UseDistinctColours();
    RunToEnd();
  }
  // The highlighted element of the open sub-menu, 0 for none.
  int Highlighted(int elements) const {
    int found = 0;
    for (int k = 1; k <= elements; ++k) {
      if (vc.AttrRun(1, ElementRow(k), 22, kCurrent)) {
        EXPECT_EQ(found, 0) << "two elements highlighted";
        found = k;
      } else {
        EXPECT_TRUE(vc.AttrRun(1, ElementRow(k), 22, kLabel)) << "element " << k;
      }
    }
    return found;
  }
  int Swatch(int element) const {
    EXPECT_EQ(vc.Text(25, ElementRow(element), 3), "≡÷≡");
    return vc.Attr(25, ElementRow(element));
  }
};

struct GroupCase {
  char key;
  int item;
  const char* title;
  std::vector<std::string> labels;
};

const std::vector<GroupCase> kGroupCases = {
    {'B',
     1,
     "Backdrop Colors Sub Menu",
     {"Background ···········", "Border ···············", "Title ················",
      "Help Caption ·········"}},
    {'m',
     2,
     "Main Menu Colors Sub Menu",
     {"Background ···········", "Options···············", "Border ···············",
      "Title ················", "Highlighted Foreground", "Highlighted Background",
      "1st Letter Caps ······"}},
    {'H',
     3,
     "Help Colors Sub Menu",
     {"Background ···········", "Foreground············", "Border ···············",
      "Title ················", "Highlighted Foreground", "Highlighted Background"}},
    {'p',
     4,
     "Preference Colors Sub Menu",
     {"Background ···········", "Foreground············", "Border ···············",
      "Highlighted Foreground", "Highlighted Background"}},
    {'D',
     5,
     "Dialog Colors Sub Menu",
     {"Background ···········", "Foreground············", "Border ···············",
      "Highlighted Foreground", "Highlighted Background"}},
    {'r',
     6,
     "Report Colors Sub Menu",
     {"Column Headings·······", "Data Foreground·······", "Highlighted Foreground",
      "Highlighted Background"}},
};

// Each sub-menu lists its elements with their swatches at the left, and leaving it gives the
// screen back as it was, with the bar on the group's item.
TEST_F(ColourMenuTest, SubMenusListTheirElementsAndLeaveTheScreenAsTheyFoundIt) {
  platform::ScreenBuffer before;
  for (const GroupCase& group : kGroupCases) {
    // The bar moves onto the item first, so that the screen to come back to is known.
    if (group.item > 1) vc.Press(keys::kDown);
    vc.Then([this, &before] { before = vc.screen(); });
    vc.Press(KeyForChar(group.key)).Then([this, group] {
      SCOPED_TRACE(group.title);
      EXPECT_EQ(vc.Text(1, 11, 27),
                std::string(group.title) + std::string(27 - std::string(group.title).size(), ' '));
      EXPECT_EQ(vc.Attr(1, 11), MakeAttr(15, 0));
      const int n = static_cast<int>(group.labels.size());
      for (int k = 1; k <= n; ++k) {
        EXPECT_EQ(vc.Text(1, ElementRow(k), 22), group.labels[k - 1]);
        EXPECT_EQ(vc.Text(23, ElementRow(k), 2), "  ");
      }
      EXPECT_EQ(Highlighted(n), 1);
      EXPECT_EQ(vc.Text(1, 21, 27), "<F2> Reset  <Esc> When done");
      EXPECT_TRUE(vc.AttrRun(1, 21, 4, MakeAttr(15, 4)));
      EXPECT_TRUE(vc.AttrRun(5, 21, 8, MakeAttr(7, 0)));
      EXPECT_TRUE(vc.AttrRun(13, 21, 5, MakeAttr(15, 4)));
      for (int row = ElementRow(n) + 1; row <= 20; ++row)
        EXPECT_TRUE(vc.AttrRun(1, row, 27, MakeAttr(2, 0))) << "row " << row;
    });
    vc.Press(keys::kEsc).Then([this, &before, group] {
      SCOPED_TRACE(group.title);
      // The sub-menu's area is left as green-on-black blanks.
      const auto expected = [&before](int column, int row) {
        const bool area = column <= 27 && row >= 11 && row <= 21;
        return area ? platform::Cell{' ', MakeAttr(2, 0)} : before.at(column, row);
      };
      for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= 80; ++column)
          ASSERT_EQ(vc.screen().at(column, row), expected(column, row))
              << column << "," << row << "\n"
              << vc.Dump();
    });
  }
  RunThenQuit();
  EXPECT_EQ(files.writes_attempted, 0);
}

// Up on the first element wraps to the last; the colour key Y gives the highlighted element
// yellow, on its swatch and in the preview at once.
TEST_F(ColourMenuTest, ReportHighlightedBackgroundTurnsTheBarYellow) {
  vc.Press({KeyForChar('R'), keys::kUp}).Then([this] {
    EXPECT_EQ(Highlighted(4), 4);
    EXPECT_FALSE(app.ChangesPending);
  });
  vc.Press(KeyForChar('Y')).Then([this] {
    EXPECT_EQ(c().ReportHighlightBg, 15);
    EXPECT_EQ(Swatch(4), MakeAttr(15, 0));
    EXPECT_EQ(vc.Text(57, 12, 21), "Ford Motor    7134.27");
    EXPECT_TRUE(vc.AttrRun(56, 12, 23, MakeAttr(c().ReportHighlightFg, 15))) << vc.Dump();
    EXPECT_TRUE(app.ChangesPending);
    EXPECT_EQ(Highlighted(4), 4);
  });
  vc.Press(keys::kEsc);
  RunThenQuit(true);
}

TEST_F(ColourMenuTest, MainMenuGroupWrapsAndKeepsTheBarOnItsItem) {
  vc.Press({KeyForChar('M'), keys::kUp}).Then([this] {
    EXPECT_EQ(Highlighted(7), 7);
    EXPECT_TRUE(vc.AttrRun(43, 12, 25, MakeAttr(c().MenuHighlightFg, c().MenuHighlightBg)));
  });
  vc.Press(keys::kDown).Then([this] { EXPECT_EQ(Highlighted(7), 1); });
  // Options repaints the labels, which takes the bar away until the sub-menu closes.
  vc.Press({keys::kDown, KeyForChar('e')}).Then([this] {
    EXPECT_TRUE(vc.AttrRun(45, 12, 23, MakeAttr(12, c().MenuBackground))) << vc.Dump();
  });
  vc.Press(keys::kEsc).Then([this] {
    EXPECT_TRUE(vc.AttrRun(43, 12, 25, MakeAttr(c().MenuHighlightFg, c().MenuHighlightBg)));
  });
  RunThenQuit(true);
}

TEST_F(ColourMenuTest, SubMenuOpensOnTheElementHighlightedWhenItWasLeft) {
  vc.Press({KeyForChar('H'), keys::kDown, keys::kDown, keys::kEsc});
  vc.Press(KeyForChar('P')).Then([this] { EXPECT_EQ(Highlighted(5), 1); });
  vc.Press({keys::kUp, keys::kEsc});
  vc.Press(KeyForChar('H')).Then([this] { EXPECT_EQ(Highlighted(6), 3); });
  vc.Press({keys::kEsc, KeyForChar('P')}).Then([this] { EXPECT_EQ(Highlighted(5), 5); });
  vc.Press(keys::kEsc);
  RunThenQuit();
}

TEST_F(ColourMenuTest, F2PutsBackTheGroupsFactoryColoursAndRedrawsThePreview) {
  vc.Press({KeyForChar('H'), KeyForChar('0'), keys::kDown, KeyForChar('4')});
  vc.Press(keys::kF2).Then([this] {
    const config::ColourScheme& h = c();
    EXPECT_EQ((std::vector<int>{h.HelpBackground, h.HelpForeground, h.HelpBorder, h.HelpTitle,
                                h.HelpHighlightFg, h.HelpHighlightBg}),
              (std::vector<int>{1, 11, 11, 11, 1, 3}));
    const int swatches[] = {1, 11, 11, 11, 1, 3};
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(Swatch(k), MakeAttr(swatches[k - 1], 0)) << k;
    EXPECT_EQ(vc.Text(47, 9, 16), " Help - Install ");
    EXPECT_TRUE(vc.AttrRun(47, 9, 16, MakeAttr(11, 1)));
    EXPECT_EQ(vc.Attr(33, 9), MakeAttr(11, 1));
    EXPECT_TRUE(vc.AttrRun(34, 12, 43, MakeAttr(11, 1)));
    // Every highlight covers its words exactly, in the factory highlight on the help text.
    struct Run {
      int column, row;
      std::string words;
    };
    const Run runs[] = {{50, 11, " Main Menu "}, {45, 13, "<Enter>"},     {35, 14, "C"},
                        {41, 17, "<F7>"},        {50, 18, " Sub  Menu "}, {54, 21, "<F2>"},
                        {49, 22, "<Esc>"}};
    for (const Run& run : runs) {
      const int cells = static_cast<int>(run.words.size());
      EXPECT_EQ(vc.Text(run.column, run.row, cells), run.words);
      EXPECT_TRUE(vc.AttrRun(run.column, run.row, cells, MakeAttr(1, 3))) << run.words;
      EXPECT_EQ(vc.Attr(run.column - 1, run.row), MakeAttr(11, 1)) << run.words;
      EXPECT_EQ(vc.Attr(run.column + cells, run.row), MakeAttr(11, 1)) << run.words;
    }
    // The other groups keep their colours.
    EXPECT_EQ(h.BackdropBorder, 2);
    EXPECT_EQ(Highlighted(6), 2);
  });
  vc.Press(keys::kEsc);
  RunThenQuit(true);
}

// F7 works only in the main menu: the red notice, closed by Esc alone. Enter changes
// nothing either, so quitting asks no question.
TEST_F(ColourMenuTest, F7AndEnterInASubMenuChangeNothing) {
  vc.Press({KeyForChar('D'), keys::kDown, keys::kF7}).Then([this] {
    EXPECT_EQ(vc.Text(15, 5, 51), " <F7> Only available from Main Menu     Press <Esc>");
    EXPECT_TRUE(vc.AttrRun(15, 5, 51, MakeAttr(14, 4)));
    EXPECT_EQ(vc.Char(13, 4), 0xDA);  // the single frame
    EXPECT_EQ(vc.Char(67, 6), 0xD9);
    EXPECT_EQ(vc.Attr(13, 5), MakeAttr(15, 4));
    EXPECT_EQ(vc.CountTones({777, 50}), 3);
  });
  vc.Press({keys::kEnter, KeyForChar('x'), keys::kF7}).Then([this] {
    EXPECT_EQ(vc.Text(15, 5, 5), " <F7>");
    EXPECT_EQ(vc.CountTones({777, 50}), 3);
  });
  vc.Press(keys::kEsc).Then([this] {
    EXPECT_EQ(vc.Text(15, 5, 5), "     ");
    EXPECT_EQ(Highlighted(5), 2);
  });
  vc.Press({keys::kEnter, keys::kEsc});
  RunThenQuit();
  EXPECT_EQ(c().DialogForeground, 24 % 16);
}

// The preview windows as drawn, frame and texts.
TEST_F(ColourMenuTest, PreviewsStandBesideTheirSubMenus) {
  struct Line {
    int column, row;
    std::string text;
  };
  const std::vector<std::pair<char, std::vector<Line>>> cases = {
      {'H',
       {{32, 9, " ┌───────────── Help - Install ──────────────┐ "},
        {32, 10, " │                                           │ "},
        {32, 11, " │                 Main Menu                 │ "},
        {32, 20, " │ Press 0 1 2 3 4 5 6 7 8 9 Q W E R T Y to  │ "},
        {32, 24, " └───────────────────────────────────────────┘ "}}},
      {'P',
       {{34, 12, " ┌──────────────────────────────────────┐ "},
        {34, 14, " │ Element 4   Element 5   Element 6    │ "},
        {34, 16, " └──────────────────────────────────────┘ "}}},
      {'D',
       {{34, 13, " ┌──────────────────────────────────────┐ "},
        {34, 14, " │ Enter Company Name  Vove Dazuv       │ "},
        {34, 15, " └──────────────────────────────────────┘ "}}},
      {'R',
       {{30, 8, " ╠═══════╩═══════════════╦═══════════════╩═══════╣ "},
        {30, 9, " ║ Creditor          Bal ║ Creditor          Bal ║ "},
        {30, 10, " ╟───────────────────────╫───────────────────────╢ "},
        {30, 11, " ║ MasterCard    1862.19 ║ J.C. Penny     947.36 ║ "},
        {30, 12, " ║ Visa           335.74 ║ Ford Motor    7134.27 ║ "},
        {30, 22, " ║                       ║                       ║ "},
        {30, 23, " ╠═══════════════════════╩═══════════════════════╣ "}}},
  };
  for (const auto& [key, lines] : cases) {
    const auto check = [this, key, lines] {
      for (const Line& line : lines)
        EXPECT_EQ(vc.Text(line.column, line.row, Cells(line.text)), line.text)
            << key << " row " << line.row;
    };
    vc.Press(KeyForChar(key)).Then(check);
    // A new colour for the third element (the frame, where the preview has its own) draws
    // the same cells again.
    vc.Press({keys::kDown, keys::kDown, KeyForChar('T')}).Then(check);
    vc.Press(keys::kEsc);
  }
  RunThenQuit(true);
}

// Each colour change redraws the parts of the preview that use the colour, and only those.
TEST_F(ColourMenuTest, AColourChangeRedrawsWhatUsesIt) {
  struct Case {
    const char* what;
    char group;
    int element;
    int column, row;            // a cell that takes the new colour
    bool background;            // as its background
    int kept_column, kept_row;  // a cell of a part the change must not redraw
  };
  static constexpr int kNew = 12;  // the E key
  const Case cases[] = {
      {"backdrop border", 'B', 2, 31, 6, false, 42, 10},
      {"backdrop background", 'B', 1, 33, 7, true, 42, 10},
      {"backdrop title", 'B', 3, 44, 7, false, 41, 24},
      {"backdrop help caption", 'B', 4, 41, 24, false, 31, 6},
      {"menu options", 'M', 2, 45, 13, false, 42, 13},
      {"menu first letters", 'M', 7, 44, 13, false, 52, 10},
      {"menu title", 'M', 4, 52, 10, false, 42, 10},
      {"menu background behind the title", 'M', 1, 52, 10, true, 31, 6},
      {"menu highlight background", 'M', 6, 45, 12, true, 45, 13},
      {"help title", 'H', 4, 48, 9, false, 33, 9},
      {"help border", 'H', 3, 33, 10, false, 35, 12},
      {"help foreground", 'H', 2, 36, 12, false, 33, 9},
      {"help highlight foreground", 'H', 5, 50, 11, false, 36, 12},
      {"preference background", 'P', 1, 35, 12, true, 31, 6},
      {"preference highlight background", 'P', 5, 61, 14, true, 37, 13},
      {"dialog foreground", 'D', 2, 37, 14, false, 35, 13},
      {"dialog highlight foreground", 'D', 4, 57, 14, false, 37, 14},
      {"report headings", 'R', 1, 33, 9, false, 33, 11},
      {"report data", 'R', 2, 33, 11, false, 33, 9},
  };
  // Each sub-menu opens on the element it was left on.
  std::map<char, std::pair<int, int>> at = {{'B', {1, 4}}, {'M', {1, 7}}, {'H', {1, 6}},
                                            {'P', {1, 5}}, {'D', {1, 5}}, {'R', {1, 4}}};
  // A mark put into the other part's cell shows whether the change drew over it.
  const platform::Cell mark{'\x01', MakeAttr(0, 7)};
  for (const Case& t : cases) {
    vc.Press(KeyForChar(t.group));
    auto& [current, elements] = at[t.group];
    vc.Press(keys::kDown, (t.element - current + elements) % elements);
    current = t.element;
    vc.Then([this, t] { app.screen().WriteAt(t.kept_column, t.kept_row, 0, 7, "\x01"); });
    vc.Press(KeyForChar('E')).Then([this, t, mark] {
      const int attr = vc.Attr(t.column, t.row);
      EXPECT_EQ(t.background ? attr >> 4 : attr & 0x0F, kNew) << t.what << "\n" << vc.Dump();
      EXPECT_EQ(vc.screen().at(t.kept_column, t.kept_row), mark) << t.what;
    });
    vc.Press(keys::kEsc);
  }
  RunThenQuit(true);
}

TEST_F(ColourMenuTest, DialogPreviewShowsTheCursorAfterItsField) {
  vc.Press(KeyForChar('D')).Then([this] {
    EXPECT_EQ(vc.View().Cursor(), platform::CursorShape::kNormal);
    EXPECT_EQ(vc.View().CursorColumn(), 67);
    EXPECT_EQ(vc.View().CursorRow(), 14);
  });
  vc.Press(keys::kEsc).Then([this] {
    EXPECT_EQ(vc.View().Cursor(), platform::CursorShape::kHidden);
  });
  RunThenQuit();
}

}  // namespace
}  // namespace setuptest
