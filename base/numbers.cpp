#include "base/numbers.h"

#include <algorithm>
#include <array>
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

// Any finite value and decimal count: the exact expansion, rounded as text.
std::string FormatFixedFromExpansion(double value, int decimals) {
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

__extension__ typedef unsigned __int128 Wide;

constexpr std::uint64_t kTenToThe19 = 10'000'000'000'000'000'000u;
constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
  std::array<std::uint64_t, 20> powers{};
  std::uint64_t power = 1;
  for (std::uint64_t& p : powers) {
    p = power;
    power *= 10;
  }
  return powers;
}();

}  // namespace

std::string FormatFixed(double value, int decimals) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Inf" : "Inf";
  decimals = std::max(decimals, 0);

  // The magnitude is mantissa * 2^exponent exactly.
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const int biased = static_cast<int>(bits >> 52) & 0x7FF;
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  int exponent = -1074;
  if (biased != 0) {
    mantissa |= std::uint64_t{1} << 52;
    exponent = biased - 1075;
  }
  // Below 2^63 and with at most 19 decimals, magnitude * 10^decimals rounded half up is
  // found exactly in 128-bit integers: mantissa * 10^decimals is below 2^117.
  if (decimals > 19 || exponent > 10) return FormatFixedFromExpansion(value, decimals);
  const Wide scaled = Wide{mantissa} * kPowersOfTen[static_cast<std::size_t>(decimals)];
  Wide rounded = 0;
  if (exponent >= 0) {
    rounded = scaled << exponent;
  } else if (exponent > -117) {
    const int shift = -exponent;
    rounded = (scaled + (Wide{1} << (shift - 1))) >> shift;
  }  // else the magnitude times 10^decimals is below one half

  // Right to left: the digits, the point after the decimals, then the sign.
  char buf[48];
  char* p = buf + sizeof buf;
  int written = 0;
  const auto put = [&](unsigned digit) {
    *--p = static_cast<char>('0' + digit);
    if (++written == decimals) *--p = '.';
  };
  std::uint64_t rest = static_cast<std::uint64_t>(rounded);
  if (rounded >> 64 != 0) {
    std::uint64_t low = static_cast<std::uint64_t>(rounded % kTenToThe19);
    for (int i = 0; i < 19; ++i, low /= 10) put(static_cast<unsigned>(low % 10));
    rest = static_cast<std::uint64_t>(rounded / kTenToThe19);
  }
  do {
    put(static_cast<unsigned>(rest % 10));
    rest /= 10;
  } while (rest != 0 || written <= decimals);
  if (std::signbit(value) && rounded != 0) *--p = '-';
  return std::string(p, buf + sizeof buf);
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

std::string NotFiniteWords(double value) {
  if (std::isnan(value)) return "not a number";
  if (std::isinf(value)) return value < 0 ? "too large (negative)" : "too large";
  return {};
}

}  // namespace base
