/*
 * Formats numbers with snprintf and reads them back with strtod.
 */
#include "tui/numbers.h"

#include <cstdio>
#include <cstdlib>

namespace tui {

// Provisional: to be replaced by the exact-rounding implementation.
std::string FormatFixed(double value, int decimals) {
  // The largest double has 309 digits before the point; longer text is cut to 511 characters.
  char buf[512];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  return buf;
}

std::string FormatFixed(double value, int width, int decimals) {
  std::string s = FormatFixed(value, decimals);
  if (static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), ' ');
  return s;
}

double ParseNumber(std::string_view text) {
  return std::strtod(std::string(text).c_str(), nullptr);
}

}  // namespace tui
