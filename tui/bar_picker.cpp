/*
 * Runs the key loop of a highlight bar. Each pass rebuilds the click map for the bar's present
 * place and waits for a key; Enter, Esc and F1 are tried first, then moves, then the screen's own
 * keys. Run does not paint the first bar, so the caller does that with Highlight.
 */
#include "tui/bar_picker.h"

#include <utility>

namespace tui {

namespace keys = platform::keys;

BarPicker::BarPicker(Console& console, BarPickerOptions options, int current)
    : console_(console), options_(std::move(options)), current_(current) {}

void BarPicker::Highlight() {
  options_.paint(current_, true);
}

void BarPicker::MoveTo(int item) {
  if (item == current_) return;
  options_.paint(current_, false);
  options_.paint(item, true);
  current_ = item;
  if (options_.moved) options_.moved(current_);
}

std::optional<int> BarPicker::MoveTarget(platform::Key key) const {
  // With a move hook set, previous and next are not tried here, and a nullopt passes the key on to
  // own_keys.
  if (options_.move) return options_.move(key, current_);
  if (key == options_.previous) return current_ == 1 ? Count() : current_ - 1;
  if (key == options_.next) return current_ == Count() ? 1 : current_ + 1;
  return std::nullopt;
}

BarOutcome BarPicker::Run() {
  for (;;) {
    if (options_.before_wait) options_.before_wait();
    ClickMap clicks;
    BarKeys click_keys{.next = options_.next, .previous = options_.previous};
    if (!options_.enter_chooses) click_keys.choose.clear();
    // current_ counts from 1, AddBarItems from 0.
    AddBarItems(clicks, options_.items, current_ - 1, click_keys);
    if (options_.clicks) options_.clicks(clicks);
    const platform::Key key = console_.WaitKey(options_.no_status, clicks);

    if (options_.enter_chooses && key.ch == keys::kEnter.ch) return BarOutcome::kChosen;
    if (options_.esc_leaves && key.ch == keys::kEsc.ch) return BarOutcome::kLeft;
    if (options_.help && key == keys::kF1) {
      options_.help();
    } else if (const std::optional<int> target = MoveTarget(key)) {
      MoveTo(*target);
    } else if (options_.own_keys) {
      const BarStep step = options_.own_keys(key, current_);
      // The move comes first, so current() names the new item when Run returns.
      if (step.move_to != 0) MoveTo(step.move_to);
      if (step.choose) return BarOutcome::kChosen;
    }
  }
}

}  // namespace tui
