/*
 * Converts between IEEE doubles and 6-byte reals by working on the bits. Encoding splits the
 * double, rounds its 52 fraction bits to 39, shifts the exponent to the other bias and packs the
 * bytes; decoding rebuilds the value with ldexp.
 */
#include "planfiles/six_byte_real.h"

#include <bit>
#include <cmath>

namespace planfiles {

namespace {

constexpr int kBias = 129;
constexpr int kMantissaBits = 39;
constexpr std::uint64_t kMantissaLimit = std::uint64_t{1} << kMantissaBits;
constexpr int kDoubleFractionBits = 52;
constexpr int kDroppedBits = kDoubleFractionBits - kMantissaBits;

SixByteReal Pack(bool negative, int exponent, std::uint64_t mantissa) {
  SixByteReal real{};
  real[0] = static_cast<std::uint8_t>(exponent);
  // The mantissa stays below 2^39, so byte 5 gets only seven of its bits and its top bit is free
  // for the sign.
  for (int i = 0; i < 5; ++i) real[1 + i] = static_cast<std::uint8_t>(mantissa >> (8 * i));
  if (negative) real[5] |= 0x80;
  return real;
}

SixByteReal Largest(bool negative) {
  return Pack(negative, 255, kMantissaLimit - 1);
}

}  // namespace

SixByteReal EncodeSixByteReal(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const bool negative = (bits >> 63) != 0;
  const int biased = static_cast<int>((bits >> kDoubleFractionBits) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << kDoubleFractionBits) - 1);
  if (biased == 0x7FF) return fraction != 0 ? SixByteReal{} : Largest(negative);
  // Zero and the double's subnormals lie far below the smallest 6-byte real.
  if (biased == 0) return SixByteReal{};

  // For 1.0 the biased exponent is 1023, which gives 129, and the mantissa is 0.
  int exponent = biased - 1023 + kBias;
  std::uint64_t mantissa = fraction >> kDroppedBits;
  const std::uint64_t rest = fraction & ((std::uint64_t{1} << kDroppedBits) - 1);
  const std::uint64_t half = std::uint64_t{1} << (kDroppedBits - 1);
  if (rest > half || (rest == half && (mantissa & 1) != 0)) ++mantissa;
  // Rounding up an all-ones mantissa carries into the exponent, so this has to come before the
  // range checks.
  if (mantissa == kMantissaLimit) {
    mantissa = 0;
    ++exponent;
  }
  if (exponent > 255) return Largest(negative);
  if (exponent < 1) return SixByteReal{};
  return Pack(negative, exponent, mantissa);
}

double DecodeSixByteReal(const std::uint8_t* bytes) {
  if (bytes[0] == 0) return 0.0;
  std::uint64_t mantissa = bytes[5] & 0x7F;
  for (int i = 4; i >= 1; --i) mantissa = (mantissa << 8) | bytes[i];
  // The implied leading 1 is added back as 2^39; ldexp then takes out the 39 bits and the bias.
  const double magnitude =
      std::ldexp(static_cast<double>(kMantissaLimit + mantissa), bytes[0] - kBias - kMantissaBits);
  return (bytes[5] & 0x80) != 0 ? -magnitude : magnitude;
}

}  // namespace planfiles
