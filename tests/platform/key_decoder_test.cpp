#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

namespace {

using platform::InputEvent;
using platform::Key;
using platform::KeyDecoder;
using platform::MouseEvent;
namespace keys = platform::keys;

std::string Show(Key key) {
  return "(" + std::to_string(key.ch) + "," + std::to_string(key.scan) + ")";
}

// Every key the bytes make, once they have had time to settle.
std::vector<Key> Decode(std::string_view bytes) {
  KeyDecoder decoder;
  decoder.Feed(bytes, 0);
  std::vector<Key> out;
  while (auto key = decoder.Next(1000)) out.push_back(*key);
  EXPECT_FALSE(decoder.HasPending());
  return out;
}

TEST(KeyDecoder, SequencesOfTheTerminalsWeKnow) {
  struct Case {
    const char* bytes;
    Key key;
  };
  const Case cases[] = {
      // ordinary keys
      {"a", {'a', 30}},
      {"P", {'P', 25}},
      {"\r", keys::kEnter},
      {"\t", keys::kTab},
      {"\x7f", keys::kBackspace},
      {"\x08", keys::kBackspace},
      {"\x03", {3, 46}},  // Ctrl-C is an ordinary key
      // xterm
      {"\x1bOP", keys::kF1},
      {"\x1bOQ", keys::kF2},
      {"\x1b[18~", keys::kF7},
      {"\x1b[19~", keys::kF8},
      {"\x1b[20~", keys::kF9},
      {"\x1b[21~", keys::kF10},
      {"\x1b[A", keys::kUp},
      {"\x1bOB", keys::kDown},
      {"\x1b[D", keys::kLeft},
      {"\x1b[C", keys::kRight},
      {"\x1b[H", keys::kHome},
      {"\x1b[F", keys::kEnd},
      {"\x1bOH", keys::kHome},
      {"\x1b[5~", keys::kPgUp},
      {"\x1b[6~", keys::kPgDn},
      {"\x1b[2~", keys::kIns},
      {"\x1b[3~", keys::kDel},
      {"\x1b[Z", keys::kShiftTab},
      {"\x1b[1;3P", keys::kAltF1},  // xterm's modifier form
      {"\x1b[1;2P", {0, 84}},       // Shift-F1
      {"\x1b[1;5Q", {0, 95}},       // Ctrl-F2
      {"\x1b[21;3~", {0, 113}},     // Alt-F10
      {"\x1b[1;5D", {0, 115}},      // Ctrl-Left
      {"\x1b[1;2A", keys::kUp},     // Shift-Up: as the PC, the plain key
      {"\x1b[3;5~", {0, 147}},      // Ctrl-Del
      {"\x1bO3P", keys::kAltF1},    // old xterm, modifier inside SS3
      // Alt as an Esc prefix
      {"\x1bp", keys::kAltP},
      {"\x1bP", keys::kAltP},
      {"\x1b"
       "1",
       {0, 120}},
      {"\x1b\x1bOP", keys::kAltF1},
      {"\x1b\x1b[11~", keys::kAltF1},
      // tmux and screen
      {"\x1b[1~", keys::kHome},
      {"\x1b[4~", keys::kEnd},
      // rxvt
      {"\x1b[11~", keys::kF1},
      {"\x1b[14~", {0, 62}},
      {"\x1b[7~", keys::kHome},
      {"\x1b[8~", keys::kEnd},
      {"\x1b[11^", {0, 94}},  // Ctrl-F1
      {"\x1b[12$", {0, 85}},  // Shift-F2
      {"\x1b[a", keys::kUp},
      {"\x1bOd", {0, 115}},
      // the Linux console
      {"\x1b[[A", keys::kF1},
      {"\x1b[[E", {0, 63}},
      {"\x1b[17~", keys::kF6},
      // keypad in application mode
      {"\x1bOM", keys::kEnter},
      {"\x1bOq", {'1', 79}},
      // UTF-8 for characters code page 437 has
      {"\xc3\xa9", {0x82, 0}},      // é
      {"\xe2\x94\x80", {0xC4, 0}},  // ─
  };
  for (const Case& c : cases) {
    const auto keys = Decode(c.bytes);
    ASSERT_EQ(keys.size(), 1u) << "bytes " << testing::PrintToString(std::string(c.bytes));
    EXPECT_EQ(keys[0], c.key) << testing::PrintToString(std::string(c.bytes)) << " gave "
                              << Show(keys[0]);
  }
}

TEST(KeyDecoder, WhatIsNoKeyIsSwallowedWhole) {
  struct Case {
    const char* bytes;
    std::vector<Key> keys;
  };
  const Case cases[] = {
      {"\x1b[99~x", {{'x', 45}}},            // unknown function key
      {"\x1b[?1;2cx", {{'x', 45}}},          // a terminal's reply
      {"\x1b[200~x\x1b[201~", {{'x', 45}}},  // bracketed paste marks
      {"\x1bOzx", {{'x', 45}}},              // unknown SS3
      {"\x1b[[Zx", {{'x', 45}}},             // unknown console key
      {"\x1b[1;2;3;4;5Ax", {{'x', 45}}},     // too many parameters
      {"\xe2\x82\xacx", {{'x', 45}}},        // € is not in code page 437
      {"\xffx", {{'x', 45}}},                // not UTF-8
      {"\xc3x", {{'x', 45}}},                // UTF-8 cut short
      {"\xc0\x80x", {{'x', 45}}},            // overlong NUL
      {"\xc1\x81x", {{'x', 45}}},            // overlong A
      {"\xc1\xbfx", {{'x', 45}}},            // overlong DEL
      {"\xe0\x81\x81x", {{'x', 45}}},        // overlong A in three bytes
      {"\xf0\x80\x81\x81x", {{'x', 45}}},    // and in four
      {"\x1b[1;\x7f", {keys::kBackspace}},   // a sequence cut short
      {"ab\x1b[Bc", {{'a', 30}, {'b', 48}, keys::kDown, {'c', 46}}},
      {"\x1b\x1b", {keys::kEsc, keys::kEsc}},
      {"\x1b[", {{0, 26}}},  // Alt-[
      // Malformed: a sign, a point or a blank among the numbers, ended by the final byte
      {"\x1b[<0;5;-7Mx", {{'x', 45}}},
      {"\x1b[<0;2.5;3Mx", {{'x', 45}}},
      {"\x1b[-1Ax", {{'x', 45}}},
      {"\x1b[1 2;3~x", {{'x', 45}}},
      {"\x1b[2 qx", {{'x', 45}}},  // intermediates, then the final byte
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Decode(c.bytes), c.keys) << testing::PrintToString(std::string(c.bytes));
  }
  const std::string runaway = "\x1b[" + std::string(200, '1');
  EXPECT_TRUE(Decode(runaway).empty()) << "an endless sequence is dropped";
  EXPECT_EQ(Decode(runaway + "xq"), (std::vector<Key>{Key{'q', 16}}));
}

