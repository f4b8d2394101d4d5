// The set-up program's main screen: the colour palette and a live miniature of the planner's
// main screen, drawn in the colours being edited. Its menu box is the set-up menu.
#pragma once

#include <string_view>

#include "setup/setup_app.h"

namespace setup {

inline constexpr int kSetupMenuItems = 9;
inline constexpr int kMenuBarColumn = 43;
inline constexpr int kMenuBarCells = 25;

// Item k (1..9) stands on row k + 10.
constexpr int MenuRow(int item) {
  return item + 10;
}

// The sixteen colour swatches on row 2 with the key for each colour beneath.
void DrawPalette(SetupApp& app);
// The miniature's frame, then its title line and its F7 caption.
void DrawMiniBackdrop(SetupApp& app);
void DrawTitleLine(SetupApp& app);
void DrawF7Caption(SetupApp& app);
void DrawMenuFrame(SetupApp& app);
// The nine labels; this paints over the bar as well.
void DrawMenuItems(SetupApp& app);
void DrawMenuTitle(SetupApp& app);
// The bar on SetupMenuItem.
void DrawMenuBar(SetupApp& app);
// Backdrop and menu box with its items, title and bar.
void DrawMainScreen(SetupApp& app);

// The hot-key letter of item k.
char MenuLetter(int item);

}  // namespace setup
