// A strict model of an 80x25 ANSI terminal for the presenter tests: it understands only the
// sequences the presenter may send and reports anything else (a stray control byte, an
// unknown sequence, a glyph written where the terminal would have to wrap).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "platform/presenter.h"
#include "platform/screen_buffer.h"

namespace platformtest {

// Feed the presenter's output to Apply, then check both faults and Shows: a fault is only recorded
// and fails no test by itself. Position, colours and the pending wrap carry over between Apply
// calls, but an escape sequence must arrive whole within one call.
struct AnsiScreen {
  platform::ScreenBuffer cells;  // characters as CP437, attributes as the PC's
  int column = 1, row = 1;
  // Set once column 80 has been written: the cursor is still at column 80 and the next glyph would
  // have to wrap.
  bool wrap_pending = false;
  bool cursor_visible = true;
  platform::CursorShape shape = platform::CursorShape::kNormal;
  int fg = 7, bg = 0;
  std::vector<std::string> faults;

  void Fault(std::string what) { faults.push_back(std::move(what)); }

  // An empty list means reset, as in ESC [ m. Codes 30 to 37 replace the whole foreground, so they
  // also drop a brightness set by 90 to 97. Both colours stay within 0 to 15, so fg + 16 * bg is
  // at most 255 and fits the attribute byte.
  void Sgr(const std::vector<int>& params) {
    for (int p : params.empty() ? std::vector<int>{0} : params) {
      if (p == 0) {
        fg = 7, bg = 0;
      } else if (p >= 30 && p <= 37) {
        fg = PcColour(p - 30);
      } else if (p >= 90 && p <= 97) {
        fg = PcColour(p - 90) + 8;
      } else if (p >= 40 && p <= 47) {
        bg = PcColour(p - 40);
      } else if (p >= 100 && p <= 107) {
        bg = PcColour(p - 100) + 8;
      } else {
        Fault("SGR " + std::to_string(p));
      }
    }
  }

  // Inverts AnsiColour by searching it, so the two directions cannot drift apart.
  static int PcColour(int ansi) {
    for (int pc = 0; pc < 8; ++pc) {
      if (platform::AnsiColour(pc) == ansi) return pc;
    }
    return 0;
  }

  void Csi(std::string_view params, char final_byte) {
    std::vector<int> numbers;
    std::string privates;
    // -1 marks a field without digits, which is stored as 0: "1;;5" gives 1, 0, 5.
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
    // Zero counts as missing, so ESC [ 0 C moves one column, just like ESC [ C.
    const auto arg = [&](std::size_t i, int fallback) {
      return i < numbers.size() && numbers[i] > 0 ? numbers[i] : fallback;
    };
    wrap_pending = false;
    if (privates == "?" && (final_byte == 'h' || final_byte == 'l') && numbers == std::vector{25}) {
      cursor_visible = final_byte == 'h';
    } else if (privates == " " && final_byte == 'q') {
      shape = arg(0, 0) <= 2 ? platform::CursorShape::kBlock : platform::CursorShape::kNormal;
    } else if (!privates.empty()) {
      Fault("CSI " + privates + std::string(params) + final_byte);
    } else if (final_byte == 'H') {
      row = arg(0, 1), column = arg(1, 1);
    } else if (final_byte == 'C') {
      column += arg(0, 1);
    } else if (final_byte == 'D') {
      column -= arg(0, 1);
    } else if (final_byte == 'A') {
      row -= arg(0, 1);
    } else if (final_byte == 'B') {
      row += arg(0, 1);
    } else if (final_byte == 'm') {
      Sgr(numbers);
    } else if (final_byte == 'J' && arg(0, 0) == 2) {
      // Erasing paints with the current colours and leaves the cursor where it is, so a colour
      // change must come before the erase to show in the blanks.
      for (auto& cell : cells.cells) cell = {' ', static_cast<std::uint8_t>(fg + 16 * bg)};
    } else {
      Fault(std::string("CSI ") + std::string(params) + final_byte);
    }
    // The position is reported but not clamped, so it can stay off the screen; the glyph branch of
    // Apply checks it again before touching a cell.
    if (column < 1 || column > 80 || row < 1 || row > 25) Fault("cursor moved off the screen");
  }

  void Apply(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
      const auto b = static_cast<unsigned char>(bytes[i]);
      if (b == 0x1B && i + 1 < bytes.size() && bytes[i + 1] == 'M') {
        // Reverse index: up a line in the same column; on the top row it would scroll.
        if (--row < 1) Fault("reverse index scrolled");
        // -1000 stands for an unknown column: ESC [ 5 C only reaches -995 and still faults, as
        // does a glyph, until ESC [ H or a carriage return sets the column anew.
        if (wrap_pending) column = -1000;
        wrap_pending = false;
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
        Csi(bytes.substr(i + 2, j - i - 2), bytes[j]);
        i = j + 1;
      } else if (b == '\b') {
        if (wrap_pending) column = -1000;  // terminals disagree here too
        if (--column < 1) Fault("backspace at the first column");
        wrap_pending = false;
        ++i;
      } else if (b == '\r') {
        column = 1, wrap_pending = false, ++i;
      } else if (b == '\n') {
        // The column stays; past column 80 terminals disagree about it, so from there
        // only an absolute move or a carriage return may follow.
        if (++row > 25) Fault("line feed scrolled");
        if (wrap_pending) column = -1000;
        wrap_pending = false;
        ++i;
      } else if (b < 0x20 || b == 0x7F || (b >= 0x80 && b < 0xC0)) {
        Fault("control byte " + std::to_string(b));
        ++i;
      } else {
        const std::size_t length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        // The lead byte keeps 5, 4 or 3 bits, depending on the length. E2 94 80 has length 3 and
        // mask 0x0F, so cp goes from 0x2 to 0x94 to 0x2500, the horizontal line.
        char32_t cp = length == 1 ? b : b & (0x3F >> (length - 1));
        for (std::size_t k = 1; k < length && i + k < bytes.size(); ++k) {
          cp = (cp << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
        }
        // Advance before the checks, because the off-screen case below leaves through continue and
        // would otherwise read the same glyph forever.
        i += length;
        if (cp >= 0x80 && cp < 0xA0) Fault("C1 control");
        std::uint8_t ch = 0;
        if (!platform::UnicodeToCp437(cp, ch)) Fault("glyph outside CP437");
        if (wrap_pending) Fault("glyph relies on the terminal wrapping");
        if (column < 1 || column > 80 || row < 1 || row > 25) {
          Fault("glyph written off the screen");
          continue;
        }
        cells.at(column, row) = {ch, static_cast<std::uint8_t>(fg + 16 * bg)};
        if (column == 80) {
          wrap_pending = true;
        } else {
          ++column;
        }
      }
    }
  }

  // The characters of the frame compare by glyph: CP437 0 and 32 both show a blank.
  static std::uint8_t Glyph(std::uint8_t ch) { return ch == 0 ? ' ' : ch; }

  // Compares cells only; the cursor and the faults need their own checks. Attributes must match on
  // blanks too, since the background shows there.
  bool Shows(const platform::ScreenBuffer& frame) const {
    for (int i = 0; i < platform::kScreenCells; ++i) {
      if (Glyph(cells.cells[i].ch) != Glyph(frame.cells[i].ch)) return false;
      if (cells.cells[i].attr != frame.cells[i].attr) return false;
    }
    return true;
  }
};

}  // namespace platformtest
