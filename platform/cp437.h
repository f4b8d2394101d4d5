// Code page 437 as the PC shows it: every one of the 256 codes is a visible glyph.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The Unicode code point of a CP437 character (0 and 255 show as blanks).
char32_t Cp437ToUnicode(std::uint8_t ch);

// The UTF-8 form of a CP437 character; never a control character.
std::string_view Cp437ToUtf8(std::uint8_t ch);

// CP437 text as the screen shows it, in UTF-8: every byte its glyph but the line ends and
// form feeds, which are kept. Safe to write to a terminal whatever the text holds.
std::string Cp437TextToUtf8(std::string_view text);

// The CP437 code of a Unicode code point, if it has one.
bool UnicodeToCp437(char32_t code_point, std::uint8_t& ch);

}  // namespace platform
