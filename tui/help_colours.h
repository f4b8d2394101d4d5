// The six help colours, from the help group of the colour scheme, set once at start-up.
#pragma once

#include <cstdint>

#include "tui/factory_colours.h"

namespace tui {

struct HelpColours {
  std::uint8_t Foreground = kFactoryText;
  std::uint8_t HighlightFg = kFactoryHighlightFg;
  std::uint8_t Border = kFactoryText;
  std::uint8_t Title = kFactoryText;
  std::uint8_t Background = kFactoryBackground;
  std::uint8_t HighlightBg = kFactoryHighlightBg;
};

}  // namespace tui