TEST(KeyDecoder, LoneEscIsRecognisedAfterFiftyMilliseconds) {
  KeyDecoder decoder;
  decoder.Feed("\x1b", 1000);
  EXPECT_EQ(decoder.Next(1010), std::nullopt);
  EXPECT_EQ(decoder.MillisecondsToResolve(1010), 40);
  EXPECT_EQ(decoder.Next(1050), keys::kEsc);
  EXPECT_EQ(decoder.MillisecondsToResolve(1050), -1);
}

TEST(KeyDecoder, SequencesSplitAcrossReadsStayWhole) {
  KeyDecoder decoder;
  decoder.Feed("\x1b", 0);
  EXPECT_EQ(decoder.Next(20), std::nullopt);
  decoder.Feed("[1;", 30);
  EXPECT_EQ(decoder.Next(70), std::nullopt) << "the wait restarts with every read";
  decoder.Feed("3P", 75);
  EXPECT_EQ(decoder.Next(75), keys::kAltF1);

  decoder.Feed("\xc3", 100);
  EXPECT_EQ(decoder.Next(110), std::nullopt);
  decoder.Feed("\xa9", 120);
  EXPECT_EQ(decoder.Next(120), (Key{0x82, 0}));

  decoder.Feed("\x1b[1;", 200);
  EXPECT_EQ(decoder.Next(260), std::nullopt) << "cut short and timed out: dropped";
  EXPECT_FALSE(decoder.HasPending());
}

