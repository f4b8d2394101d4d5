// The factory colours by role, the same in every group of the colour scheme: PC text colours
// for a background, for text, lines and titles, and for the highlight bar.
#pragma once

#include <cstdint>

namespace tui {

inline constexpr std::uint8_t kFactoryBackground = 1;  // blue
inline constexpr std::uint8_t kFactoryText = 11;       // light cyan
inline constexpr std::uint8_t kFactoryHighlightFg = 1;
inline constexpr std::uint8_t kFactoryHighlightBg = 3;  // cyan

}  // namespace tui
