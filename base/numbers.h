// Numbers as text: fixed notation without exponent, and reading a number back. The one
// formatter and reader of the system: editors, reports and files all go through it, so a
// value shows and rounds the same everywhere.
#pragma once

#include <string>
#include <string_view>

namespace base {

// The value with `decimals` decimals (a negative count counts as 0), rounded at the last
// shown place from its exact binary value: a following digit of 5 or more rounds the
// magnitude up, so an exact half rounds away from zero. A value that rounds to zero has no
// minus sign. Never an exponent, however large the value. NaN is written "NaN" and the
// infinities "Inf" and "-Inf".
std::string FormatFixed(double value, int decimals);

// FormatFixed right-aligned in `width` characters; a longer result is not cut.
std::string FormatFixed(double value, int width, int decimals);

// A value that is not a finite number, in words for text that a person or a spreadsheet
// reads: "too large", "too large (negative)" or "not a number"; empty for a finite value.
std::string NotFiniteWords(double value);

// Reads an optional sign, digits, an optional "." and digits (at least one digit in all);
// anything else, blanks included, reads as 0. The value is the nearest
// double to the decimal text; a text too large for a double reads as an infinity.
double ParseNumber(std::string_view text);

}  // namespace base
