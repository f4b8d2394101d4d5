#include "engine/format.h"

#include <cmath>

#include "tui/numbers.h"

namespace engine {

std::string FormatAmount(double value) {
  std::string text = tui::FormatFixed(value, 2);
  const std::size_t digits_from = text.front() == '-' ? 1 : 0;
  const std::size_t point = text.find('.');
  if (point != std::string::npos) {
    const std::size_t integer_digits = point - digits_from;
    if (integer_digits >= 4 && integer_digits <= 8) {
      for (auto at = static_cast<int>(point) - 3; at > static_cast<int>(digits_from); at -= 3)
        text.insert(static_cast<std::size_t>(at), 1, ',');
    }
  }
  if (text.size() < kFigureWidth) text.insert(0, kFigureWidth - text.size(), ' ');
  return text;
}

std::string FormatMonths(double value) {
  return tui::FormatFixed(std::ceil(value), 10, 0) + "   ";
}

}  // namespace engine
