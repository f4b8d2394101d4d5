/*
 * Compares each frame with a record of what the terminal shows and returns the difference as one
 * string of escape sequences and UTF-8 text. RenderFrame walks the cells in reading order; for a
 * cell that looks different it calls MoveTo, then ColourChange where needed, then appends the
 * character, and PresenterState follows each step. The record holds only if the returned bytes
 * reach the terminal whole and in order, since the next frame builds on it. RenderSizeNotice
 * resets the record, so the frame after it is drawn in full.
 */
#include "platform/presenter.h"

#include <array>
#include <string_view>

#include "platform/cp437.h"

namespace platform {

namespace {

// PC colour order (black, blue, green, cyan, red, magenta, brown, grey) in ANSI numbers.
constexpr std::array<int, 8> kPcToAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

// The monochrome styles an attribute stands for, as on a monochrome adapter: a lit
// background is reverse video, the bright foreground bit is bold, blue on black is
// underlined.
constexpr std::uint8_t kMonoReverse = 1, kMonoBold = 2, kMonoUnderline = 4;

// The background's bright bit does not count: 0x80 stays plain, 0x70 is reversed, 0x1F reversed
// and bold, 0x09 bold and underlined.
std::uint8_t MonoStyle(std::uint8_t attr) {
  const int fg = attr & 0x0F, bg = (attr >> 4) & 0x0F;
  std::uint8_t style = 0;
  if ((bg & 7) != 0) style |= kMonoReverse;
  if ((fg & 8) != 0) style |= kMonoBold;
  if ((style & kMonoReverse) == 0 && (fg & 7) == 1) style |= kMonoUnderline;
  return style;
}

// The part of an attribute the terminal can show; attributes that agree here look alike.
std::uint8_t Visible(std::uint8_t attr, const TerminalProfile& profile) {
  switch (profile.colours) {
    case ColourMode::kMonochrome:
      return MonoStyle(attr);
    case ColourMode::kEight:
      return profile.linux_console ? attr : static_cast<std::uint8_t>(attr & 0x7F);
    case ColourMode::kSixteen:
      break;
  }
  return attr;
}

// Digits come out lowest first and are appended backwards; the do loop makes 0 print as one digit.
// Expects n >= 0.
void AppendNumber(std::string& out, int n) {
  char digits[12];
  int len = 0;
  do {
    digits[len++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (len > 0) out += digits[--len];
}

void AppendParam(std::string& params, int n) {
  if (!params.empty()) params += ';';
  AppendNumber(params, n);
}

std::string_view ShapeSequence(CursorShape shape, const TerminalProfile& profile) {
  if (profile.linux_console) return shape == CursorShape::kBlock ? "\x1b[?6c" : "\x1b[?2c";
  // DECSCUSR: blinking block and blinking underline, as the PC cursor blinks.
  return shape == CursorShape::kBlock ? "\x1b[1 q" : "\x1b[3 q";
}

// A count of 1 is the default and is left out. Terminals read 0 as 1 too, so callers pass at least
// 1.
std::string Csi(int n, char final_byte) {
  std::string out = "\x1b[";
  if (n != 1) AppendNumber(out, n);
  out += final_byte;
  return out;
}

void KeepShorter(std::string& best, std::string candidate) {
  if (candidate.size() < best.size()) best = std::move(candidate);
}

// Moves the terminal cursor to (column, row) by the shortest of the moves every terminal
// understands: absolute, relative, carriage return and line feed, or writing the cells in
// between again where they already show what they should.
void MoveTo(std::string& out, PresenterState& state, const ScreenBuffer& frame, int column, int row,
            const TerminalProfile& profile) {
  if (state.cursor_known && state.cursor_row == row && state.cursor_column == column) return;
  std::string best = "\x1b[";
  // Parameters equal to 1 are dropped where possible: row 5, column 1 is ESC[5H, and the top left
  // corner is ESC[H.
  if (row > 1 || column > 1) AppendNumber(best, row);
  if (column > 1) {
    best += ';';
    AppendNumber(best, column);
  }
  best += 'H';
  if (state.cursor_known) {
    const int down = row - state.cursor_row;
    std::string vertical;
    // This needs a terminal mode that does not turn a line feed into carriage return plus line
    // feed.
    if (down == 1 || down == 2) {
      vertical.assign(static_cast<std::size_t>(down), '\n');  // line feeds keep the column
    } else if (down > 0) {
      vertical = Csi(down, 'B');
    } else if (down == -1) {
      vertical = "\x1bM";  // reverse index: up a line, keeping the column
    } else if (down < 0) {
      vertical = Csi(-down, 'A');
    }
    // Past column 80 terminals disagree about the column: only a carriage return is sure.
    KeepShorter(best, "\r" + vertical + (column > 1 ? Csi(column - 1, 'C') : ""));
    const int from = state.cursor_column;
    if (from <= kScreenColumns) {
      if (column > from) {
        KeepShorter(best, vertical + Csi(column - from, 'C'));
      } else if (column < from) {
        const int back = from - column;
        // Three backspaces take 3 bytes against 4 for ESC[3D; from four on they save nothing.
        KeepShorter(best, vertical + (back <= 3 ? std::string(static_cast<std::size_t>(back), '\b')
                                                : Csi(back, 'D')));
      } else {
        KeepShorter(best, vertical);
      }
      // Cells left of the target on this row are already up to date, because drawing runs left to
      // right. Rewriting them is harmless if the colours in force suit them all: skipping two
      // ASCII cells costs 2 bytes, ESC[2C costs 4.
      if (down == 0 && column > from && state.attr_known) {
        std::string rewrite;
        bool same_colours = true;
        for (int c = from; c < column && same_colours; ++c) {
          const Cell& cell = frame.at(c, row);
          same_colours = Visible(cell.attr, profile) == Visible(state.attr, profile);
          rewrite += Cp437ToUtf8(cell.ch);
        }
        if (same_colours && rewrite.size() <= best.size()) best = std::move(rewrite);
      }
    }
  }
  out += best;
  state.cursor_known = true;
  state.cursor_column = column;
  state.cursor_row = row;
}

}  // namespace

int AnsiColour(int pc_colour) {
  return kPcToAnsi[pc_colour & 7];
}

TerminalProfile DetectProfile(const char* term, const char* no_color, int terminfo_colours) {
  TerminalProfile profile;
  const std::string_view name = term != nullptr ? term : "";
  profile.linux_console = name == "linux" || name.starts_with("linux-");
  int colours = terminfo_colours;
  // A reported 0 is kept and means monochrome; only a negative count falls through to the name,
  // where "vt100" gets 8 and "xterm-256color" 256.
  if (colours < 0) {  // terminfo does not know it: judge by the name
    colours = name.empty() || name == "dumb" ? 0 : name.find("256col") != name.npos ? 256 : 8;
  }
  // Overrides every earlier answer, but a variable set to an empty string does not count.
  if (no_color != nullptr && no_color[0] != '\0') colours = 0;
  if (colours >= 16) {
    profile.colours = ColourMode::kSixteen;
  } else if (colours >= 8) {
    profile.colours = ColourMode::kEight;
  } else {
    profile.colours = ColourMode::kMonochrome;
  }
  return profile;
}

std::string ColourChange(const std::uint8_t* from, std::uint8_t to,
                         const TerminalProfile& profile) {
  std::string params;
  const int to_fg = to & 0x0F, to_bg = (to >> 4) & 0x0F;
  // -1 equals no colour, so an unknown start sends both parameters. With sixteen colours, 0x07 to
  // 0x1E gives ESC[93;44m: 90 + 3 for yellow, 40 + 4 for blue.
  const int from_fg = from ? (*from & 0x0F) : -1, from_bg = from ? ((*from >> 4) & 0x0F) : -1;
  switch (profile.colours) {
    case ColourMode::kSixteen:
      if (to_fg != from_fg) AppendParam(params, (to_fg < 8 ? 30 : 90) + AnsiColour(to_fg));
      if (to_bg != from_bg) AppendParam(params, (to_bg < 8 ? 40 : 100) + AnsiColour(to_bg));
      break;
    case ColourMode::kEight:
      // Brightness and hue are separate parameters here, so 0x07 to 0x0F sends only ESC[1m.
      if (!from || (to_fg & 8) != (from_fg & 8)) AppendParam(params, (to_fg & 8) ? 1 : 22);
      if (!from || (to_fg & 7) != (from_fg & 7)) AppendParam(params, 30 + AnsiColour(to_fg));
      if (!from || (to_bg & 7) != (from_bg & 7)) AppendParam(params, 40 + AnsiColour(to_bg));
      if (profile.linux_console && (!from || (to_bg & 8) != (from_bg & 8))) {
        AppendParam(params, (to_bg & 8) ? 5 : 25);
      }
      break;
    case ColourMode::kMonochrome: {
      const std::uint8_t style = MonoStyle(to);
      const int old = from ? MonoStyle(*from) : -1;
      auto flag = [&](std::uint8_t bit, int on, int off) {
        if (old < 0 || (old & bit) != (style & bit)) AppendParam(params, (style & bit) ? on : off);
      };
      flag(kMonoBold, 1, 22);
      flag(kMonoUnderline, 4, 24);
      flag(kMonoReverse, 7, 27);
      break;
    }
  }
  // Two attributes can differ and still look alike. ESC[m without parameters would reset all
  // colours, so nothing is sent.
  if (params.empty()) return {};
  return "\x1b[" + params + "m";
}

std::string RenderFrame(PresenterState& state, const ScreenBuffer& next,
                        const TerminalProfile& profile) {
  std::string out;
  const bool full = !state.valid;
  if (full) {
    // A terminal larger than the screen shows the default colours around it.
    out += "\x1b[0m\x1b[2J";
    // The reset leaves the terminal's default colours, which match no PC attribute, and the clear
    // does not home the cursor. The first cell therefore sends every colour parameter and an
    // absolute move.
    state.attr_known = false;
    state.cursor_known = false;
  }
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& cell = next.at(column, row);
      if (!full) {
        const Cell& old = state.shown.at(column, row);
        if (old.ch == cell.ch && Visible(old.attr, profile) == Visible(cell.attr, profile)) {
          continue;
        }
      }
      MoveTo(out, state, next, column, row, profile);
      if (!state.attr_known || Visible(state.attr, profile) != Visible(cell.attr, profile)) {
        out += ColourChange(state.attr_known ? &state.attr : nullptr, cell.attr, profile);
        state.attr = cell.attr;
        state.attr_known = true;
      }
      out += Cp437ToUtf8(cell.ch);
      // After column 80 this is 81, which no cell has, so the next row needs a move: from the end
      // of row 1 to the start of row 2 that is "\r\n".
      state.cursor_column = column + 1;
    }
  }
  // The cursor.
  const bool visible = next.cursor_shape != CursorShape::kHidden;
  if (visible) {
    // A coordinate out of range falls back to 1 on its own; the other one is kept.
    const int column =
        next.cursor_column < 1 || next.cursor_column > kScreenColumns ? 1 : next.cursor_column;
    const int row = next.cursor_row < 1 || next.cursor_row > kScreenRows ? 1 : next.cursor_row;
    MoveTo(out, state, next, column, row, profile);
    // The recorded shape changes only when one is sent, so hiding the cursor and showing it again
    // in the same shape does not repeat the sequence.
    if (full || state.cursor_shape != next.cursor_shape) {
      out += ShapeSequence(next.cursor_shape, profile);
      state.cursor_shape = next.cursor_shape;
    }
    if (full || !state.cursor_visible) out += "\x1b[?25h";
  } else if (full || state.cursor_visible) {
    out += "\x1b[?25l";
  }
  state.cursor_visible = visible;
  state.shown = next;
  state.valid = true;
  return out;
}

std::string RenderSizeNotice(PresenterState& state, int columns, int rows) {
  std::string text = "Please make the terminal at least 80x25 (it is ";
  AppendNumber(text, columns);
  text += 'x';
  AppendNumber(text, rows);
  text += ").";
  // At 60x20 the full sentence has 54 characters and fits; at 40 columns the short text replaces
  // it, and at 8 that is cut to "Needs 80". A wrapped line is thus avoided. A width of 0 or less
  // skips both limits.
  if (columns > 0 && text.size() > static_cast<std::size_t>(columns)) text = "Needs 80x25";
  if (columns > 0 && text.size() > static_cast<std::size_t>(columns)) text.resize(columns);
  state = PresenterState{};
  state.cursor_visible = false;
  return "\x1b[0m\x1b[?25l\x1b[2J\x1b[H" + text;
}

}  // namespace platform
