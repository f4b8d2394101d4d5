// The geometry the main menu and the strategy picker share: a window as wide as the longest
// label plus one, centred on column 40, with a highlight bar one column wider on each side.
#pragma once

namespace planner {

struct BarMenuGeometry {
  int left = 0;        // first column of the window's inside and of every label
  int right = 0;       // last column of the inside
  int bar_column = 0;  // first cell of the highlight bar
  int bar_cells = 0;
};

constexpr BarMenuGeometry CentredBarMenu(int longest_label) {
  const int width = longest_label + 1;
  const int left = 40 - width / 2;
  return {left, left + width - 1, left - 1, longest_label + 3};
}

}  // namespace planner
