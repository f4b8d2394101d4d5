// The help viewer: shows a help screen a program hands it, one page or two.
#pragma once

#include <cstdint>
#include <optional>

#include "tui/help_colours.h"
#include "tui/help_page.h"

namespace tui {

class Console;

struct HelpMarkColours {
  std::uint8_t Foreground = 15;
  std::uint8_t Background = 0;
};

// What sets one program's help windows apart from another's; the defaults are the planner's.
struct HelpLayout {
  bool NoStatus = false;  // the clock and lock indicators rest while help is open
  std::optional<HelpMarkColours> MarkColours;  // none: Title on Background
};

// Draws the help screen, waits for the user and closes it. Without a screen (nullptr)
// nothing visible happens.
void ShowHelp(Console& console, const HelpScreen* help);
// The same in colours of the caller's instead of the console's help colours, laid out as the
// caller's layout says.
void ShowHelp(Console& console, const HelpScreen* help, const HelpColours& colours,
              const HelpLayout& layout = {});

}  // namespace tui
