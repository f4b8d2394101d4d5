// How a screen shows a number in a field of fixed width.
#pragma once

#include <string>
#include <string_view>

namespace tui {

// A number's text as its field shows it: unchanged when it fits in width cells, otherwise
// the whole field in '*'. Cutting a number to its first digits would read as another,
// plausible number, and writing past the field would run into its neighbours.
std::string FitNumber(std::string_view text, int width);

}  // namespace tui
