/*
 * Draws a single-line box straight onto the screen, top line first, then both sides row by row,
 * then the bottom, and leaves the inside untouched.
 */
#include "setup/box_drawing.h"

namespace setup {

void DrawSingleFrame(tui::Screen& screen, int left, int top, int right, int bottom, int fg, int bg,
                     int gap_first, int gap_last) {
  using namespace box;
  // Two blanks and two corners come off the width: columns 1..27 leave 23 line characters. The
  // difference right - left must be at least 3, since Repeat cannot take a negative count.
  const int inner = right - left - 3;
  if (gap_first < gap_last) {
    screen.WriteAt(
        left, top, fg, bg,
        std::string(" ") + kSingleTopLeft + Repeat(kSingleHorizontal, gap_first - left - 2) + ' ');
    screen.WriteAt(
        gap_last, top, fg, bg,
        std::string(" ") + Repeat(kSingleHorizontal, right - gap_last - 2) + kSingleTopRight + ' ');
  } else {
    screen.WriteAt(left, top, fg, bg,
                   FrameRow(kSingleTopLeft, Repeat(kSingleHorizontal, inner), kSingleTopRight));
  }
  for (int row = top + 1; row < bottom; ++row) {
    screen.WriteAt(left, row, fg, bg, std::string(" ") + kSingleVertical);
    screen.WriteAt(right - 1, row, fg, bg, std::string(1, kSingleVertical) + ' ');
  }
  screen.WriteAt(left, bottom, fg, bg,
                 FrameRow(kSingleBottomLeft, Repeat(kSingleHorizontal, inner), kSingleBottomRight));
}

}  // namespace setup