// Bytes that came apart are keys apart, however late they are taken out: an Esc and a key
// typed after it are Esc and the key, not Alt and the key.
TEST(KeyDecoder, BytesAreDecodedByWhenTheyArrived) {
  KeyDecoder decoder;
  decoder.Feed("\x1b", 0);
  decoder.Feed("x", 100);
  EXPECT_EQ(decoder.Next(100), keys::kEsc);
  EXPECT_EQ(decoder.Next(100), (Key{'x', 45}));
  decoder.Feed("\x1b[", 200);
  decoder.Feed("A", 260);
  EXPECT_EQ(decoder.Next(300), (Key{0, 26})) << "Alt-[";
  EXPECT_EQ(decoder.Next(300), (Key{'A', 30}));
  decoder.Feed("\x1b", 400);
  decoder.Feed("[A", 420);
  EXPECT_EQ(decoder.Next(500), keys::kUp) << "within the wait: one sequence";
  EXPECT_FALSE(decoder.HasPending());
}

TEST(KeyDecoder, KeyForSequenceNamesOnlyWholeKeys) {
  EXPECT_EQ(platform::KeyForSequence("\x1b[6~"), keys::kPgDn);
  EXPECT_EQ(platform::KeyForSequence("\x1b[6~a"), std::nullopt);
  EXPECT_EQ(platform::KeyForSequence("\x1b[6"), std::nullopt);
  EXPECT_EQ(platform::KeyForSequence("\x1b[99~"), std::nullopt);
}

// Garbage of every kind, in pieces at uneven times: the decoder never crashes or hangs,
// settles with nothing left over, and the next real key comes through alone.
TEST(KeyDecoder, GarbageNeverCrashesHangsOrSpoilsTheNextKey) {
  // Bytes weighted towards what starts, continues and ends sequences.
  const std::string alphabet = std::string("\x1b\x1b\x1b[[[OOO;;;0123456789~$^@ABPZaMm?<\x7f\x03") +
                               "\xc3\xe2\xf0\x80\x94\xa9\xff\xc0";
  std::mt19937 random(20240611);
  for (int round = 0; round < 3000; ++round) {
    KeyDecoder decoder;
    std::int64_t now = 0;
    const int length = static_cast<int>(random() % 120);
    std::string bytes;
    for (int i = 0; i < length; ++i) {
      bytes +=
          random() % 8 == 0 ? static_cast<char>(random()) : alphabet[random() % alphabet.size()];
    }
    if (round % 50 == 0) bytes += "\x1bO" + std::string(40, '9') + "P";  // endless modifier
    for (std::size_t at = 0; at < bytes.size();) {
      const std::size_t piece = 1 + random() % 9;
      decoder.Feed(std::string_view(bytes).substr(at, piece), now);
      at += piece;
      now += static_cast<std::int64_t>(random() % 80);
      for (int guard = 0; decoder.Next(now); ++guard) ASSERT_LT(guard, 1000);
      ASSERT_LE(decoder.MillisecondsToResolve(now), KeyDecoder::kEscapeTimeoutMs);
    }
    now += 1000;
    while (decoder.Next(now)) {
    }
    ASSERT_FALSE(decoder.HasPending()) << testing::PrintToString(bytes);
    decoder.Feed("\x1b[A", now);
    EXPECT_EQ(decoder.Next(now), keys::kUp) << testing::PrintToString(bytes);
    EXPECT_EQ(decoder.Next(now + 1000), std::nullopt) << testing::PrintToString(bytes);
  }
}

