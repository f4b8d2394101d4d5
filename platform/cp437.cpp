/*
 * Converts between code page 437 bytes and Unicode, using one table of 256 glyphs indexed by the
 * byte. The UTF-8 form of each glyph is built once, on first use, and the byte and text
 * conversions read from it. The reverse lookup searches the glyph table itself.
 */
#include "platform/cp437.h"

#include <array>
#include <string>

namespace platform {

namespace {

// clang-format off
constexpr std::array<char32_t, 256> kGlyphs = {
    // 0x00: the control codes as the PC draws them
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
    // 0x20
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'⌂',
    // 0x80
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    // 0xB0: shades, single and double box lines
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    // 0xE0
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0',
};
// clang-format on

void AppendUtf8(std::string& out, char32_t cp) {
  // Three bytes are the longest form needed, as the table holds no code point above 0xFFFF. U+00E9
  // becomes C3 A9, and the box line U+2500 becomes E2 94 80.
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

struct Utf8Table {
  std::array<std::string, 256> text;
  Utf8Table() {
    for (int i = 0; i < 256; ++i) AppendUtf8(text[i], kGlyphs[i]);
  }
};

// The table is a function-local static that is never changed, so the views Cp437ToUtf8 returns
// stay valid after the call.
const Utf8Table& Table() {
  static const Utf8Table table;
  return table;
}

}  // namespace

char32_t Cp437ToUnicode(std::uint8_t ch) {
  return kGlyphs[ch];
}

std::string_view Cp437ToUtf8(std::uint8_t ch) {
  return Table().text[ch];
}

std::string Cp437TextToUtf8(std::string_view text) {
  std::string utf8;
  utf8.reserve(text.size());
  for (const char c : text) {
    // Newline and form feed stay control characters; through the table they would turn into the
    // glyphs at 0x0A and 0x0C. Other control codes do become glyphs.
    if (c == '\n' || c == '\f') {
      utf8 += c;
    } else {
      // The cast matters where char is signed: a byte such as 0xC4 would otherwise be negative.
      utf8 += Cp437ToUtf8(static_cast<std::uint8_t>(c));
    }
  }
  return utf8;
}

bool UnicodeToCp437(char32_t code_point, std::uint8_t& ch) {
  // These codes are the same in both sets. 0x7F is left out because its byte draws a different
  // glyph. Space is answered here as 0x20, although the table also has one at 0x00.
  if (code_point >= 0x20 && code_point < 0x7F) {
    ch = static_cast<std::uint8_t>(code_point);
    return true;
  }
  for (int i = 0; i < 256; ++i) {
    if (kGlyphs[i] == code_point && !(i == 0 && code_point == U' ')) {
      ch = static_cast<std::uint8_t>(i);
      return true;
    }
  }
  // Without a match, ch keeps the value the caller gave it.
  return false;
}

}  // namespace platform
