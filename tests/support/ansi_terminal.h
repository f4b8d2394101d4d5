// A strict model of an ANSI terminal of any size for the presenter's bytes: it understands
// only the sequences the presenter may send (scroll regions, scrolling, inserted and deleted
// lines and repeated characters among them) and reports anything else: a stray control
// byte, an unknown sequence, a glyph written where the terminal would have to wrap, a move
// from a cursor position the terminal does not define. Rows a scroll leaves blank and cells
// an erase leaves in the terminal's default colours show a mark that no frame holds.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "platform/presenter.h"
#include "platform/screen_buffer.h"

namespace testsupport {

class AnsiTerminal {
 public:
  // A cell whose content the terminal decides (a blank of its own colours).
  static constexpr platform::Cell kUndefined{'#', 0xCE};

  explicit AnsiTerminal(int columns = platform::kScreenColumns, int rows = platform::kScreenRows,
                        bool erase_in_colour = false)
      : columns_(columns),
        rows_(rows),
        erase_in_colour_(erase_in_colour),
        cells_(static_cast<std::size_t>(columns * rows), kUndefined),
        bottom_(rows) {}

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  int column() const { return column_; }
  int row() const { return row_; }
  bool cursor_visible() const { return cursor_visible_; }
  platform::CursorShape shape() const { return shape_; }
  const std::vector<std::string>& faults() const { return faults_; }
  // How often the terminal scrolled rows or inserted or deleted lines.
  int scrolls() const { return scrolls_; }
  const platform::Cell& at(int column, int row) const { return cells_[Index(column, row)]; }

  void Apply(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
      const auto b = static_cast<unsigned char>(bytes[i]);
      const bool after_glyph = after_glyph_;
      after_glyph_ = false;
      if (b == 0x1B && i + 1 < bytes.size() && bytes[i + 1] == 'M') {
        // Reverse index: up a line in the same column; at the region's top the region
        // scrolls down.
        Relative();
        if (row_ == top_) {
          Scroll(top_, bottom_, 1, false);
        } else if (--row_ < 1) {
          Fault("reverse index above the screen");
        }
        if (wrap_pending_) column_ = kLost;
        wrap_pending_ = false;
        i += 2;
      } else if (b == 0x1B) {
        if (i + 1 >= bytes.size() || bytes[i + 1] != '[') {
          Fault("ESC not followed by [");
          return;
        }
        std::size_t j = i + 2;
        while (j < bytes.size() && (bytes[j] < 0x40 || bytes[j] > 0x7E)) ++j;
        if (j == bytes.size()) {
          Fault("unterminated sequence");
          return;
        }
        Csi(bytes.substr(i + 2, j - i - 2), bytes[j], after_glyph);
        i = j + 1;
      } else if (b == '\b') {
        Relative();
        if (wrap_pending_) column_ = kLost;  // terminals disagree here too
        if (--column_ < 1) Fault("backspace at the first column");
        wrap_pending_ = false;
        ++i;
      } else if (b == '\r') {
        column_ = 1, wrap_pending_ = false, ++i;
      } else if (b == '\n') {
        // The column stays; past the last column terminals disagree about it, so from there
        // only an absolute move or a carriage return may follow. At the region's foot the
        // region scrolls up.
        Relative();
        if (row_ == bottom_) {
          Scroll(top_, bottom_, 1, true);
        } else if (++row_ > rows_) {
          Fault("line feed below the screen");
        }
        if (wrap_pending_) column_ = kLost;
        wrap_pending_ = false;
        ++i;
      } else if (b < 0x20 || b == 0x7F || (b >= 0x80 && b < 0xC0)) {
        Fault("control byte " + std::to_string(b));
        ++i;
      } else {
        const std::size_t length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t cp = length == 1 ? b : b & (0x3F >> (length - 1));
        for (std::size_t k = 1; k < length && i + k < bytes.size(); ++k) {
          cp = (cp << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
        }
        i += length;
        if (cp >= 0x80 && cp < 0xA0) Fault("C1 control");
        std::uint8_t ch = 0;
        if (!ToCp437(cp, ch)) Fault("glyph outside CP437");
        last_ = ch;
        last_ascii_ = length == 1;
        after_glyph_ = true;
        Glyph(ch);
      }
    }
  }

