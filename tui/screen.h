// Video cells and windows: direct writes into the 80x25 cell buffer, the text window of the
// platform's stream output, cursor shapes, and framed windows that save what they cover.
//
// Texts are code page 437 bytes. Columns run 1..80 and rows 1..25, absolute, column first.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/devices.h"
#include "platform/screen_buffer.h"

namespace tui {

// A window's frame. Any other value (from a stored byte) draws as a single line.
enum class FrameStyle : std::uint8_t { kBlank = 0, kSingle = 1, kDouble = 2 };

// A rectangle of cells, corners included: columns Left..Right, rows Top..Bottom.
struct Rect {
  int Left = 1, Top = 1, Right = 80, Bottom = 25;
};

// The colours a window opens with: its frame (and inside) and its title.
struct FrameColours {
  int FrameFg = 7, FrameBg = 0;
  int TitleFg = 7, TitleBg = 0;
};

// Texts longer than a screen line are cut to this many characters.
inline constexpr int kMaxTextLength = 80;

// The text window corners as WindowMin and WindowMax hold them.
constexpr std::uint16_t EncodeCorner(int column, int row) {
  return static_cast<std::uint16_t>(((row - 1) << 8) | (column - 1));
}
constexpr int CornerColumn(std::uint16_t corner) {
  return (corner & 0xFF) + 1;
}
constexpr int CornerRow(std::uint16_t corner) {
  return (corner >> 8) + 1;
}

// Owned by the screen that opens a window; filled at open, emptied at close.
struct SavedWindow {
  // The saved rectangle, frame and shadow included (the part of it that lies on the screen).
  std::uint8_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  // The cursor at open time, relative to the text window then in force.
  std::uint8_t CursorX = 1, CursorY = 1;
  std::uint8_t TextAttr = 0x07;
  std::uint16_t WindowMin = 0, WindowMax = 0;  // (row - 1) << 8 | (column - 1)
  std::uint16_t BufferSize = 0;                // bytes in Buffer
  std::vector<std::uint8_t> Buffer;  // the covered cells row by row, character then attribute
  bool Open = false;

  bool IsOpen() const { return Open; }
};

class Screen {
 public:
  explicit Screen(platform::Display& display);

  platform::ScreenBuffer& buffer() { return buffer_; }
  const platform::ScreenBuffer& buffer() const { return buffer_; }
  // Hands the buffer to the display.
  void Present();

  // Asks the display afresh on every call.
  bool IsMonochrome() const;

  // Cell writes and paints address the whole screen; the text window neither offsets nor
  // clips them and they leave the cursor where it is. A column or row off the screen is
  // taken as 1.
  void WriteAt(int column, int row, int fg, int bg, std::string_view text);
  // Centred on the row; light grey on black on a monochrome display.
  void WriteCentered(int row, int fg, int bg, std::string_view text);
  // Sets the attribute of count cells (stopping at the last cell of the screen).
  void PaintAttr(int column, int row, int fg, int bg, int count);
  void PaintPlain(int column, int row, int count);    // attribute 0x07
  void PaintInverse(int column, int row, int count);  // attribute 0x70

  void CursorNormal();
  void CursorBlock();
  void CursorHidden();

  // inside is the inside of the window: it becomes the text window and is cleared in
  // FrameFg on FrameBg, which also becomes the text attribute. Parts of the frame, shadow
  // or saved area that fall off the screen are left out.
  void OpenShadowWindow(SavedWindow& window, FrameStyle style, const Rect& inside,
                        const FrameColours& colours, std::string_view title);
  void OpenWindow(SavedWindow& window, FrameStyle style, const Rect& inside,
                  const FrameColours& colours, std::string_view title);
  // Puts back what the window covered and the text window, text attribute and cursor cell
  // in force when it opened. A window that is not open is left alone.
  void CloseWindow(SavedWindow& window);

  // The text window (absolute corners) and the stream output within it. Corners off the
  // screen are pulled onto it; an empty rectangle leaves the text window unchanged. The
  // cursor goes to the window's top-left cell.
  void SetTextWindow(int left, int top, int right, int bottom);
  int WindowLeft() const { return window_left_; }
  int WindowTop() const { return window_top_; }
  int WindowRight() const { return window_right_; }
  int WindowBottom() const { return window_bottom_; }
  void ClearTextWindow();  // blanks in the text attribute, cursor to its top-left
  // Blanks from the cursor to the right edge of the text window, cursor unchanged.
  void ClearToEndOfLine();
  // Relative to the text window; a position outside it is ignored.
  void GotoXY(int x, int y);
  int WhereX() const;  // relative cursor column
  int WhereY() const;  // relative cursor row
  std::uint8_t TextAttr() const { return text_attr_; }
  void SetTextAttr(std::uint8_t attr) { text_attr_ = attr; }
  // Stream output at the cursor in the text attribute: wraps at the right edge of the text
  // window and scrolls it up past its bottom. Carriage return, line feed and backspace
  // move the cursor; a bell character is left out.
  void Write(std::string_view text);
  // Write followed by carriage return and line feed.
  void WriteLine(std::string_view text = {});

  // Places the screen cursor at an absolute cell (pulled onto the screen).
  void PlaceCursor(int column, int row);

  // A program's exit: closes the window that saved the screen at start-up, then the normal
  // cursor, the text attribute the program started with and the whole screen cleared, with
  // the cursor in its top-left corner; presented at once.
  void EndProgram(SavedWindow& start_window, std::uint8_t start_attr);

  // What the screen saw of its callers, for checks that run a program for a long time:
  // the windows open now (innermost last), windows opened or closed out of turn (closed
  // while a later one was still open, or opened again while the record sat in the stack),
  // and cell writes and paints that fell partly or wholly off the screen and were cut or
  // moved onto it. (A window's frame and shadow may lie partly off the screen: those parts
  // are left out by design.)
  const std::vector<const SavedWindow*>& OpenWindows() const { return open_windows_; }
  int WindowOrderFaults() const { return window_order_faults_; }
  int OffScreenWrites() const { return off_screen_writes_; }

 private:
  void OpenFramed(SavedWindow& window, bool shadow, FrameStyle style, const Rect& inside,
                  FrameColours colours, std::string_view title);
  void DrawFrame(FrameStyle style, int x1, int y1, int x2, int y2, std::uint8_t frame_attr,
                 std::uint8_t title_attr, std::string_view title);
  // A cell write that ignores cells off the screen.
  void PutCell(int column, int row, std::uint8_t ch, std::uint8_t attr);
  void NewLine();
  void ScrollUp();
  void NoteOffScreen() { ++off_screen_writes_; }

  platform::Display& display_;
  platform::ScreenBuffer buffer_;
  std::uint8_t text_attr_ = 0x07;
  int window_left_ = 1, window_top_ = 1, window_right_ = 80, window_bottom_ = 25;
  std::vector<const SavedWindow*> open_windows_;
  int window_order_faults_ = 0;
  int off_screen_writes_ = 0;
};

}  // namespace tui
