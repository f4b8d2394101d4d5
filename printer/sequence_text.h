// Printer sequences as the custom editors show them: the dot-matrix slash text
// ("/27/64") and the eight laser commands that each follow an escape byte.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace printer {

// "/" and the decimal value of every byte, in order; "" for an empty sequence.
std::string SlashText(std::string_view sequence);

// The bytes a slash text stands for: each part between slashes read as a whole number
// (decimal, or hexadecimal after "$", with an optional sign) taken mod 256; a part that
// is empty or not such a number gives 0. At most 136 bytes.
std::string ConvertSlashText(std::string_view text);

inline constexpr int kLaserFieldCount = 8;
inline constexpr int kLaserFieldLength = 16;
using LaserFields = std::array<std::string, kLaserFieldCount>;

// Orientation, Symbol Set, Spacing, Font Pitch, Point Size, Style, Stroke Weight, Typeface.
LaserFields StartingNormalLaserFields();
LaserFields StartingCompressedLaserFields();

// The commands after the first eight escape bytes, each cut to 16 characters; bytes before
// the first escape and after the eighth command are dropped.
LaserFields SplitLaserSequence(std::string_view sequence);
// Each field behind an escape byte, an empty one too; cut to 136 bytes.
std::string JoinLaserFields(const LaserFields& fields);

}  // namespace printer