  // Whether the terminal shows the frame in its middle, black around it. The characters
  // compare by glyph: CP437 0 and 32 both show a blank.
  bool Shows(const platform::ScreenBuffer& frame) const {
    const int left = (columns_ - platform::kScreenColumns) / 2;
    const int top = (rows_ - platform::kScreenRows) / 2;
    for (int row = 1; row <= rows_; ++row) {
      const int r = row - top;
      if (r >= 1 && r <= platform::kScreenRows && columns_ == platform::kScreenColumns &&
          std::memcmp(&at(1, row), &frame.at(1, r), sizeof(platform::Cell) * 80) == 0) {
        continue;  // the same cells exactly
      }
      for (int column = 1; column <= columns_; ++column) {
        const platform::Cell& cell = at(column, row);
        const int c = column - left;
        if (c >= 1 && c <= platform::kScreenColumns && r >= 1 && r <= platform::kScreenRows) {
          const platform::Cell& wanted = frame.at(c, r);
          if (Blank(cell.ch) != Blank(wanted.ch) || cell.attr != wanted.attr) return false;
        } else if (Blank(cell.ch) != ' ' || (cell.attr >> 4) != 0) {
          return false;  // around the screen: black
        }
      }
    }
    return true;
  }

 private:
  static constexpr int kLost = -1000;

  static std::uint8_t Blank(std::uint8_t ch) { return ch == 0 ? ' ' : ch; }
  // The code page's character for a code point, by a table made once.
  static bool ToCp437(char32_t cp, std::uint8_t& ch) {
    static const std::vector<std::int16_t> table = [] {
      std::vector<std::int16_t> codes(0x10000, -1);
      for (int code = 0; code < 256; ++code) {
        const char32_t point = platform::Cp437ToUnicode(static_cast<std::uint8_t>(code));
        std::uint8_t back = 0;
        if (point < codes.size() && platform::UnicodeToCp437(point, back)) codes[point] = back;
      }
      return codes;
    }();
    if (cp >= table.size() || table[cp] < 0) return platform::UnicodeToCp437(cp, ch);
    ch = static_cast<std::uint8_t>(table[cp]);
    return true;
  }
  std::size_t Index(int column, int row) const {
    return static_cast<std::size_t>((row - 1) * columns_ + (column - 1));
  }
  void Fault(std::string what) { faults_.push_back(std::move(what)); }
  std::uint8_t Attr() const { return static_cast<std::uint8_t>(fg_ + 16 * bg_); }
  // A cell the terminal blanks: in the current background where it erases in colour, of
  // the terminal's own colours elsewhere.
  platform::Cell Erased() const {
    return erase_in_colour_ ? platform::Cell{' ', Attr()} : kUndefined;
  }
  void Relative() {
    if (row_ == kLost) Fault("relative move from a position the terminal does not define");
  }

  void Glyph(std::uint8_t ch) {
    if (wrap_pending_) Fault("glyph relies on the terminal wrapping");
    if (column_ < 1 || column_ > columns_ || row_ < 1 || row_ > rows_) {
      Fault("glyph written off the screen");
      return;
    }
    cells_[Index(column_, row_)] = {ch, Attr()};
    if (column_ == columns_) {
      wrap_pending_ = true;
    } else {
      ++column_;
    }
  }

  // Rows top..bottom move n up (or down); the rows they leave are blank. Scrolled rows are
  // the whole width of the terminal.
  void Scroll(int top, int bottom, int n, bool up) {
    ++scrolls_;
    n = std::min(n, bottom - top + 1);
    const auto row_begin = [&](int row) {
      return cells_.begin() + static_cast<std::ptrdiff_t>(Index(1, row));
    };
    if (up) {
      std::copy(row_begin(top + n), row_begin(bottom + 1), row_begin(top));
      std::fill(row_begin(bottom - n + 1), row_begin(bottom + 1), Erased());
    } else {
      std::copy_backward(row_begin(top), row_begin(bottom - n + 1), row_begin(bottom + 1));
      std::fill(row_begin(top), row_begin(top + n), Erased());
    }
  }

  void Sgr(const std::vector<int>& params) {
    for (int p : params.empty() ? std::vector<int>{0} : params) {
      if (p == 0) {
        fg_ = 7, bg_ = 0;
      } else if (p >= 30 && p <= 37) {
        fg_ = PcColour(p - 30);
      } else if (p >= 90 && p <= 97) {
        fg_ = PcColour(p - 90) + 8;
      } else if (p >= 40 && p <= 47) {
        bg_ = PcColour(p - 40);
      } else if (p >= 100 && p <= 107) {
        bg_ = PcColour(p - 100) + 8;
      } else {
        Fault("SGR " + std::to_string(p));
      }
    }
  }

