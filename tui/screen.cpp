/*
 * Draws text, frames and shadows into one in-memory cell buffer, which Present hands to the
 * display. Absolute writes and paints ignore the text window, while stream output starts at the
 * cursor and stays within that window, in the current text attribute. Opening a window saves the
 * cells it will cover plus the text window, attribute and cursor; closing puts them back. Nested
 * windows therefore need closing innermost first, and a stack of record addresses counts
 * departures from that order.
 */
#include "tui/screen.h"

#include <algorithm>
#include <array>

#include "tui/box_characters.h"

namespace tui {

namespace {

using platform::kScreenCells;
using platform::kScreenColumns;
using platform::kScreenRows;

constexpr std::uint8_t kBlank = 0x20;

// Packs the background above the low four bits: 7 on 1 gives 7 + 16 * 1 = 0x17.
std::uint8_t MakeAttr(int fg, int bg) {
  return static_cast<std::uint8_t>(fg + 16 * bg);
}

// A column or row off the screen is taken as the first one.
int RepairColumn(int column) {
  return column < 1 || column > kScreenColumns ? 1 : column;
}
// An off-screen value goes to 1, not to the nearest edge: row 26 becomes 1, whereas PlaceCursor
// and SetTextWindow would pull it to 25.
int RepairRow(int row) {
  return row < 1 || row > kScreenRows ? 1 : row;
}

std::string_view Cut(std::string_view text) {
  return text.substr(0, kMaxTextLength);
}

bool OnScreen(int column, int row) {
  return column >= 1 && column <= kScreenColumns && row >= 1 && row <= kScreenRows;
}

}  // namespace

Screen::Screen(platform::Display& display) : display_(display) {}

void Screen::Present() {
  display_.Present(buffer_);
}

bool Screen::IsMonochrome() const {
  return display_.IsMonochrome();
}

void Screen::PutCell(int column, int row, std::uint8_t ch, std::uint8_t attr) {
  if (OnScreen(column, row)) buffer_.at(column, row) = {ch, attr};
}

void Screen::WriteAt(int column, int row, int fg, int bg, std::string_view text) {
  text = Cut(text);
  if (text.empty()) return;
  if (!OnScreen(column, row)) NoteOffScreen();
  column = RepairColumn(column);
  row = RepairRow(row);
  std::size_t length = text.size();
  // The last row has no next row to run into, so text stops at the right edge: 20 characters at
  // column 70 become min(20, 81 - 70) = 11, and the cut is counted.
  if (row == kScreenRows) length = std::min<std::size_t>(length, kScreenColumns + 1 - column);
  if (length < text.size()) NoteOffScreen();
  // Rows 1..24 run on into the next row.
  const int start = platform::ScreenBuffer::Index(column, row);
  const std::uint8_t attr = MakeAttr(fg, bg);
  for (std::size_t i = 0; i < length && start + static_cast<int>(i) < kScreenCells; ++i)
    buffer_.cells[start + i] = {static_cast<std::uint8_t>(text[i]), attr};
}

void Screen::WriteCentered(int row, int fg, int bg, std::string_view text) {
  text = Cut(text);
  if (IsMonochrome()) {
    fg = 7;
    bg = 0;
  }
  // An odd length is rounded up, leaving the spare cell on the right: 5 characters count as 6 and
  // start at 41 - 3 = 38. The full 80 start at column 1.
  const int even_length = static_cast<int>(text.size() + 1) / 2 * 2;
  WriteAt(41 - even_length / 2, RepairRow(row), fg, bg, text);
}

void Screen::PaintAttr(int column, int row, int fg, int bg, int count) {
  if (count <= 0) return;
  const int start = platform::ScreenBuffer::Index(RepairColumn(column), RepairRow(row));
  if (!OnScreen(column, row) || count > kScreenCells - start) NoteOffScreen();
  count = std::min(count, kScreenCells - start);
  const std::uint8_t attr = MakeAttr(fg, bg);
  for (int i = 0; i < count; ++i) buffer_.cells[start + i].attr = attr;
}

void Screen::PaintPlain(int column, int row, int count) {
  PaintAttr(column, row, 7, 0, count);
}

void Screen::PaintInverse(int column, int row, int count) {
  PaintAttr(column, row, 0, 7, count);
}

// The shape is only recorded in the buffer; it goes to the display with the next Present.
void Screen::CursorNormal() {
  buffer_.cursor_shape = platform::CursorShape::kNormal;
}
void Screen::CursorBlock() {
  buffer_.cursor_shape = platform::CursorShape::kBlock;
}
void Screen::CursorHidden() {
  buffer_.cursor_shape = platform::CursorShape::kHidden;
}

void Screen::OpenShadowWindow(SavedWindow& window, FrameStyle style, const Rect& inside,
                              const FrameColours& colours, std::string_view title) {
  OpenFramed(window, true, style, inside, colours, title);
}

void Screen::OpenWindow(SavedWindow& window, FrameStyle style, const Rect& inside,
                        const FrameColours& colours, std::string_view title) {
  OpenFramed(window, false, style, inside, colours, title);
}

// Saving must come before the shadow and frame are drawn, or CloseWindow would put back the new
// window's own cells. The text window moves to the inside last, after its old corners are saved.
void Screen::OpenFramed(SavedWindow& window, bool shadow, FrameStyle style, const Rect& inside,
                        FrameColours colours, std::string_view title) {
  const int left = inside.Left, top = inside.Top, right = inside.Right, bottom = inside.Bottom;
  // A record still holding an open window gives its picture back first, so that closing
  // the new window leaves no trace of either.
  if (window.Open) CloseWindow(window);
  // CloseWindow takes a record off the stack, so one still found here lost its Open flag some
  // other way. Its old entry goes, keeping each address in the stack once.
  if (std::find(open_windows_.begin(), open_windows_.end(), &window) != open_windows_.end()) {
    ++window_order_faults_;  // the record was dropped while open, or copied
    std::erase(open_windows_, &window);
  }
  // The stack holds the record's address, so the record must stay in place until it is closed.
  open_windows_.push_back(&window);
  title = Cut(title);
  if (IsMonochrome()) colours = FrameColours{};
  const std::uint8_t frame_attr = MakeAttr(colours.FrameFg, colours.FrameBg);
  const std::uint8_t title_attr = MakeAttr(colours.TitleFg, colours.TitleBg);

  // The frame rectangle; a shadow adds two columns on the right and a row below.
  const int side = style == FrameStyle::kBlank ? 2 : 3;
  // Inside columns 10..30 and rows 5..10 with a double frame give a frame of 7..33 by 4..11. A
  // shadow extends the saved area to 7..35 by 4..12: 29 * 9 cells, 522 bytes.
  const int x1 = left - side, x2 = right + side, y1 = top - 1, y2 = bottom + 1;
  const int save_right = shadow ? x2 + 2 : x2;
  const int save_bottom = shadow ? y2 + 1 : y2;

  // Only the part of the saved rectangle on the screen is kept.
  const int save_left_on = std::max(x1, 1), save_top_on = std::max(y1, 1);
  const int save_right_on = std::min(save_right, kScreenColumns);
  const int save_bottom_on = std::min(save_bottom, kScreenRows);

  window = SavedWindow{};
  window.Open = true;
  // A cursor outside the text window wraps in the byte, and CloseWindow undoes that with & 0xFF:
  // column 5 with the window at 20 stores -14 as 242, and 19 + 242 = 261 gives 5 again.
  window.CursorX = static_cast<std::uint8_t>(buffer_.cursor_column - window_left_ + 1);
  window.CursorY = static_cast<std::uint8_t>(buffer_.cursor_row - window_top_ + 1);
  window.TextAttr = text_attr_;
  window.WindowMin = EncodeCorner(window_left_, window_top_);
  window.WindowMax = EncodeCorner(window_right_, window_bottom_);
  // With nothing of the rectangle on the screen, the corners stay 0 and the buffer empty;
  // CloseWindow then skips the cells but restores the rest.
  if (save_left_on <= save_right_on && save_top_on <= save_bottom_on) {
    window.Left = static_cast<std::uint8_t>(save_left_on);
    window.Top = static_cast<std::uint8_t>(save_top_on);
    window.Right = static_cast<std::uint8_t>(save_right_on);
    window.Bottom = static_cast<std::uint8_t>(save_bottom_on);
    window.Buffer.reserve(static_cast<std::size_t>(save_right_on - save_left_on + 1) *
                          (save_bottom_on - save_top_on + 1) * 2);
    for (int row = save_top_on; row <= save_bottom_on; ++row) {
      for (int column = save_left_on; column <= save_right_on; ++column) {
        const platform::Cell cell = buffer_.at(column, row);
        window.Buffer.push_back(cell.ch);
        window.Buffer.push_back(cell.attr);
      }
    }
    window.BufferSize = static_cast<std::uint16_t>(window.Buffer.size());
  }

  // Frame and shadow stay within the saved rectangle, also for a rectangle given inside out.
  const auto saved = [&](int column, int row) {
    return OnScreen(column, row) && column >= x1 && column <= save_right && row >= y1 &&
           row <= save_bottom;
  };
  if (shadow) {
    // Cast down and to the right: the bottom row from the third column, and the two
    // right-most columns from the second row to the last but one.
    auto dim = [&](int column, int row) {
      // Keeps the character and the low three foreground bits, dropping brightness and background:
      // 0x1F becomes 0x07.
      if (saved(column, row)) buffer_.at(column, row).attr &= 0x07;
    };
    for (int column = x1 + 2; column <= save_right; ++column) dim(column, save_bottom);
    for (int row = y1 + 1; row <= save_bottom - 1; ++row) {
      dim(save_right - 1, row);
      dim(save_right, row);
    }
  }

  if (x1 <= x2 && y1 <= y2) DrawFrame(style, x1, y1, x2, y2, frame_attr, title_attr, title);

  // Must be set before ClearTextWindow, which fills with it.
  text_attr_ = frame_attr;
  // The inside becomes the text window as far as it lies on the screen; a window without
  // an inside there leaves the text window as it was.
  const int inside_left = std::max(left, 1), inside_right = std::min(right, kScreenColumns);
  const int inside_top = std::max(top, 1), inside_bottom = std::min(bottom, kScreenRows);
  // Tested here because SetTextWindow clamps its corners: an inside of columns 90..100 would
  // become the single column 80 there, while here 90 > 80 leaves the text window alone.
  if (inside_left <= inside_right && inside_top <= inside_bottom) {
    SetTextWindow(inside_left, inside_top, inside_right, inside_bottom);
    ClearTextWindow();
  }
}

// Draws only the border and title; OpenFramed clears the inside afterwards. The put helper holds
// cells to the frame rectangle, and PutCell holds them to the screen.
void Screen::DrawFrame(FrameStyle style, int x1, int y1, int x2, int y2, std::uint8_t frame_attr,
                       std::uint8_t title_attr, std::string_view title) {
  // A frame too narrow for its pattern keeps to its own rectangle.
  const auto put = [&](int column, int row, std::uint8_t ch, std::uint8_t attr) {
    if (column >= x1 && column <= x2 && row >= y1 && row <= y2) PutCell(column, row, ch, attr);
  };
  if (style == FrameStyle::kBlank) {
    for (int column = x1; column <= x2; ++column) {
      put(column, y1, kBlank, frame_attr);
      put(column, y2, kBlank, frame_attr);
    }
    for (int row = y1 + 1; row <= y2 - 1; ++row) {
      for (int column : {x1, x1 + 1, x2 - 1, x2}) put(column, row, kBlank, frame_attr);
    }
  } else {
    const BoxCharacters& c = style == FrameStyle::kDouble ? kDoubleBox : kSingleBox;
    auto line = [&](int row, std::uint8_t first, std::uint8_t last) {
      put(x1, row, kBlank, frame_attr);
      put(x1 + 1, row, first, frame_attr);
      for (int column = x1 + 2; column <= x2 - 2; ++column)
        put(column, row, c.horizontal, frame_attr);
      put(x2 - 1, row, last, frame_attr);
      put(x2, row, kBlank, frame_attr);
    };
    line(y1, c.top_left, c.top_right);
    line(y2, c.bottom_left, c.bottom_right);
    // Each side is blank, line, blank, which is why OpenFramed places this frame 3 columns outside
    // the inside.
    for (int row = y1 + 1; row <= y2 - 1; ++row) {
      put(x1, row, kBlank, frame_attr);
      put(x1 + 1, row, c.vertical, frame_attr);
      put(x1 + 2, row, kBlank, frame_attr);
      put(x2 - 2, row, kBlank, frame_attr);
      put(x2 - 1, row, c.vertical, frame_attr);
      put(x2, row, kBlank, frame_attr);
    }
  }

  const int length = static_cast<int>(title.size());
  if (length == 0 || length > x2 - x1 - 3) return;  // a title too long is left out
  const int half = length > 1 ? length / 2 : 1;
  // In a frame of 7..33 a 6-character title has half 3 and starts at 7 + 13 - 3 = 17, covering
  // 17..22.
  const int start = x1 + (x2 - x1) / 2 - half;
  for (int i = 0; i < length; ++i)
    put(start + i, y1, static_cast<std::uint8_t>(title[i]), title_attr);
}

void Screen::CloseWindow(SavedWindow& window) {
  if (!window.Open) return;
  // An out-of-turn close is counted but still carried out, so its saved cells overwrite whatever a
  // later window shows there.
  if (open_windows_.empty() || open_windows_.back() != &window) ++window_order_faults_;
  std::erase(open_windows_, &window);
  const int left = window.Left, top = window.Top, right = window.Right, bottom = window.Bottom;
  const bool rectangle_on_screen = left >= 1 && top >= 1 && left <= right && top <= bottom &&
                                   right <= kScreenColumns && bottom <= kScreenRows;
  // The size must match the rectangle exactly, since the copy below takes two bytes per cell
  // without further checks.
  if (rectangle_on_screen &&
      window.Buffer.size() == static_cast<std::size_t>(right - left + 1) * (bottom - top + 1) * 2) {
    std::size_t i = 0;
    for (int row = top; row <= bottom; ++row) {
      for (int column = left; column <= right; ++column, i += 2)
        buffer_.at(column, row) = {window.Buffer[i], window.Buffer[i + 1]};
    }
  }
  text_attr_ = window.TextAttr;
  const int window_left = CornerColumn(window.WindowMin), window_top = CornerRow(window.WindowMin);
  // This also moves the cursor to the window's corner, so the saved cursor has to be placed
  // afterwards.
  SetTextWindow(window_left, window_top, CornerColumn(window.WindowMax),
                CornerRow(window.WindowMax));
  // The same screen cell as at open, also when it lay outside that text window.
  PlaceCursor((window_left - 1 + window.CursorX) & 0xFF, (window_top - 1 + window.CursorY) & 0xFF);
  // Clears Open and the saved cells, so closing the same record again does nothing.
  window = SavedWindow{};
}

void Screen::SetTextWindow(int left, int top, int right, int bottom) {
  left = std::clamp(left, 1, kScreenColumns);
  right = std::clamp(right, 1, kScreenColumns);
  top = std::clamp(top, 1, kScreenRows);
  bottom = std::clamp(bottom, 1, kScreenRows);
  // A rejected rectangle leaves the cursor where it was, too.
  if (left > right || top > bottom) return;
  window_left_ = left;
  window_top_ = top;
  window_right_ = right;
  window_bottom_ = bottom;
  PlaceCursor(left, top);
}

void Screen::ClearTextWindow() {
  for (int row = window_top_; row <= window_bottom_; ++row) {
    for (int column = window_left_; column <= window_right_; ++column)
      buffer_.at(column, row) = {kBlank, text_attr_};
  }
  PlaceCursor(window_left_, window_top_);
}

void Screen::ClearToEndOfLine() {
  const int row = buffer_.cursor_row;
  if (row < window_top_ || row > window_bottom_) return;
  // A cursor left of the text window blanks from the window's left edge; one to the right of it
  // blanks nothing.
  for (int column = std::max(buffer_.cursor_column, window_left_); column <= window_right_;
       ++column)
    buffer_.at(column, row) = {kBlank, text_attr_};
}

void Screen::GotoXY(int x, int y) {
  const int column = window_left_ + x - 1, row = window_top_ + y - 1;
  if (x < 1 || y < 1 || column > window_right_ || row > window_bottom_) return;
  PlaceCursor(column, row);
}

// Can be below 1 or beyond the window's width, because PlaceCursor is not held to the text window.
int Screen::WhereX() const {
  return buffer_.cursor_column - window_left_ + 1;
}

int Screen::WhereY() const {
  return buffer_.cursor_row - window_top_ + 1;
}

// Copies from the top down, so each row is read before it is overwritten, and the top row is lost.
// A one-row window is simply blanked.
void Screen::ScrollUp() {
  for (int row = window_top_; row < window_bottom_; ++row) {
    for (int column = window_left_; column <= window_right_; ++column)
      buffer_.at(column, row) = buffer_.at(column, row + 1);
  }
  for (int column = window_left_; column <= window_right_; ++column)
    buffer_.at(column, window_bottom_) = {kBlank, text_attr_};
}

// The column stays as it is, which is why WriteLine sends a carriage return as well. On the bottom
// row the text moves up instead of the cursor moving down.
void Screen::NewLine() {
  if (buffer_.cursor_row < window_bottom_) {
    ++buffer_.cursor_row;
  } else {
    ScrollUp();
  }
}

void Screen::Write(std::string_view text) {
  // Output starts inside the text window even when the cursor was placed outside it.
  buffer_.cursor_column = std::clamp(buffer_.cursor_column, window_left_, window_right_);
  buffer_.cursor_row = std::clamp(buffer_.cursor_row, window_top_, window_bottom_);
  for (const char c : text) {
    switch (c) {
      case '\r':
        buffer_.cursor_column = window_left_;
        break;
      case '\n':
        NewLine();
        break;
      case '\b':
        // Moves without erasing, and stops at the left edge instead of returning to the previous
        // row.
        if (buffer_.cursor_column > window_left_) --buffer_.cursor_column;
        break;
      case '\a':
        break;
      default:
        buffer_.at(buffer_.cursor_column, buffer_.cursor_row) = {static_cast<std::uint8_t>(c),
                                                                 text_attr_};
        // Wrapping happens as soon as the last column is filled, not at the next character.
        // Filling the bottom-right cell therefore scrolls at once, and WriteLine with a text
        // exactly as wide as the window leaves an empty row after it.
        if (++buffer_.cursor_column > window_right_) {
          buffer_.cursor_column = window_left_;
          NewLine();
        }
        break;
    }
  }
}

void Screen::WriteLine(std::string_view text) {
  Write(text);
  Write("\r\n");
}

void Screen::PlaceCursor(int column, int row) {
  buffer_.cursor_column = std::clamp(column, 1, kScreenColumns);
  buffer_.cursor_row = std::clamp(row, 1, kScreenRows);
}

// The order matters: CloseWindow brings back an older attribute and text window, so both are set
// after it, and ClearTextWindow then needs both to blank the full screen in start_attr. Present
// comes last to show the result.
void Screen::EndProgram(SavedWindow& start_window, std::uint8_t start_attr) {
  CloseWindow(start_window);
  CursorNormal();
  SetTextAttr(start_attr);
  SetTextWindow(1, 1, kScreenColumns, kScreenRows);
  ClearTextWindow();
  Present();
}

}  // namespace tui
