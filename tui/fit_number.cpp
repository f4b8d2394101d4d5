/*
 * Fits a number's text to its field; a width below one gives nothing.
 */
#include "tui/fit_number.h"

namespace tui {

std::string FitNumber(std::string_view text, int width) {
  if (width <= 0) return {};
  if (text.size() <= static_cast<std::size_t>(width)) return std::string(text);
  return std::string(static_cast<std::size_t>(width), '*');
}

}  // namespace tui
