// A highlight bar over a screen's items, the one loop every menu and picker runs in: the
// screen says what its items are, how one is painted plain and under the bar, and what its
// own keys do; the picker moves the bar (wrapping around at the ends), unpaints and repaints
// it, maps clicks to keys, and ends on Enter or Esc.
//
//   tui::BarPicker picker(console, {.items = rows, .paint = paint, .help = show_help}, 1);
//   picker.Highlight();
//   if (picker.Run() == tui::BarOutcome::kChosen) Carry(picker.current());
//
// Items are numbered from 1, as the screens show them.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/keys.h"
#include "tui/click_map.h"
#include "tui/console.h"
#include "tui/screen.h"

namespace tui {

// What a screen's own key does to the bar.
struct BarStep {
  int move_to = 0;      // the item the bar moves to; 0: it stays
  bool choose = false;  // the item under the bar (after the move) is chosen
};

enum class BarOutcome {
  kChosen,  // Enter, a click on an item, or a screen's key that chooses
  kLeft,    // Esc
};

struct BarPickerOptions {
  std::vector<Rect> items = {};  // each item's area: a click there moves the bar to it
  std::function<void(int item, bool highlighted)> paint = nullptr;
  // previous and next step one item and wrap around at the ends; a click on an item presses
  // them as often as it takes to get there.
  platform::Key previous = platform::keys::kUp;
  platform::Key next = platform::keys::kDown;
  // The item a key moves the bar to from current, in place of previous and next (a grid's
  // rows and columns); nullopt for a key that is no move.
  std::function<std::optional<int>(platform::Key key, int current)> move = nullptr;
  bool enter_chooses = true;             // false: Enter is the screen's own key; a click only moves
  bool esc_leaves = true;                // false: Esc is the screen's own key
  std::function<void()> help = nullptr;  // F1; without it F1 is the screen's own key
  // Every other key: F2's restore, digits, hot letters.
  std::function<BarStep(platform::Key key, int current)> own_keys = nullptr;
  std::function<void(int item)> moved = nullptr;  // after the bar moved (the item's prompt text)
  std::function<void(ClickMap& clicks)> clicks = nullptr;  // areas besides the items
  std::function<void()> before_wait = nullptr;             // before each key is read
  bool no_status = false;                                  // passed to every WaitKey
};

class BarPicker {
 public:
  BarPicker(Console& console, BarPickerOptions options, int current);

  // Reads keys until an item is chosen or the picker is left; the bar stays where it is.
  BarOutcome Run();

  int current() const { return current_; }
  // Paints the item under the bar highlighted.
  void Highlight();
  // Moves the bar: the old item plain, the new one highlighted, then the moved hook.
  void MoveTo(int item);

 private:
  int Count() const { return static_cast<int>(options_.items.size()); }
  std::optional<int> MoveTarget(platform::Key key) const;

  Console& console_;
  BarPickerOptions options_;
  int current_;
};

// A menu box as wide as its longest label plus one, centred on column 40, with a highlight
// bar one column wider on each side.
struct CentredBar {
  int left = 0;        // first column of the window's inside and of every label
  int right = 0;       // last column of the inside
  int bar_column = 0;  // first cell of the highlight bar
  int bar_cells = 0;
};

constexpr CentredBar CentredBarMenu(int longest_label) {
  const int width = longest_label + 1;
  const int left = 40 - width / 2;
  return {left, left + width - 1, left - 1, longest_label + 3};
}

}  // namespace tui
