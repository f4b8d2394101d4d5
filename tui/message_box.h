// The one message box: a one-line framed box centred over its text, in colours fixed by
// the caller (not the colour scheme), that beeps and stays up until a key that closes it.
// Every error, notice and question box of both programs is one of these.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/keys.h"
#include "tui/click_map.h"
#include "tui/screen.h"

namespace tui {

class Console;

enum class BoxSound : std::uint8_t {
  kSilent,
  kErrorBeeps,     // the three error beeps once, when the box opens
  kToneBeforeKey,  // 700 Hz for 77 ms before every key read
};

// A part of a box's text that a click takes as a key: an answer of a question.
struct BoxAnswer {
  int Offset = 0;  // into Text
  int Length = 1;
  platform::Key Key;
};

struct MessageBox {
  std::string_view Text;  // an empty text opens on one blank
  int Row = 5;
  FrameStyle Style = FrameStyle::kSingle;
  bool Shadow = true;
  FrameColours Frame{15, 4, 15, 4};  // white on red
  int TextFg = 14, TextBg = 4;       // yellow on red
  // Offsets into Text of characters shown in HighlightFg (the letters of the answers).
  std::vector<int> Highlights;
  int HighlightFg = 15;
  BoxSound Sound = BoxSound::kErrorBeeps;
  bool HideCursor = true;
  bool NoStatus = false;  // passed to every WaitKey
  // The keys that close the box; without it any key does.
  std::function<bool(const platform::Key&)> Closes;
  // Clicks on anything else, the prompt line's captions included, are ignored.
  std::vector<BoxAnswer> Answers;
};

// Opens the box, sounds it, reads keys until one closes it, closes it and returns that key.
platform::Key ShowMessageBox(Console& console, const MessageBox& box);

// A box's clicks: its answers, for a text starting at column left on the row, and nothing
// else, the prompt line's captions included.
ClickMap AnswerClicks(const std::vector<BoxAnswer>& answers, int left, int row);

// The answers of a question that ends in "(Y/N)": a click on Y or N.
std::vector<BoxAnswer> YesNoAnswers(std::string_view text);

// A closing-key test for a letter in either case.
bool IsLetterKey(const platform::Key& key, char upper);
// A closing-key test for Esc.
bool IsEscKey(const platform::Key& key);

}  // namespace tui