  static int PcColour(int ansi) {
    for (int pc = 0; pc < 8; ++pc) {
      if (platform::AnsiColour(pc) == ansi) return pc;
    }
    return 0;
  }

  void Csi(std::string_view params, char final_byte, bool after_glyph) {
    std::vector<int> numbers;
    std::string privates;
    int current = -1;
    for (char c : params) {
      if (c >= '0' && c <= '9') {
        current = (current < 0 ? 0 : current * 10) + (c - '0');
      } else if (c == ';') {
        numbers.push_back(current < 0 ? 0 : current);
        current = -1;
      } else {
        privates += c;
      }
    }
    if (current >= 0) numbers.push_back(current);
    const auto arg = [&](std::size_t i, int fallback) {
      return i < numbers.size() && numbers[i] > 0 ? numbers[i] : fallback;
    };
    const bool was_pending = wrap_pending_;
    wrap_pending_ = false;
    if (privates == "?" && (final_byte == 'h' || final_byte == 'l') && numbers == std::vector{25}) {
      cursor_visible_ = final_byte == 'h';
    } else if (privates == " " && final_byte == 'q') {
      shape_ = arg(0, 0) <= 2 ? platform::CursorShape::kBlock : platform::CursorShape::kNormal;
    } else if (!privates.empty()) {
      Fault("CSI " + privates + std::string(params) + final_byte);
    } else if (final_byte == 'H') {
      row_ = arg(0, 1), column_ = arg(1, 1);
    } else if (final_byte == 'C' || final_byte == 'D' || final_byte == 'A' || final_byte == 'B') {
      Relative();
      if (final_byte == 'C') column_ += arg(0, 1);
      if (final_byte == 'D') column_ -= arg(0, 1);
      if (final_byte == 'A') row_ -= arg(0, 1);
      if (final_byte == 'B') row_ += arg(0, 1);
    } else if (final_byte == 'm') {
      Sgr(numbers);
    } else if (final_byte == 'J' && arg(0, 0) == 2) {
      std::fill(cells_.begin(), cells_.end(), Erased());
    } else if (final_byte == 'r') {
      // The scroll region; the cursor goes home, which the presenter does not count on.
      const int top = arg(0, 1), bottom = arg(1, rows_);
      if (top >= bottom || bottom > rows_) Fault("scroll region " + std::string(params));
      top_ = top, bottom_ = bottom;
      row_ = column_ = kLost;
    } else if (final_byte == 'S' || final_byte == 'T') {
      Scroll(top_, bottom_, arg(0, 1), final_byte == 'S');
    } else if (final_byte == 'L' || final_byte == 'M') {
      // Lines inserted or deleted at the cursor's row, within the scroll region.
      Relative();
      if (row_ < top_ || row_ > bottom_) {
        Fault("lines inserted or deleted outside the scroll region");
      } else {
        Scroll(row_, bottom_, arg(0, 1), final_byte == 'M');
      }
      column_ = kLost;  // terminals differ about the column afterwards
    } else if (final_byte == 'b') {
      // The character just written again, n times; only ASCII is repeated.
      if (!after_glyph || !last_ascii_) Fault("repeat without a character just written");
      wrap_pending_ = was_pending;
      for (int n = arg(0, 1); n > 0; --n) Glyph(last_);
      after_glyph_ = true;
      return;
    } else {
      Fault(std::string("CSI ") + std::string(params) + final_byte);
    }
    if (row_ == kLost || column_ == kLost) return;
    if (column_ < 1 || column_ > columns_ || row_ < 1 || row_ > rows_) {
      Fault("cursor moved off the screen");
    }
  }

  int columns_, rows_;
  bool erase_in_colour_;
  std::vector<platform::Cell> cells_;
  int column_ = 1, row_ = 1;
  bool wrap_pending_ = false;
  bool cursor_visible_ = true;
  platform::CursorShape shape_ = platform::CursorShape::kNormal;
  int fg_ = 7, bg_ = 0;
  int top_ = 1, bottom_;
  std::uint8_t last_ = ' ';
  bool last_ascii_ = false;
  bool after_glyph_ = false;
  int scrolls_ = 0;
  std::vector<std::string> faults_;
};

}  // namespace testsupport
