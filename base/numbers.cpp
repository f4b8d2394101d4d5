#include "base/numbers.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace base {
namespace {

// Digits after the point of the exact decimal expansion of a finite, non-zero magnitude:
// a double is m * 2^q with m odd, which needs exactly -q decimals when q < 0.
int ExactDecimals(double magnitude) {
  int exponent = 0;
  const double fraction = std::frexp(magnitude, &exponent);
  auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  const int q = exponent - 53 + std::countr_zero(mantissa);
  return q < 0 ? -q : 0;
}

}  // namespace

std::string FormatFixed(double value, int decimals) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Inf" : "Inf";
  decimals = std::max(decimals, 0);
  const double magnitude = std::fabs(value);

  // Exact expansion: up to 309 integer digits and 1074 decimals.
  char buf[1500];
  int exact = magnitude == 0 ? 0 : ExactDecimals(magnitude);
  auto result = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::fixed, exact);
  const std::string_view text(buf, static_cast<std::size_t>(result.ptr - buf));
  const std::size_t point = text.find('.');
  std::string digits(text.substr(0, point));  // integer part, then the kept decimals
  std::string_view rest = point == std::string_view::npos ? "" : text.substr(point + 1);

  const std::size_t kept = std::min(rest.size(), static_cast<std::size_t>(decimals));
  digits.append(rest.substr(0, kept));
  digits.append(static_cast<std::size_t>(decimals) - kept, '0');
  if (rest.size() > kept && rest[kept] >= '5') {
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0)
      digits.insert(digits.begin(), '1');
    else
      ++digits[i - 1];
  }

  const bool zero = digits.find_first_not_of('0') == std::string::npos;
  std::string out;
  out.reserve(digits.size() + 2);
  if (std::signbit(value) && !zero) out.push_back('-');
  const std::size_t integer_digits = digits.size() - static_cast<std::size_t>(decimals);
  out.append(digits, 0, integer_digits);
  if (decimals > 0) {
    out.push_back('.');
    out.append(digits, integer_digits);
  }
  return out;
}

std::string FormatFixed(double value, int width, int decimals) {
  std::string s = FormatFixed(value, decimals);
  if (static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), ' ');
  return s;
}

double ParseNumber(std::string_view text) {
  if (text.empty()) return 0;
  bool negative = false;
  if (text.front() == '+' || text.front() == '-') {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
  const std::size_t integer_end = std::min(text.find_first_not_of("0123456789"), text.size());
  std::size_t end = integer_end;
  if (end < text.size() && text[end] == '.') {
    ++end;
    while (end < text.size() && is_digit(text[end])) ++end;
  }
  if (end != text.size() || text.find_first_of("0123456789") == std::string_view::npos) return 0;

  double value = 0;
  const auto result =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (result.ec == std::errc::result_out_of_range) {
    // Too large, or too small to be anything but zero.
    const bool large = text.substr(0, integer_end).find_first_not_of('0') != std::string_view::npos;
    value = large ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
    return 0;
  }
  return negative && value != 0 ? -value : value;  // never a negative zero
}

}  // namespace base