// Bytes that arrive together give the same keys however the reads cut them, also when a
// sequence runs on past any key (intermediates, an endless modifier, a stray byte after).
TEST(KeyDecoder, ReadsCutAnywhereGiveTheSameKeys) {
  const std::string cases[] = {
      "\x1b[1;5Pa\x1b[B",
      "\x1b[3333333" + std::string(70, '&') + "3=3x",
      "\x1bO" + std::string(70, '9') + "Px",
      "\x1b[" + std::string(70, '1') + "~x",
      "\x1b\x1b[" + std::string(70, '2') + "Aq",
      "\x1b[" + std::string(62, '1') + "\x1b[A",
  };
  for (const std::string& bytes : cases) {
    KeyDecoder decoder;
    std::vector<Key> byte_by_byte;
    for (char c : bytes) {
      decoder.Feed(std::string_view(&c, 1), 0);
      while (auto key = decoder.Next(0)) byte_by_byte.push_back(*key);
    }
    while (auto key = decoder.Next(1000)) byte_by_byte.push_back(*key);
    EXPECT_EQ(byte_by_byte, Decode(bytes)) << testing::PrintToString(bytes);
  }
}

// A parameter string longer than any key, arriving in pieces: none of it becomes keys.
TEST(KeyDecoder, EndlessParametersInPiecesLeakNoKeys) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"\x1b[", "1234;"}, {"\x1b\x1b[", "5;67;"}, {"\x1bO", "98765"}};
  for (const auto& [start, piece] : cases) {
    KeyDecoder decoder;
    std::int64_t now = 0;
    std::vector<Key> got;
    decoder.Feed(start, now);
    for (int i = 0; i < 100; ++i) {
      decoder.Feed(piece, ++now);
      while (auto key = decoder.Next(now)) got.push_back(*key);
    }
    decoder.Feed("~x", ++now);
    while (auto key = decoder.Next(now + 1000)) got.push_back(*key);
    EXPECT_EQ(got, (std::vector<Key>{{'x', 45}})) << testing::PrintToString(std::string(start));
  }
  // Cut off without its final byte: after a pause, digits are typed keys again.
  KeyDecoder decoder;
  decoder.Feed("\x1b[" + std::string(100, '1'), 0);
  EXPECT_EQ(decoder.Next(0), std::nullopt);
  decoder.Feed("7", 100);
  EXPECT_EQ(decoder.Next(100), (Key{'7', 8}));
}

// Every key and mouse event the bytes make, fed in pieces of the given sizes (1 ms apart,
// cycling through the sizes), once they have had time to settle.
std::vector<InputEvent> DecodeEvents(std::string_view bytes, std::vector<std::size_t> pieces = {}) {
  if (pieces.empty()) pieces.push_back(bytes.size() + 1);
  KeyDecoder decoder;
  std::vector<InputEvent> out;
  std::int64_t now = 0;
  for (std::size_t at = 0, piece = 0; at < bytes.size(); ++now) {
    decoder.Feed(bytes.substr(at, pieces[piece]), now);
    at += pieces[piece];
    piece = (piece + 1) % pieces.size();
    while (auto event = decoder.NextEvent(now)) out.push_back(*event);
  }
  while (auto event = decoder.NextEvent(now + 1000)) out.push_back(*event);
  EXPECT_FALSE(decoder.HasPending());
  return out;
}

MouseEvent Mouse(MouseEvent::Action action, int button, int column, int row) {
  MouseEvent event;
  event.action = action;
  event.button = button;
  event.column = column;
  event.row = row;
  return event;
}

constexpr auto kPress = MouseEvent::Action::kPress;
constexpr auto kRelease = MouseEvent::Action::kRelease;
constexpr auto kWheelUp = MouseEvent::Action::kWheelUp;
constexpr auto kWheelDown = MouseEvent::Action::kWheelDown;

