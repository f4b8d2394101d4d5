/*
 * Checks the code page 437 conversions in both directions: no code may turn into bytes that a
 * terminal obeys as a control, a sample of mostly frame and block codes must give the right
 * glyphs, and codes 1 to 255 must survive the trip to Unicode and back.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp437, NoCodeReachesTheTerminalAsAControlCharacter) {
  for (int ch = 0; ch < 256; ++ch) {
    const auto text = platform::Cp437ToUtf8(static_cast<std::uint8_t>(ch));
    ASSERT_FALSE(text.empty());
    const auto lead = static_cast<unsigned char>(text[0]);
    EXPECT_FALSE(lead < 0x20 || lead == 0x7F) << "code " << ch;
    // The C1 controls U+0080..U+009F are encoded as C2 80..C2 9F.
    EXPECT_FALSE(lead == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0) << "code " << ch;
  }
}

TEST(Cp437, BoxAndBlockCharacters) {
  struct Case {
    std::uint8_t code;
    const char* glyph;
  };
  for (const Case& c : {Case{0xC4, "─"}, {0xB3, "│"}, {0xDA, "┌"}, {0xBF, "┐"}, {0xC0, "└"},
                        {0xD9, "┘"},     {0xCD, "═"}, {0xBA, "║"}, {0xC9, "╔"}, {0xBB, "╗"},
                        {0xC8, "╚"},     {0xBC, "╝"}, {0xCB, "╦"}, {0xCA, "╩"}, {0xCC, "╠"},
                        {0xB9, "╣"},     {0xDB, "█"}, {0xB0, "░"}, {0x7F, "⌂"}, {0x01, "☺"}}) {
    // The cast makes a failure print the code as a number; a uint8_t would print as a character.
    EXPECT_EQ(platform::Cp437ToUtf8(c.code), c.glyph) << int(c.code);
  }
}

TEST(Cp437, RoundTripsThroughUnicode) {
  // Passing also means that no two of these codes share a code point.
  for (int ch = 1; ch < 256; ++ch) {
    std::uint8_t back = 0;
    ASSERT_TRUE(
        platform::UnicodeToCp437(platform::Cp437ToUnicode(static_cast<std::uint8_t>(ch)), back));
    EXPECT_EQ(back, ch == 0 ? 0x20 : ch);
  }
}

}  // namespace
