// The help viewer: shows a help screen a program hands it, one page or two.
#pragma once

#include "tui/click_map.h"
#include "tui/help_colours.h"
#include "tui/help_page.h"

namespace tui {

class Console;

// Draws the help screen, waits for the user and closes it. Without a screen (nullptr)
// nothing visible happens.
void ShowHelp(Console& console, const HelpScreen* help);
// The same in colours of the caller's instead of the console's help colours.
void ShowHelp(Console& console, const HelpScreen* help, const HelpColours& colours);

// The mouse in a help window: the wheel turns a two-page screen's pages, and so does a
// click on its four-cell page mark. The prompt line belongs to the screen beneath, so its
// captions take no clicks.
ClickMap HelpWindowClicks(bool two_pages, bool on_first_page, int mark_column, int mark_row);

}  // namespace tui
