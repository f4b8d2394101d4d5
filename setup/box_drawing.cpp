/*
 * Draws a single-line frame straight onto the screen, one row at a time, and leaves the cells
 * inside it untouched. Callers can therefore redraw a border without losing the contents.
 */
#include "setup/box_drawing.h"

namespace setup {

// Counts passed to Repeat must not be negative, since the cast to size_t would make them huge:
// right is at least left + 3, and an open gap needs gap_first >= left + 2 and gap_last <= right -
// 2.
void DrawSingleFrame(tui::Screen& screen, int left, int top, int right, int bottom, int fg, int bg,
                     int gap_first, int gap_last) {
  // Two blanks and two corners make up the other four cells: for columns 34..75 this gives 38, a
  // row of 42.
  const int inner = right - left - 3;
  if (gap_first < gap_last) {
    // The left piece ends with its blank on gap_first and the right piece starts with one on
    // gap_last; the cells between are not written. With left 41 and gap 51..59, eight line
    // characters fill columns 43..50.
    screen.WriteAt(left, top, fg, bg,
                   std::string(" ") + kSingleBox.top_left +
                       Repeat(kSingleBox.horizontal, gap_first - left - 2) + ' ');
    screen.WriteAt(gap_last, top, fg, bg,
                   std::string(" ") + Repeat(kSingleBox.horizontal, right - gap_last - 2) +
                       kSingleBox.top_right + ' ');
  } else {
    screen.WriteAt(
        left, top, fg, bg,
        FrameRow(kSingleBox.top_left, Repeat(kSingleBox.horizontal, inner), kSingleBox.top_right));
  }
  for (int row = top + 1; row < bottom; ++row) {
    screen.WriteAt(left, row, fg, bg, std::string(" ") + kSingleBox.vertical);
    screen.WriteAt(right - 1, row, fg, bg, std::string(1, kSingleBox.vertical) + ' ');
  }
  screen.WriteAt(left, bottom, fg, bg,
                 FrameRow(kSingleBox.bottom_left, Repeat(kSingleBox.horizontal, inner),
                          kSingleBox.bottom_right));
}

}  // namespace setup
