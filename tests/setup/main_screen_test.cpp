// The set-up program's main screen: the palette and the miniature of the planner's main
// screen, cell for cell.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "setup/main_screen.h"
#include "tests/setup/setup_fixture.h"

namespace setuptest {
namespace {

// Columns 30..80 of rows 6..25, the bar on the first item.
constexpr std::array<const char*, 20> kMiniatureText = {
    " ╔═══════╦═══════════════════════════════╦═══════╗ ",  // 6
    " ║ File: ║    Tulmo Install  Ver 1.1     ║ Time: ║ ",  // 7
    " ╠═══════╩═══════════════════════════════╩═══════╣ ",  // 8
    " ║                                               ║ ",  // 9
    " ║          ┌──────── Install ────────┐          ║ ",  // 10
    " ║          │ Backdrop Colors         │          ║ ",  // 11
    " ║          │ Main Menu Colors        │          ║ ",  // 12
    " ║          │ Help Screen Colors      │          ║ ",  // 13
    " ║          │ Preference Box Colors   │          ║ ",  // 14
    " ║          │ Dialog Box Colors       │          ║ ",  // 15
    " ║          │ Report / Display Colors │          ║ ",  // 16
    " ║          │ Custom Printer Setup    │          ║ ",  // 17
    " ║          │ Save Changes to Disk    │          ║ ",  // 18
    " ║          │ Quit Installation       │          ║ ",  // 19
    " ║          └─────────────────────────┘          ║ ",  // 20
    " ║                                               ║ ",  // 21
    " ║                                               ║ ",  // 22
    " ╠═══════════════════════════════════════════════╣ ",  // 23
    " ║         <F7> Factory default settings         ║ ",  // 24
    " ╚═══════════════════════════════════════════════╝ ",  // 25
};

// The colours of the same cells: b backdrop frame, t title line, c F7 caption, f menu
// frame, T menu title, o menu options, l first letters, h highlight bar, and . the black of
// the cleared screen showing through as the menu box's shadow.
constexpr std::array<const char*, 20> kMiniatureColours = {
    "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",  // 6
    "bbbtttttbbbbbbttttttttttttttttttttttbbbbbbbtttttbbb",  // 7
    "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",  // 8
    "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",  // 9
    "bbbbbbbbbbbfffffffffffTTTTTTTfffffffffffbbbbbbbbbbb",  // 10
    "bbbbbbbbbbbffhhhhhhhhhhhhhhhhhhhhhhhhhff..bbbbbbbbb",  // 11
    "bbbbbbbbbbbfflloooooooooooooooooooooooff..bbbbbbbbb",  // 12
    "bbbbbbbbbbbfflloooooooooooooooooooooooff..bbbbbbbbb",  // 13
    "bbbbbbbbbbbfflloooooooooooooooooooooooff..bbbbbbbbb",  // 14
    "bbbbbbbbbbbfflloooooooooooooooooooooooff..bbbbbbbbb",  // 15
    "bbbbbbbbbbbfflloooooooooooooooooooooooff..bbbbbbbbb",  // 16
    "bbbbbbbbbbbfflloooooooooooooooooooooooff..bbbbbbbbb",  // 17
    "bbbbbbbbbbbfflloooooooooooooooooooooooff..bbbbbbbbb",  // 18
    "bbbbbbbbbbbfflloooooooooooooooooooooooff..bbbbbbbbb",  // 19
    "bbbbbbbbbbbfffffffffffffffffffffffffffff..bbbbbbbbb",  // 20
    "bbbbbbbbbbbbb.............................bbbbbbbbb",  // 21
    "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",  // 22
    "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",  // 23
    "bbbbbbbbbbbcccccccccccccccccccccccccccccbbbbbbbbbbb",  // 24
    "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",  // 25
};

// Turns the role letters of kMiniatureColours into attributes, so the expected picture is drawn
// once and holds for whatever scheme the program has loaded.
class MainScreenTest : public SetupTest {
 protected:
  // Reads the scheme at the moment of the call, not when the script is built, so the colours set
  // between start-up and the main body are the ones compared.
  int AttrOf(char role) const {
    switch (role) {
      case 'b':
        return MakeAttr(c().BackdropBorder, c().BackdropBackground);
      case 't':
        return MakeAttr(c().BackdropTitle, c().BackdropBackground);
      case 'c':
        return MakeAttr(c().BackdropHelpCaption, c().BackdropBackground);
      case 'f':
        return MakeAttr(c().MenuBorder, c().MenuBackground);
      case 'T':
        return MakeAttr(c().MenuTitle, c().MenuBackground);
      case 'o':
        return MakeAttr(c().MenuOptions, c().MenuBackground);
      case 'l':
        return MakeAttr(c().MenuFirstLetter, c().MenuBackground);
      case 'h':
        return MakeAttr(c().MenuHighlightFg, c().MenuHighlightBg);
      // Only '.' is meant to land here: grey on black, the cleared screen. A mistyped letter in
      // the table would also be taken for it.
      default:
        return MakeAttr(7, 0);
    }
  }
};

TEST_F(MainScreenTest, MiniatureIsThePlannerScreenCellForCell) {
  // Queued now but run inside RunToEnd, once the first screen is up and before Q is handed over.
  // Nothing is pending, so Q ends the program without a question.
  vc.Then([this] {
      for (int row = 6; row <= 25; ++row) {
        // The frame characters take several bytes each, so a row of text is compared as a whole
        // string and never indexed by column.
        EXPECT_EQ(vc.Text(30, row, 51), kMiniatureText[row - 6]) << "row " << row;
        // The colour table is plain ASCII, one byte a cell, so here indexing works: column 43 of
        // row 11 is [5][13], an 'h', the first cell of the bar.
        for (int column = 30; column <= 80; ++column)
          EXPECT_EQ(vc.Attr(column, row), AttrOf(kMiniatureColours[row - 6][column - 30]))
              << column << "," << row << " (" << kMiniatureColours[row - 6][column - 30] << ")";
      }
      // Left of the miniature and above it the screen stays cleared.
      for (int row = 4; row <= 25; ++row) {
        // Rows 4 and 5 are blank across all 80 columns; from row 6 the miniature starts at column
        // 30, leaving columns 1 to 29. Rows 1 to 3 are left out because the palette stands there.
        const int width = row < 6 ? 80 : 29;
        EXPECT_EQ(vc.Text(1, row, width), std::string(static_cast<std::size_t>(width), ' '));
        // A blank painted in another background would pass the text check, so the attribute is
        // checked too.
        EXPECT_TRUE(vc.AttrRun(1, row, width, MakeAttr(7, 0))) << "row " << row;
      }
    }).Press(KeyForChar('Q'));
  // With a configuration file present, start-up does not stop at the printer menu, which would
  // take the Q meant for the main menu.
  StartWithConfig();
  // Has to come after start-up, which sets up the scheme, and before RunToEnd, which paints from
  // it. Writing the slots directly does not mark a change as pending.
  UseDistinctColours();
  RunToEnd();
}

TEST_F(MainScreenTest, PaletteShowsEachColourOverTheKeyThatGivesIt) {
  vc.Then([this] {
      for (int colour = 0; colour <= 15; ++colour) {
        // Swatches are five columns apart: colour 0 starts at column 1, colour 15 at 76, its two
        // trailing blanks ending at column 80.
        const int column = 1 + 5 * colour;
        EXPECT_EQ(vc.Text(column, 2, 5), "▀▀▀  ") << "colour " << colour;
        // Only the three block cells carry the colour. Colour 0 is black on black, so it is the
        // text check that proves its blocks are there.
        EXPECT_TRUE(vc.AttrRun(column, 2, 3, MakeAttr(colour, 0))) << "colour " << colour;
      }
      // Each key stands under the middle block of its swatch, at column 2 + 5 * colour: Q, for
      // colour 10, at 52 and Y, for 15, at 77, where the text ends.
      EXPECT_EQ(vc.Text(1, 3, 77),
                " 0    1    2    3    4    5    6    7    8    9    Q    W    E    R    T    Y");
      EXPECT_TRUE(vc.AttrRun(1, 3, 77, MakeAttr(3, 0)));
    }).Press(KeyForChar('q'));
  // No distinct colours here: the palette is expected in fixed colour numbers, not in those of the
  // scheme.
  StartWithConfig();
  RunToEnd();
}

}  // namespace
}  // namespace setuptest
