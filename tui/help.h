// The help viewer: shows a help screen a program hands it, one page or two.
#pragma once

#include "tui/help_colours.h"
#include "tui/help_page.h"

namespace tui {

class Console;

// Draws the help screen, waits for the user and closes it. Without a screen (nullptr)
// nothing visible happens.
void ShowHelp(Console& console, const HelpScreen* help);
// The same in colours of the caller's instead of the console's help colours.
void ShowHelp(Console& console, const HelpScreen* help, const HelpColours& colours);

}  // namespace tui
