/*
 * Paints the palette and the miniature main screen cell by cell, reading the colours from
 * app.config.Colours on each call, so a changed colour appears as soon as its part is drawn again.
 * The parts are separate functions because the colour sub-menus repaint them singly. They overlap
 * in places and nothing is saved underneath: title line and caption go over the backdrop, and the
 * bar goes over the items.
 */
#include "setup/main_screen.h"

#include <array>
#include <string>

#include "setup/box_drawing.h"

namespace setup {

namespace {

constexpr char kUpperHalfBlock = '\xDF';

// The hot-key letter is kept apart because it is drawn in a colour of its own.
struct MenuLabel {
  char Letter;
  std::string_view Rest;  // 23 characters from column 45
};

// The position in this table is the item number less one, so reordering it changes which number
// each label and letter stands for.
constexpr std::array<MenuLabel, kSetupMenuItems> kMenuLabels = {{
    {'B', "ackdrop Colors         "},
    {'M', "ain Menu Colors        "},
    {'H', "elp Screen Colors      "},
    {'P', "reference Box Colors   "},
    {'D', "ialog Box Colors       "},
    {'R', "eport / Display Colors "},
    {'C', "ustom Printer Setup    "},
    {'S', "ave Changes to Disk    "},
    {'Q', "uit Installation       "},
}};

// Each key stands under the middle of its swatch, at column 2 + 5 * c: E, for colour 12, is in
// column 62.
constexpr std::string_view kPaletteKeys =
    " 0    1    2    3    4    5    6    7    8    9    Q    W    E    R    T    Y";

}  // namespace

// Items count from 1, and the index is not checked, so only 1..9 may be passed.
char MenuLetter(int item) {
  return kMenuLabels[item - 1].Letter;
}

void DrawPalette(SetupApp& app) {
  tui::Screen& screen = app.screen();
  for (int c = 0; c <= 15; ++c) screen.WriteAt(1 + 5 * c, 2, c, 0, Repeat(kUpperHalfBlock, 3));
  screen.WriteAt(1, 3, 3, 0, kPaletteKeys);
}

// Each full row is 51 cells, columns 30..80: 47 inside, two frame characters and two outer blanks.
// The upper divider has the same width, 7 + 1 + 31 + 1 + 7 = 47. The menu box's own cells are
// skipped, so redrawing the backdrop leaves the menu intact.
void DrawMiniBackdrop(SetupApp& app) {
  tui::Screen& screen = app.screen();
  const int fg = app.config.Colours.BackdropBorder, bg = app.config.Colours.BackdropBackground;
  const std::string bars = Repeat(kDoubleBox.horizontal, 7),
                    wide = Repeat(kDoubleBox.horizontal, 31);
  const std::string open = FrameRow(kDoubleBox.vertical, Repeat(' ', 47), kDoubleBox.vertical);

  screen.WriteAt(
      30, 6, fg, bg,
      FrameRow(kDoubleBox.top_left, bars + kDoubleBox.top_tee + wide + kDoubleBox.top_tee + bars,
               kDoubleBox.top_right));
  screen.WriteAt(30, 7, fg, bg,
                 FrameRow(kDoubleBox.vertical,
                          Repeat(' ', 7) + kDoubleBox.vertical + Repeat(' ', 31) +
                              kDoubleBox.vertical + Repeat(' ', 7),
                          kDoubleBox.vertical));
  screen.WriteAt(30, 8, fg, bg,
                 FrameRow(kDoubleBox.left_tee,
                          bars + kDoubleBox.bottom_tee + wide + kDoubleBox.bottom_tee + bars,
                          kDoubleBox.right_tee));
  screen.WriteAt(30, 9, fg, bg, open);
  // The shadow starts one row below the top of the menu box, so on row 10 these two cells still
  // belong to the backdrop.
  screen.WriteAt(70, 10, fg, bg, "  ");
  // The sides beside the menu box; columns 70..71 and row 21 under the box stay black as
  // its shadow.
  for (int row = 10; row <= 21; ++row) {
    screen.WriteAt(30, row, fg, bg, std::string(" ") + kDoubleBox.vertical + Repeat(' ', 9));
    screen.WriteAt(72, row, fg, bg, Repeat(' ', 7) + kDoubleBox.vertical + ' ');
  }
  // The shadow under the box is shifted two columns to the right and covers 43..71, which leaves
  // columns 41..42 to be filled here.
  screen.WriteAt(41, 21, fg, bg, "  ");
  screen.WriteAt(30, 22, fg, bg, open);
  screen.WriteAt(
      30, 23, fg, bg,
      FrameRow(kDoubleBox.left_tee, Repeat(kDoubleBox.horizontal, 47), kDoubleBox.right_tee));
  screen.WriteAt(30, 24, fg, bg, open);
  screen.WriteAt(
      30, 25, fg, bg,
      FrameRow(kDoubleBox.bottom_left, Repeat(kDoubleBox.horizontal, 47), kDoubleBox.bottom_right));
  // These come last because rows 7 and 24 have just been blanked.
  DrawTitleLine(app);
  DrawF7Caption(app);
}

void DrawTitleLine(SetupApp& app) {
  tui::Screen& screen = app.screen();
  const int fg = app.config.Colours.BackdropTitle, bg = app.config.Colours.BackdropBackground;
  screen.WriteAt(33, 7, fg, bg, "File:");
  screen.WriteAt(44, 7, fg, bg, "Tulmo Install  Ver 1.1");
  screen.WriteAt(73, 7, fg, bg, "Time:");
}

void DrawF7Caption(SetupApp& app) {
  app.screen().WriteAt(41, 24, app.config.Colours.BackdropHelpCaption,
                       app.config.Colours.BackdropBackground, "<F7> Factory default settings");
}

void DrawMenuFrame(SetupApp& app) {
  // The title "Install" stands in the gap of the top line.
  DrawSingleFrame(app.screen(), 41, 10, 69, 20, app.config.Colours.MenuBorder,
                  app.config.Colours.MenuBackground, 51, 59);
}

void DrawMenuTitle(SetupApp& app) {
  app.screen().WriteAt(52, 10, app.config.Colours.MenuTitle, app.config.Colours.MenuBackground,
                       "Install");
}

// A two-cell letter piece and a 23-cell rest fill columns 43..67, exactly the 25 cells of the bar.
// With the frame's columns on either side, this covers the whole inside of the box, so a new
// background needs no separate fill.
void DrawMenuItems(SetupApp& app) {
  tui::Screen& screen = app.screen();
  const config::ColourScheme& c = app.config.Colours;
  for (int item = 1; item <= kSetupMenuItems; ++item) {
    const MenuLabel& label = kMenuLabels[item - 1];
    screen.WriteAt(43, MenuRow(item), c.MenuFirstLetter, c.MenuBackground,
                   std::string(" ") + label.Letter);
    screen.WriteAt(45, MenuRow(item), c.MenuOptions, c.MenuBackground, label.Rest);
  }
}

// Changes attributes only and does not clear a bar left on another row; that takes a DrawMenuItems
// call first.
void DrawMenuBar(SetupApp& app) {
  app.screen().PaintAttr(kMenuBarColumn, MenuRow(app.SetupMenuItem),
                         app.config.Colours.MenuHighlightFg, app.config.Colours.MenuHighlightBg,
                         kMenuBarCells);
}

// The bar must follow the items, which would otherwise wipe it. The palette is not part of this
// and has its own call.
void DrawMainScreen(SetupApp& app) {
  DrawMiniBackdrop(app);
  DrawMenuFrame(app);
  DrawMenuItems(app);
  DrawMenuTitle(app);
  DrawMenuBar(app);
}

}  // namespace setup
