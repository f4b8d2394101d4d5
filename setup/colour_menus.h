// The six colour sub-menus: each lists a colour group's elements with a swatch of their
// colours, gives the highlighted element one of sixteen colours by key, and redraws its
// preview at once.
#pragma once

#include "setup/setup_app.h"

namespace setup {

enum class ColourGroup { kBackdrop, kMainMenu, kHelp, kPreference, kDialog, kReport };

// How many elements the group's sub-menu lists.
int ElementCount(ColourGroup group);

// Runs the group's sub-menu until Esc.
void RunColourMenu(SetupApp& app, ColourGroup group);

// Puts the group's factory colours back and marks the change. With show_in_sub_menu the
// open sub-menu's swatches and preview are redrawn; the backdrop and menu-box groups
// redraw their part of the miniature either way.
void ResetGroup(SetupApp& app, ColourGroup group, bool show_in_sub_menu);
inline void ResetBackdropGroup(SetupApp& app, bool show) {
  ResetGroup(app, ColourGroup::kBackdrop, show);
}
inline void ResetMenuGroup(SetupApp& app, bool show) {
  ResetGroup(app, ColourGroup::kMainMenu, show);
}
inline void ResetHelpGroup(SetupApp& app, bool show) {
  ResetGroup(app, ColourGroup::kHelp, show);
}
inline void ResetPrefGroup(SetupApp& app, bool show) {
  ResetGroup(app, ColourGroup::kPreference, show);
}
inline void ResetDialogGroup(SetupApp& app, bool show) {
  ResetGroup(app, ColourGroup::kDialog, show);
}
inline void ResetReportGroup(SetupApp& app, bool show) {
  ResetGroup(app, ColourGroup::kReport, show);
}

// The colour a key gives (0..15): the digits, then Q W E R T Y in either case; -1 for any
// other key.
int ColourForKey(platform::Key key);
// The key that gives a colour (0..15).
platform::Key KeyForColour(int colour);

}  // namespace setup
