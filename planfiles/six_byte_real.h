// The 6-byte real of the plan file: byte 0 the exponent with bias 129 (0 means the value 0),
// bytes 1..5 a 39-bit mantissa least significant byte first, the sign in the top bit of
// byte 5. Value = +-(1 + mantissa / 2^39) * 2^(exponent - 129).
#pragma once

#include <array>
#include <cstdint>

namespace planfiles {

using SixByteReal = std::array<std::uint8_t, 6>;

// Rounds to the nearest 39-bit mantissa (an exact tie to the even one). Magnitudes beyond
// the format's range become its largest magnitude with their sign, those below its smallest
// become zero; NaN becomes zero.
SixByteReal EncodeSixByteReal(double value);

// Exact: every 6-byte real is a double.
double DecodeSixByteReal(const std::uint8_t* bytes);
inline double DecodeSixByteReal(const SixByteReal& real) {
  return DecodeSixByteReal(real.data());
}

}  // namespace planfiles