TEST(KeyDecoder, MouseReports) {
  MouseEvent shift_click = Mouse(kPress, MouseEvent::kLeft, 5, 6);
  shift_click.shift = true;
  MouseEvent ctrl_alt_right = Mouse(kPress, MouseEvent::kRight, 1, 1);
  ctrl_alt_right.ctrl = true;
  ctrl_alt_right.alt = true;
  MouseEvent ctrl_wheel = Mouse(kWheelDown, MouseEvent::kLeft, 40, 12);
  ctrl_wheel.ctrl = true;
  const Key x{'x', 45};
  struct Case {
    std::string bytes;
    std::vector<InputEvent> events;
  };
  const Case cases[] = {
      // SGR reports: M a press, m a release
      {"\x1b[<0;30;15M", {Mouse(kPress, MouseEvent::kLeft, 30, 15)}},
      {"\x1b[<0;30;15m", {Mouse(kRelease, MouseEvent::kLeft, 30, 15)}},
      {"\x1b[<1;2;3M", {Mouse(kPress, MouseEvent::kMiddle, 2, 3)}},
      {"\x1b[<64;10;20M", {Mouse(kWheelUp, MouseEvent::kLeft, 10, 20)}},
      {"\x1b[<65;10;20M", {Mouse(kWheelDown, MouseEvent::kLeft, 10, 20)}},
      {"\x1b[<4;5;6M", {shift_click}},
      {"\x1b[<26;1;1M", {ctrl_alt_right}},
      {"\x1b[<81;40;12M", {ctrl_wheel}},
      {"\x1b[<0;1;1M", {Mouse(kPress, MouseEvent::kLeft, 1, 1)}},
      {"\x1b[<0;80;25M", {Mouse(kPress, MouseEvent::kLeft, 80, 25)}},
      {"\x1b[<0;300;100M", {Mouse(kPress, MouseEvent::kLeft, 300, 100)}},  // a big terminal
      // Legacy reports: button, column and row as bytes plus 32; button 3 a release
      {"\x1b[M !!", {Mouse(kPress, MouseEvent::kLeft, 1, 1)}},
      {"\x1b[M p9", {Mouse(kPress, MouseEvent::kLeft, 80, 25)}},
      {"\x1b[M#p9", {Mouse(kRelease, MouseEvent::kUnknownButton, 80, 25)}},
      {"\x1b[Ma$%", {Mouse(kWheelDown, MouseEvent::kLeft, 4, 5)}},
      // Swallowed, never typed: motion, sideways wheels, extra buttons, a wheel release
      {"\x1b[<32;3;4Mx", {x}},
      {"\x1b[<35;3;4Mx", {x}},
      {"\x1b[<66;3;4Mx", {x}},
      {"\x1b[<128;3;4Mx", {x}},
      {"\x1b[<3;3;4Mx", {x}},
      {"\x1b[<64;3;4mx", {x}},
      {"\x1b[M@!!x", {x}},
      // Malformed: missing, empty, zero, extra or oversized fields, a wrong final byte
      {"\x1b[<0;30Mx", {x}},
      {"\x1b[<0;;15Mx", {x}},
      {"\x1b[<;30;15Mx", {x}},
      {"\x1b[<0;0;15Mx", {x}},
      {"\x1b[<0;30;0Mx", {x}},
      {"\x1b[<0;30;15;1Mx", {x}},
      {"\x1b[<0;30;99999Mx", {x}},
      {"\x1b[<0;30;15~x", {x}},
      {"\x1b[<0;3<0;15Mx", {x}},
      {"\x1b[<0;30;15x", {}},  // x is no final byte: the report ends there
      // Cut short by the next key, which comes through
      {"\x1b[<0;30\x1b[A", {keys::kUp}},
      {"\x1b[M\x1b[A", {keys::kUp}},
      // Two reports and keys in one read
      {"a\x1b[<0;2;3M\x1b[<0;2;3mb",
       {Key{'a', 30}, Mouse(kPress, MouseEvent::kLeft, 2, 3),
        Mouse(kRelease, MouseEvent::kLeft, 2, 3), Key{'b', 48}}},
      // Alt held: as without it
      {"\x1b\x1b[<0;2;3M", {Mouse(kPress, MouseEvent::kLeft, 2, 3)}},
  };
  for (const Case& c : cases) {
    for (const std::vector<std::size_t>& pieces :
         {std::vector<std::size_t>{}, {1}, {2, 5}, {3, 1, 4}}) {
      EXPECT_EQ(DecodeEvents(c.bytes, pieces), c.events)
          << testing::PrintToString(c.bytes) << " in pieces of " << testing::PrintToString(pieces);
    }
  }
  EXPECT_EQ(Decode("\x1b[<0;30;15Mx"), (std::vector<Key>{x})) << "Next skips the mouse";
}

