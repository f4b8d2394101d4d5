// The six help colours, from the help group of the colour scheme, set once at start-up.
#pragma once

#include <cstdint>

namespace tui {

struct HelpColours {
  std::uint8_t Foreground = 11;
  std::uint8_t HighlightFg = 1;
  std::uint8_t Border = 11;
  std::uint8_t Title = 11;
  std::uint8_t Background = 1;
  std::uint8_t HighlightBg = 3;
};

}  // namespace tui
