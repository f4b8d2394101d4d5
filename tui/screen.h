// Video cells and windows: direct writes into the 80x25 cell buffer, the text window of the
// platform's stream output, cursor shapes, and framed windows that save what they cover.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/devices.h"
#include "platform/screen_buffer.h"

namespace tui {

// 0 blank band, 1 single line, 2 double line.
using FrameStyle = std::uint8_t;
inline constexpr FrameStyle kFrameBlank = 0;
inline constexpr FrameStyle kFrameSingle = 1;
inline constexpr FrameStyle kFrameDouble = 2;

// Owned by the screen that opens a window; filled at open, emptied at close.
struct SavedWindow {
  std::uint8_t Left = 0, Top = 0, Right = 0, Bottom = 0;  // saved rectangle, shadow included
  std::uint8_t CursorX = 1, CursorY = 1;  // relative to the text window in force at open
  std::uint8_t TextAttr = 0x07;
  std::uint16_t WindowMin = 0, WindowMax = 0;  // (row - 1) << 8 | (column - 1)
  std::vector<std::uint8_t> Buffer;            // the covered cells, character then attribute
  bool IsOpen() const { return !Buffer.empty(); }
};

class Screen {
 public:
  explicit Screen(platform::Display& display);

  platform::ScreenBuffer& buffer() { return buffer_; }
  const platform::ScreenBuffer& buffer() const { return buffer_; }
  // Hands the buffer to the display.
  void Present();

  bool IsMonochrome() const;
  void WriteAt(int column, int row, int fg, int bg, std::string_view text);
  void WriteCentered(int row, int fg, int bg, std::string_view text);
  void PaintAttr(int column, int row, int fg, int bg, int count);
  void PaintPlain(int column, int row, int count);
  void PaintInverse(int column, int row, int count);
  void CursorNormal();
  void CursorBlock();
  void CursorHidden();
  void OpenShadowWindow(SavedWindow& window, FrameStyle style, int left, int top, int right,
                        int bottom, int frame_fg, int frame_bg, int title_fg, int title_bg,
                        std::string_view title);
  void OpenWindow(SavedWindow& window, FrameStyle style, int left, int top, int right, int bottom,
                  int frame_fg, int frame_bg, int title_fg, int title_bg, std::string_view title);
  void CloseWindow(SavedWindow& window);

  // The text window (absolute corners) and the stream output within it.
  void SetTextWindow(int left, int top, int right, int bottom);
  void ClearTextWindow();     // blanks in the text attribute, cursor to its top-left
  void GotoXY(int x, int y);  // relative to the text window
  int WhereX() const;         // relative cursor column
  int WhereY() const;         // relative cursor row
  std::uint8_t TextAttr() const { return text_attr_; }
  void SetTextAttr(std::uint8_t attr) { text_attr_ = attr; }
  // Places the screen cursor at an absolute cell.
  void PlaceCursor(int column, int row);

 private:
  platform::Display& display_;
  platform::ScreenBuffer buffer_;
  std::uint8_t text_attr_ = 0x07;
  int window_left_ = 1, window_top_ = 1, window_right_ = 80, window_bottom_ = 25;
};

}  // namespace tui
