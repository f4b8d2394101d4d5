// The status line: the Insert, Caps Lock and Num Lock indicators on row 25, columns
// 67..80, and the clock on row 2, columns 70..77. Both advance only while a key is awaited.
#pragma once

#include <array>
#include <cstdint>

#include "platform/devices.h"
#include "platform/screen_buffer.h"
#include "tui/screen.h"

namespace tui {

struct LockStates {
  bool insert = false;
  bool caps = false;
  bool num = false;
};

class StatusLine {
 public:
  static constexpr int kFirstColumn = 67;  // indicators, row 25
  static constexpr int kLastColumn = 80;
  static constexpr int kClockColumn = 70;  // clock, row 2
  static constexpr int kClockRow = 2;

  // One poll: the first one captures the bottom row's background; then the indicators
  // follow the lock states and the clock shows the time when its second has changed.
  // Returns whether anything on the screen changed.
  bool Poll(Screen& screen, const LockStates& locks, const platform::TimeOfDay& now);

 private:
  void Show(Screen& screen, int first, int last, const char* text);
  void Restore(Screen& screen, int first, int last);

  bool initialised_ = false;
  bool ins_shown_ = false, caps_shown_ = false, num_shown_ = false;
  // Row 25, columns 67..80, as the first poll found them.
  std::array<platform::Cell, kLastColumn - kFirstColumn + 1> background_{};
  std::uint8_t indicator_attr_ = 0x31;
  int last_second_ = 60;  // no real time has it, so the first poll draws the clock
};

// The clock text on the 12-hour dial: " 9:05:07", "12:00:05"; no a.m./p.m. mark.
std::array<char, 9> ClockText(const platform::TimeOfDay& now);

}  // namespace tui
