/*
 * Checks the conversions between printer control bytes and two text forms: numbers separated by
 * slashes, and eight laser fields that each follow an escape byte. Tables of input and expected
 * bytes pin down odd input, and round trips tie each conversion to its inverse. The tests share no
 * state, so their order does not matter.
 */
#include "printer/sequence_text.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/printer/printer_fixture.h"

namespace printertest {
namespace {

struct ConvertCase {
  const char* text;
  std::string bytes;
};

TEST(SequenceTextTest, SlashTextsConvertToBytes) {
  // Each number keeps its low byte: 300 - 256 = 44, and -1 becomes 255. One leading and one
  // trailing slash add no byte, but an empty place between numbers gives 0. A malformed number
  // also gives 0 without disturbing its neighbours.
  const ConvertCase cases[] = {
      {"27/15", Bytes({27, 15})},
      {"/27/64", Bytes({27, 64})},
      {"27/64", Bytes({27, 64})},
      {"27/64/", Bytes({27, 64})},
      {"27//64", Bytes({27, 0, 64})},
      {"300", Bytes({44})},
      {"-1", Bytes({255})},
      {"-256/-255", Bytes({0, 1})},
      {"+27", Bytes({27})},
      {"$1B", Bytes({27})},
      {"$1b/$ff", Bytes({27, 255})},
      {"-$1", Bytes({255})},
      {" 27", Bytes({27})},
      {"27 /64", Bytes({0, 64})},
      {"", Bytes({0})},
      {"/", Bytes({0})},
      {"//", Bytes({0})},
      {"27A/x/$/-/$G/1.5", Bytes({0, 0, 0, 0, 0, 0})},
      {"99999999999999999999", Bytes({255})},  // more digits than any integer holds
  };
  for (const ConvertCase& c : cases)
    EXPECT_EQ(printer::ConvertSlashText(c.text), c.bytes) << '"' << c.text << '"';
}

TEST(SequenceTextTest, LongTextsAndSlashTexts) {
  std::string many;
  for (int i = 0; i < 200; ++i) many += "1/";
  // 200 numbers go in and 136 bytes come out; the rest is dropped.
  EXPECT_EQ(printer::ConvertSlashText(many), std::string(136, '\x01'));

  EXPECT_EQ(printer::SlashText(Bytes({27, 64})), "/27/64");
  EXPECT_EQ(printer::SlashText(Bytes({0, 255, 7})), "/0/255/7");
  EXPECT_EQ(printer::SlashText(""), "");
  const std::string all = Bytes({27, 38, 0, 200, 15});
  EXPECT_EQ(printer::ConvertSlashText(printer::SlashText(all)), all);
}

TEST(SequenceTextTest, LaserFieldsJoinBehindEscapesAndSplitBack) {
  const std::string normal = printer::JoinLaserFields(printer::StartingNormalLaserFields());
  const std::string compressed = printer::JoinLaserFields(printer::StartingCompressedLaserFields());
  EXPECT_EQ(normal, "\x1b&10O\x1b(8U\x1b(s0p\x1b(s10h\x1b(s12v\x1b(s0s\x1b(s0b\x1b(s3T");
  EXPECT_EQ(normal.size(), 41u);
  EXPECT_EQ(compressed, "\x1b&10O\x1b(8U\x1b(s0p\x1b(s16.66h\x1b(s8.5v\x1b(s0s\x1b(s0b\x1b(s0T");
  EXPECT_EQ(compressed.size(), 45u);
  EXPECT_EQ(printer::SplitLaserSequence(compressed), printer::StartingCompressedLaserFields());

  // Empty fields keep their escape bytes.
  printer::LaserFields fields = printer::StartingNormalLaserFields();
  // Field 5 is "(s0s", so clearing it leaves two escapes in a row between "(s12v" and "(s0b".
  fields[5].clear();
  EXPECT_NE(printer::JoinLaserFields(fields).find("(s12v\x1b\x1b(s0b"), std::string::npos);
  EXPECT_EQ(printer::JoinLaserFields(printer::LaserFields{}), std::string(8, '\x1b'));
}

TEST(SequenceTextTest, SplittingDropsWhatLiesOutsideTheEightCommands) {
  // The literals break after each \x1b because a hex escape would otherwise swallow the digit that
  // follows it.
  const printer::LaserFields split = printer::SplitLaserSequence(
      "ab\x1b"
      "1\x1b\x1b"
      "3\x1b"
      "4\x1b"
      "5\x1b"
      "6\x1b"
      "7\x1b"
      "8\x1b"
      "ninth");
  EXPECT_EQ(split, (printer::LaserFields{"1", "", "3", "4", "5", "6", "7", "8"}));
  EXPECT_EQ(printer::SplitLaserSequence("\x1b" + std::string(20, 'x'))[0], std::string(16, 'x'));
  EXPECT_EQ(printer::SplitLaserSequence("no escape"), printer::LaserFields{});
  // A stored sequence longer than the fields hold is cut to 136 bytes when joined again.
  printer::LaserFields full;
  // Eight escapes and eight 16-byte fields make 8 * 17 = 136 bytes.
  full.fill(std::string(16, 'y'));
  EXPECT_EQ(printer::JoinLaserFields(full).size(), 136u);
}

}  // namespace
}  // namespace printertest
