// Numbers as text: fixed notation without exponent, and reading a number back.
#pragma once

#include <string>
#include <string_view>

namespace tui {

// The value with `decimals` decimals, rounded at the last shown place from its exact binary
// value; an exact half rounds the magnitude up. A value that rounds to zero has no minus sign.
std::string FormatFixed(double value, int decimals);

// FormatFixed right-aligned in `width` characters; a longer result is not cut.
std::string FormatFixed(double value, int width, int decimals);

// Reads an optional sign, digits, an optional "." and digits; anything else reads as 0.
double ParseNumber(std::string_view text);

}  // namespace tui