TEST(KeyDecoder, AMouseReportCutShortLeavesNoKeys) {
  KeyDecoder decoder;
  decoder.Feed("\x1b[<0;30", 0);
  EXPECT_EQ(decoder.NextEvent(100), std::nullopt) << "timed out: dropped";
  EXPECT_FALSE(decoder.HasPending());
  decoder.Feed(";15", 200);
  EXPECT_EQ(decoder.NextEvent(210), std::nullopt);
  decoder.Feed("Mx", 220);
  EXPECT_EQ(decoder.NextEvent(220), (InputEvent{Key{'x', 45}})) << "its late rest is dropped too";
  EXPECT_EQ(decoder.NextEvent(1000), std::nullopt);

  decoder.Feed("\x1b[<0;30", 2000);
  EXPECT_EQ(decoder.NextEvent(2100), std::nullopt);
  decoder.Feed("42", 2200);
  EXPECT_EQ(decoder.NextEvent(2300), (InputEvent{Key{'4', 5}})) << "no rest: typed keys";
  EXPECT_EQ(decoder.NextEvent(2300), (InputEvent{Key{'2', 3}}));
  decoder.Feed("\x1b[<0;30", 3000);
  EXPECT_EQ(decoder.NextEvent(3100), std::nullopt);
  decoder.Feed("M", 5000);
  EXPECT_EQ(decoder.NextEvent(5000), (InputEvent{Key{'M', 50}})) << "long after: typed";

  // A legacy report has no end byte: its rest is the bytes still due, in any pieces.
  decoder.Feed("\x1b[M", 6000);
  EXPECT_EQ(decoder.NextEvent(6100), std::nullopt);
  decoder.Feed(" ", 6200);
  EXPECT_EQ(decoder.NextEvent(6300), std::nullopt);
  decoder.Feed("!!x", 6400);
  EXPECT_EQ(decoder.NextEvent(6400), (InputEvent{Key{'x', 45}})) << "the legacy rest is dropped";
  decoder.Feed("\x1b[M !", 7000);
  EXPECT_EQ(decoder.NextEvent(7100), std::nullopt);
  decoder.Feed("\x1b[A", 7200);
  EXPECT_EQ(decoder.NextEvent(7300), (InputEvent{keys::kUp})) << "a key ends the legacy rest";
  decoder.Feed("\x1b[M", 8000);
  EXPECT_EQ(decoder.NextEvent(8100), std::nullopt);
  decoder.Feed("!!!", 10000);
  EXPECT_EQ(decoder.NextEvent(10000), (InputEvent{Key{'!', 2}})) << "long after: typed";
  EXPECT_EQ(decoder.NextEvent(10000), (InputEvent{Key{'!', 2}}));
  EXPECT_EQ(decoder.NextEvent(10000), (InputEvent{Key{'!', 2}}));

  // Cut right after its Esc or its Esc [: those keys stand, the rest is no typing.
  const Key alt_bracket{0, 26};
  decoder.Feed("\x1b", 11000);
  EXPECT_EQ(decoder.NextEvent(11100), (InputEvent{keys::kEsc}));
  decoder.Feed("[<0;30;15Mx", 11200);
  EXPECT_EQ(decoder.NextEvent(11200), (InputEvent{Key{'x', 45}})) << "the rest after Esc";
  decoder.Feed("\x1b[", 12000);
  EXPECT_EQ(decoder.NextEvent(12100), (InputEvent{alt_bracket}));
  decoder.Feed("<0;3", 12200);
  EXPECT_EQ(decoder.NextEvent(12210), std::nullopt);
  decoder.Feed("0;15mx", 12220);
  EXPECT_EQ(decoder.NextEvent(12220), (InputEvent{Key{'x', 45}})) << "the rest after Esc [";
  decoder.Feed("\x1b", 13000);
  EXPECT_EQ(decoder.NextEvent(13100), (InputEvent{keys::kEsc}));
  decoder.Feed("[", 13200);
  EXPECT_EQ(decoder.NextEvent(13300), (InputEvent{Key{'[', 26}})) << "[ alone after Esc: typed";
  decoder.Feed("\x1b", 14000);
  EXPECT_EQ(decoder.NextEvent(14100), (InputEvent{keys::kEsc}));
  decoder.Feed("[x", 14200);
  EXPECT_EQ(decoder.NextEvent(14200), (InputEvent{Key{'[', 26}})) << "no report: typed";
  EXPECT_EQ(decoder.NextEvent(14200), (InputEvent{Key{'x', 45}}));
}

