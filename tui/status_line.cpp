/*
 * Keeps the lock indicators on the bottom row and the clock current by writing into the screen's
 * buffer; presenting it is left to the caller. Poll first saves the cells beneath the indicators,
 * then draws an indicator when its lock comes on and restores those cells when it goes off. Its
 * result tells whether anything was drawn or restored.
 */
#include "tui/status_line.h"

namespace tui {

namespace {

constexpr int kRow = platform::kScreenRows;

// The indicators; neighbours share their edge blank (columns 71 and 76).
constexpr int kInsFirst = 67, kInsLast = 71;
constexpr int kCapsFirst = 71, kCapsLast = 76;
constexpr int kNumFirst = 76, kNumLast = 80;

}  // namespace

std::array<char, 9> ClockText(const platform::TimeOfDay& now) {
  // The second remainder lifts negative values into range: -1 with range 60 gives 59.
  const auto wrap = [](int value, int range) { return (value % range + range) % range; };
  int hour = wrap(now.hour, 12);
  if (hour == 0) hour = 12;
  const int minute = wrap(now.minute, 60);
  const int second = wrap(now.second, 60);
  const auto digit = [](int d) { return static_cast<char>('0' + d); };
  // Hour 0, minute 5 and second 9 give 12:05:09; an hour below 10 starts with a blank.
  return {hour < 10 ? ' ' : '1', digit(hour % 10),   ':',
          digit(minute / 10),    digit(minute % 10), ':',
          digit(second / 10),    digit(second % 10), '\0'};
}

// The text must hold a character for each column from first to last.
void StatusLine::Show(Screen& screen, int first, int last, const char* text) {
  for (int column = first; column <= last; ++column, ++text)
    screen.buffer().at(column, kRow) = {static_cast<std::uint8_t>(*text), indicator_attr_};
}

void StatusLine::Restore(Screen& screen, int first, int last) {
  for (int column = first; column <= last; ++column)
    screen.buffer().at(column, kRow) = background_[column - kFirstColumn];
}

bool StatusLine::Poll(Screen& screen, const LockStates& locks, const platform::TimeOfDay& now) {
  bool changed = false;
  if (!initialised_) {
    for (int column = kFirstColumn; column <= kLastColumn; ++column)
      background_[column - kFirstColumn] = screen.buffer().at(column, kRow);
    indicator_attr_ = screen.IsMonochrome() ? 0x70 : 0x31;
    initialised_ = true;
  }

  const platform::Cell clock_cell = screen.buffer().at(kClockColumn, kClockRow);
  // Split so that WriteAt puts the same attribute together again.
  const int clock_fg = clock_cell.attr & 0x0F, clock_bg = clock_cell.attr >> 4;

  if (locks.insert && !ins_shown_) {
    Show(screen, kInsFirst, kInsLast, " Ins ");
    ins_shown_ = changed = true;
  } else if (!locks.insert && ins_shown_) {
    ins_shown_ = false;
    // While Caps is shown, column 71 belongs to it too, so only 67..70 are restored.
    Restore(screen, kInsFirst, caps_shown_ ? kInsLast - 1 : kInsLast);
    changed = true;
  }
  if (locks.caps && !caps_shown_) {
    Show(screen, kCapsFirst, kCapsLast, " Caps ");
    caps_shown_ = changed = true;
  } else if (!locks.caps && caps_shown_) {
    caps_shown_ = false;
    // With both neighbours shown only columns 72..75 are restored. If Num goes off in the same
    // poll, its own step below restores column 76.
    Restore(screen, ins_shown_ ? kCapsFirst + 1 : kCapsFirst,
            num_shown_ ? kCapsLast - 1 : kCapsLast);
    changed = true;
  }
  if (locks.num && !num_shown_) {
    Show(screen, kNumFirst, kNumLast, " Num ");
    num_shown_ = changed = true;
  } else if (!locks.num && num_shown_) {
    num_shown_ = false;
    Restore(screen, caps_shown_ ? kNumFirst + 1 : kNumFirst, kNumLast);
    changed = true;
  }

  if (now.second != last_second_) {
    screen.WriteAt(kClockColumn, kClockRow, clock_fg, clock_bg, ClockText(now).data());
    last_second_ = now.second;
    changed = true;
  }
  return changed;
}

}  // namespace tui
