/*
 * Turns an amount into rounded text first, then groups and pads that text, so commas and width
 * follow the rounded digits.
 */
#include "engine/format.h"

#include <cmath>

#include "base/numbers.h"

namespace engine {

void InsertThousandsCommas(std::string& text) {
  const std::size_t point = text.find('.');
  if (point == std::string::npos) return;
  const std::size_t digits_from = !text.empty() && text.front() == '-' ? 1 : 0;
  // Going leftwards keeps pending positions valid: "-1234567.00" has its point at 8, so commas
  // enter at 5, then 2.
  for (std::size_t at = point; at > digits_from + 3; at -= 3) text.insert(at - 3, 1, ',');
}

std::string FormatAmount(double value) {
  std::string text = base::FormatFixed(value, 2);
  const std::size_t point = text.find('.');
  if (point != std::string::npos) {
    const std::size_t integer_digits = point - (text.front() == '-' ? 1 : 0);
    if (integer_digits >= 4 && integer_digits <= 8) InsertThousandsCommas(text);
  }
  // The test keeps the unsigned subtraction from wrapping: "-12,345,678.00" already takes 14
  // characters.
  if (text.size() < kFigureWidth) text.insert(0, kFigureWidth - text.size(), ' ');
  return text;
}

std::string FormatMonths(double value) {
  return base::FormatFixed(std::ceil(value), 10, 0) + "   ";
}

}  // namespace engine