// An OSC string a terminal sends (a colour or title reply) ends in BEL or ST and is no
// typing, however long and in whatever pieces it comes.
TEST(KeyDecoder, OscStringsAreSwallowedWhole) {
  const Key x{'x', 45};
  const std::string title(200, 't');
  struct Case {
    std::string bytes;
    std::vector<InputEvent> events;
  };
  const Case cases[] = {
      {"\x1b]0;title\x07x", {x}},
      {"\x1b]0;title\x1b\\x", {x}},
      {"\x1b]11;rgb:0000/0000/0000\x1b\\\x1b[A", {keys::kUp}},
      {"\x1b]\x07x", {x}},
      {"\x1b]l" + title + "\x07x", {x}},
      {"\x1b]l" + title + "\x1b\\x", {x}},
      {"a\x1b]2;\xc3\xa9t\xc3\xa9\x07"
       "b",
       {Key{'a', 30}, Key{'b', 48}}},
      // Cut short by the next sequence, which comes through
      {"\x1b]0;tit\x1b[A", {keys::kUp}},
      {"\x1b]l" + title + "\x1b[Ax", {keys::kUp, x}},
      // DCS, APC and PM strings end the same way
      {"\x1bP1$r0m\x1b\\x", {x}},
      {"\x1bP>|XTerm(390)\x1b\\\x1b[A", {keys::kUp}},
      {"\x1b_Gi=31;OK\x1b\\x", {x}},
      {"\x1b^private\x07x", {x}},
      {"\x1bP" + title + "\x1b\\x", {x}},
  };
  for (const Case& c : cases) {
    for (const std::vector<std::size_t>& pieces :
         {std::vector<std::size_t>{}, {1}, {2, 5}, {3, 1, 4}, {70, 7}}) {
      EXPECT_EQ(DecodeEvents(c.bytes, pieces), c.events)
          << testing::PrintToString(c.bytes) << " in pieces of " << testing::PrintToString(pieces);
    }
  }

  // Esc ] with nothing after it in time is Alt-], as ever.
  KeyDecoder decoder;
  decoder.Feed("\x1b]", 0);
  EXPECT_EQ(decoder.Next(49), std::nullopt);
  EXPECT_EQ(decoder.Next(50), (Key{0, 27}));
  // A long string that stops: what came is dropped, and after the pause keys are typed anew.
  decoder.Feed("\x1b]l" + title, 100);
  EXPECT_EQ(decoder.Next(200), std::nullopt);
  decoder.Feed("x", 300);
  EXPECT_EQ(decoder.Next(300), x);
  EXPECT_FALSE(decoder.HasPending());
}

}  // namespace
