// Temporary stand-in for the toolkit until it lands on main; removed at the merge.
#include "tui/console.h"
#include "tui/help.h"
#include "tui/screen.h"

namespace tui {

class StatusLine {};

Screen::Screen(platform::Display& display) : display_(display) {}
// Drawing and cursor calls change only the buffer; the display sees them at the next Present.
void Screen::Present() {
  display_.Present(buffer_);
}
// Cells off the 80 by 25 screen are skipped while the column still counts on, so a text written at
// column -1 shows from its third character. Colour 11 on 1 is stored as 11 + 16 * 1 = 27.
void Screen::WriteAt(int column, int row, int fg, int bg, std::string_view text) {
  for (char c : text) {
    if (column >= 1 && column <= 80 && row >= 1 && row <= 25)
      buffer_.at(column, row) = {static_cast<std::uint8_t>(c),
                                 static_cast<std::uint8_t>(fg + 16 * bg)};
    ++column;
  }
}
// Changes the colours alone; the characters in the cells stay.
void Screen::PaintAttr(int column, int row, int fg, int bg, int count) {
  for (int i = 0; i < count; ++i)
    if (column + i >= 1 && column + i <= 80 && row >= 1 && row <= 25)
      buffer_.at(column + i, row).attr = static_cast<std::uint8_t>(fg + 16 * bg);
}
void Screen::CursorNormal() {
  buffer_.cursor_shape = platform::CursorShape::kNormal;
}
void Screen::CursorBlock() {
  buffer_.cursor_shape = platform::CursorShape::kBlock;
}
void Screen::CursorHidden() {
  buffer_.cursor_shape = platform::CursorShape::kHidden;
}
void Screen::PlaceCursor(int column, int row) {
  buffer_.cursor_column = column;
  buffer_.cursor_row = row;
}

Console::Console(const Devices& devices) : devices_(devices), screen_(devices.display) {}
Console::~Console() = default;
// Presents first, so that the user sees the current screen while the call waits. Ins flips the
// insert state and is still returned to the caller.
platform::Key Console::WaitKey(bool) {
  screen_.Present();
  for (;;) {
    if (auto key = devices_.keyboard.ReadKey(1000)) {
      if (*key == platform::keys::kIns) insert_active_ = !insert_active_;
      return *key;
    }
  }
}
void Console::ShortBeep() {
  screen_.Present();
  devices_.speaker.Tone(1100, 15);
}

void ShowHelp(Console& console, HelpId id) {
  if (id != HelpId::kCreditorName && id != HelpId::kAnnualPercentageRate) return;
  auto saved = console.screen().buffer();
  console.screen().WriteAt(5, 4, 11, 1, " Help - stub ");
  // Keys whose ch is 0 do not close the help.
  while (console.WaitKey(false).ch == 0) {
  }
  // The restored screen appears at the next Present.
  console.screen().buffer() = saved;
}

}  // namespace tui
