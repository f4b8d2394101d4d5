// The frame rows the set-up screens draw cell by cell in code page 437 box characters.
#pragma once

#include <string>
#include <string_view>

#include "tui/box_characters.h"
#include "tui/screen.h"

namespace setup {

// The box characters, for the set-up screens' cell-by-cell frames.
using tui::kDoubleBox;
using tui::kDoubleSingleCross;
using tui::kDoubleSingleLeftTee;
using tui::kDoubleSingleRightTee;
using tui::kSingleBox;

inline std::string Repeat(char ch, int count) {
  return std::string(static_cast<std::size_t>(count), ch);
}

// A frame row as the set-up screens draw it: a blank, first, inner, last and a blank.
inline std::string FrameRow(char first, std::string_view inner, char last) {
  std::string row(" ");
  row += first;
  row += inner;
  row += last;
  row += ' ';
  return row;
}

// A single-line frame drawn cell by cell over columns left..right and rows top..bottom, with
// a blank column on either side of the line. With gap_first < gap_last the top line leaves
// columns gap_first..gap_last open for a title, blanks at both ends.
void DrawSingleFrame(tui::Screen& screen, int left, int top, int right, int bottom, int fg, int bg,
                     int gap_first = 0, int gap_last = 0);

}  // namespace setup
