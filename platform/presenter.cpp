#include "platform/presenter.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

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

// What the whole terminal should show: the screen in the middle, black around it.
constexpr Cell kMargin{' ', 0x07};

class Target {
 public:
  Target(const PresenterState& state, const ScreenBuffer& frame)
      : frame_(frame), left_(state.ColumnOffset()), top_(state.RowOffset()) {}
  const Cell& at(int column, int row) const {
    const int c = column - left_, r = row - top_;
    if (c < 1 || c > kScreenColumns || r < 1 || r > kScreenRows) return kMargin;
    return frame_.at(c, r);
  }
  // The screen's cells of a terminal row, or nullptr for a row above or below the screen.
  const Cell* ScreenRow(int row) const {
    const int r = row - top_;
    return r < 1 || r > kScreenRows ? nullptr : &frame_.at(1, r);
  }
  int left() const { return left_; }

 private:
  const ScreenBuffer& frame_;
  int left_, top_;
};

std::size_t StateIndex(const PresenterState& state, int column, int row) {
  return static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(state.columns) +
         static_cast<std::size_t>(column - 1);
}

bool LooksAlike(const Cell& a, const Cell& b, const TerminalProfile& profile) {
  return a.ch == b.ch && Visible(a.attr, profile) == Visible(b.attr, profile);
}

// Whether the terminal is known to show the cell the target wants there.
bool ShowsAlready(const PresenterState& state, std::size_t index, const Cell& wanted,
                  const TerminalProfile& profile) {
  return state.known[index] != 0 && LooksAlike(state.shown[index], wanted, profile);
}

void Record(PresenterState& state, int column, int row, const Cell& cell) {
  const std::size_t index = StateIndex(state, column, row);
  state.shown[index] = cell;
  state.known[index] = 1;
}

// Whether the terminal is known to show a whole row exactly as the target has it.
bool RowShown(const PresenterState& state, const Target& target, int row) {
  const std::size_t from = StateIndex(state, 1, row);
  const auto width = static_cast<std::size_t>(state.columns);
  if (std::memchr(&state.known[from], 0, width) != nullptr) return false;
  const Cell* screen = target.ScreenRow(row);
  for (int column = 1; column <= state.columns; ++column) {
    if (screen != nullptr && column == target.left() + 1) {
      static_assert(sizeof(Cell) == 2);
      if (std::memcmp(&state.shown[from + static_cast<std::size_t>(column - 1)], screen,
                      sizeof(Cell) * kScreenColumns) != 0) {
        return false;
      }
      column += kScreenColumns - 1;
    } else if (state.shown[from + static_cast<std::size_t>(column - 1)] != kMargin) {
      return false;
    }
  }
  return true;
}

// Moves the terminal cursor to (column, row) by the shortest of the moves every terminal
// understands: absolute, relative, carriage return and line feed, or writing the cells in
// between again where they take no colour change.
void MoveTo(std::string& out, PresenterState& state, const Target& target, int column, int row,
            const TerminalProfile& profile) {
  if (state.cursor_known && state.cursor_row == row && state.cursor_column == column) return;
  std::string best = "\x1b[";
  if (row > 1 || column > 1) AppendNumber(best, row);
  if (column > 1) {
    best += ';';
    AppendNumber(best, column);
  }
  best += 'H';
  bool rewrote = false;
  if (state.cursor_known) {
    const int down = row - state.cursor_row;
    std::string vertical;
    if (down == 1 || down == 2) {
      vertical.assign(static_cast<std::size_t>(down), '\n');  // line feeds keep the column
    } else if (down > 0) {
      vertical = Csi(down, 'B');
    } else if (down == -1) {
      vertical = "\x1bM";  // reverse index: up a line, keeping the column
    } else if (down < 0) {
      vertical = Csi(-down, 'A');
    }
    // Past the last column terminals disagree about the column: only a carriage return is
    // sure.
    KeepShorter(best, "\r" + vertical + (column > 1 ? Csi(column - 1, 'C') : ""));
    const int from = state.cursor_column;
    if (from <= state.columns) {
      if (column > from) {
        KeepShorter(best, vertical + Csi(column - from, 'C'));
      } else if (column < from) {
        const int back = from - column;
        KeepShorter(best, vertical + (back <= 3 ? std::string(static_cast<std::size_t>(back), '\b')
                                                : Csi(back, 'D')));
      } else {
        KeepShorter(best, vertical);
      }
      if (down == 0 && column > from && state.attr_known) {
        std::string rewrite;
        bool same_colours = true;
        for (int c = from; c < column && same_colours; ++c) {
          const Cell& cell = target.at(c, row);
          same_colours = Visible(cell.attr, profile) == Visible(state.attr, profile);
          rewrite += Cp437ToUtf8(cell.ch);
        }
        if (same_colours && rewrite.size() <= best.size()) {
          best = std::move(rewrite);
          rewrote = true;
        }
      }
    }
  }
  if (rewrote) {
    for (int c = state.cursor_column; c < column; ++c) Record(state, c, row, target.at(c, row));
  }
  out += best;
  state.cursor_known = true;
  state.cursor_column = column;
  state.cursor_row = row;
}

int Digits(int n) {
  int digits = 1;
  while (n >= 10) n /= 10, ++digits;
  return digits;
}

// Writes every cell the terminal does not already show as the target wants it.
void Paint(std::string& out, PresenterState& state, const Target& target,
           const TerminalProfile& profile) {
  for (int row = 1; row <= state.rows; ++row) {
    if (RowShown(state, target, row)) continue;
    for (int column = 1; column <= state.columns; ++column) {
      const Cell& cell = target.at(column, row);
      if (ShowsAlready(state, StateIndex(state, column, row), cell, profile)) continue;
      MoveTo(out, state, target, column, row, profile);
      if (!state.attr_known || Visible(state.attr, profile) != Visible(cell.attr, profile)) {
        out += ColourChange(state.attr_known ? &state.attr : nullptr, cell.attr, profile);
        state.attr = cell.attr;
        state.attr_known = true;
      }
      const std::string_view glyph = Cp437ToUtf8(cell.ch);
      out += glyph;
      Record(state, column, row, cell);
      int end = column;  // the last cell written
      if (profile.repeat_character && glyph.size() == 1) {
        // A run of the same cell is the character and a count, where that is shorter than
        // the cells of the run that need writing.
        int run = column, needed = 0;
        while (run < state.columns && LooksAlike(target.at(run + 1, row), cell, profile)) {
          ++run;
          if (!ShowsAlready(state, StateIndex(state, run, row), cell, profile)) ++needed;
        }
        const int repeats = run - column;
        if (repeats > 0 && 3 + Digits(repeats) < needed) {
          out += "\x1b[";
          AppendNumber(out, repeats);
          out += 'b';
          for (int c = column + 1; c <= run; ++c) Record(state, c, row, target.at(c, row));
          end = run;
        }
      }
      state.cursor_column = end + 1;
      column = end;
    }
  }
}

// Rows that moved together: rows top..bottom of the terminal move `lines` rows up (or down),
// the rows they leave are blank.
struct Scroll {
  int top = 0, bottom = 0, lines = 0;
  bool up = true;
};

// Changes the model as the terminal changes on the scroll: the rows left behind and the
// cursor are no longer known.
void ApplyScroll(PresenterState& state, const Scroll& scroll) {
  const auto row_start = [&](int row) {
    return static_cast<std::ptrdiff_t>(StateIndex(state, 1, row));
  };
  const std::ptrdiff_t width = state.columns;
  const std::ptrdiff_t moved =
      static_cast<std::ptrdiff_t>(scroll.bottom - scroll.top + 1 - scroll.lines) * width;
  auto shift = [&](auto& cells, auto blank) {
    const auto begin = cells.begin();
    if (scroll.up) {
      std::copy(begin + row_start(scroll.top + scroll.lines),
                begin + row_start(scroll.top + scroll.lines) + moved,
                begin + row_start(scroll.top));
      std::fill(begin + row_start(scroll.bottom - scroll.lines + 1),
                begin + row_start(scroll.bottom) + width, blank);
    } else {
      std::copy_backward(begin + row_start(scroll.top), begin + row_start(scroll.top) + moved,
                         begin + row_start(scroll.bottom) + width);
      std::fill(begin + row_start(scroll.top), begin + row_start(scroll.top + scroll.lines), blank);
    }
  };
  shift(state.shown, kMargin);
  shift(state.known, std::uint8_t{0});
  state.cursor_known = false;
}

std::string RowMove(int row) {
  std::string out = "\x1b[";
  if (row > 1) AppendNumber(out, row);
  out += 'H';
  return out;
}

// The bytes of the scroll by the shortest of the ways the terminal has.
std::string ScrollBytes(const PresenterState& state, const Scroll& scroll,
                        const TerminalProfile& profile) {
  std::string best;
  const int n = scroll.lines;
  if (profile.scroll_region) {
    const bool whole = scroll.top == 1 && scroll.bottom == state.rows;
    std::string bytes;
    if (!whole) {
      bytes = "\x1b[";
      AppendNumber(bytes, scroll.top);
      bytes += ';';
      AppendNumber(bytes, scroll.bottom);
      bytes += 'r';  // also puts the cursor home
    }
    if (profile.scroll_by_count) {
      bytes += Csi(n, scroll.up ? 'S' : 'T');
    } else if (scroll.up) {
      bytes += RowMove(scroll.bottom) + std::string(static_cast<std::size_t>(n), '\n');
    } else {
      bytes += RowMove(scroll.top);
      for (int i = 0; i < n; ++i) bytes += "\x1bM";
    }
    if (!whole) bytes += "\x1b[r";
    best = std::move(bytes);
  }
  if (profile.insert_delete_line) {
    // Deleting lines pulls up the rows beneath the region too; inserting as many at its foot
    // puts them back.
    const bool last = scroll.bottom == state.rows;
    const std::string foot = RowMove(scroll.bottom - n + 1);
    std::string bytes;
    if (scroll.up) {
      bytes = RowMove(scroll.top) + Csi(n, 'M');
      if (!last) bytes += foot + Csi(n, 'L');
    } else {
      if (!last) bytes = foot + Csi(n, 'M');
      bytes += RowMove(scroll.top) + Csi(n, 'L');
    }
    if (best.empty() || bytes.size() < best.size()) best = std::move(bytes);
  }
  return best;
}

// The scroll of the screen's rows that saves the most bytes, counting the rows it leaves
// blank; nothing when none saves enough to pay for itself. Only distances at which the changed
// part of a row stood before in another row are tried.
std::optional<Scroll> FindScroll(const PresenterState& state, const Target& target,
                                 const TerminalProfile& profile) {
  // About what a cursor move costs before a run of cells.
  constexpr int kMoveCost = 4;
  const int base = state.RowOffset();
  const auto width = static_cast<std::size_t>(state.columns);
  // The screen's rows as what they look like: the target's and the terminal's, where a cell
  // the terminal may show anything matches nothing.
  std::vector<std::uint32_t> wanted(width * kScreenRows), shown(width * kScreenRows);
  for (int i = 0; i < kScreenRows; ++i) {
    const std::size_t from = StateIndex(state, 1, base + 1 + i);
    for (std::size_t c = 0; c < width; ++c) {
      const Cell& cell = target.at(static_cast<int>(c) + 1, base + 1 + i);
      const Cell& old = state.shown[from + c];
      wanted[i * width + c] = cell.ch << 8 | Visible(cell.attr, profile);
      shown[i * width + c] =
          state.known[from + c] == 0 ? 0x10000u : (old.ch << 8 | Visible(old.attr, profile));
    }
  }
  // About the bytes that put the target's screen row i over the terminal's row j: each cell
  // that differs and a move for each run of them.
  const auto row_cost = [&](int i, int j) {
    const std::uint32_t* want = &wanted[static_cast<std::size_t>(i) * width];
    const std::uint32_t* have = &shown[static_cast<std::size_t>(j) * width];
    int bytes = 0;
    bool in_run = false;
    for (std::size_t c = 0; c < width; ++c) {
      const bool different = want[c] != have[c];
      if (different) bytes += in_run ? 1 : 1 + kMoveCost;
      in_run = different;
    }
    return bytes;
  };
  std::array<int, kScreenRows> stay{};
  std::array<std::size_t, kScreenRows> first{}, last{};  // the changed columns of each row
  for (int i = 0; i < kScreenRows; ++i) {
    stay[i] = row_cost(i, i);
    first[i] = width;
    for (std::size_t c = 0; c < width; ++c) {
      if (wanted[i * width + c] != shown[i * width + c]) {
        if (first[i] == width) first[i] = c;
        last[i] = c;
      }
    }
  }
  // Distances (up when positive) at which a changed row's changed part stood before.
  std::array<int, 2 * kScreenRows> votes{};
  for (int i = 0; i < kScreenRows; ++i) {
    if (first[i] == width) continue;
    const std::size_t length = (last[i] - first[i] + 1) * sizeof(std::uint32_t);
    for (int j = 0; j < kScreenRows; ++j) {
      if (j != i &&
          std::memcmp(&wanted[i * width + first[i]], &shown[j * width + first[i]], length) == 0) {
        ++votes[static_cast<std::size_t>(j - i + kScreenRows)];
      }
    }
  }
  const int blank_row = state.columns + kMoveCost;  // a row left blank is written whole
  // A scroll costs about a dozen bytes and the cursor's position.
  constexpr int kWorthwhile = 16;
  std::optional<Scroll> best;
  int best_benefit = kWorthwhile;
  for (int distance = 1 - kScreenRows; distance < kScreenRows; ++distance) {
    if (distance == 0 || votes[static_cast<std::size_t>(distance + kScreenRows)] == 0) continue;
    const bool up = distance > 0;
    const int n = up ? distance : -distance;
    // gain[i]: what moving into target row i saves over leaving the row as it is; loss[i]:
    // what leaving row i blank costs.
    std::array<int, kScreenRows + 1> gain_sum{}, loss_sum{};
    for (int i = 0; i < kScreenRows; ++i) {
      const int source = i + distance;
      const int gain = source >= 0 && source < kScreenRows ? stay[i] - row_cost(i, source) : 0;
      gain_sum[i + 1] = gain_sum[i] + gain;
      loss_sum[i + 1] = loss_sum[i] + blank_row - stay[i];
    }
    for (int a = 0; a < kScreenRows; ++a) {
      for (int b = a + n; b < kScreenRows; ++b) {
        // Up: rows a..b-n take rows a+n..b, rows b-n+1..b are left blank. Down: rows a+n..b
        // take rows a..b-n, rows a..a+n-1 are left blank.
        const int benefit =
            up ? gain_sum[b - n + 1] - gain_sum[a] - (loss_sum[b + 1] - loss_sum[b - n + 1])
               : gain_sum[b + 1] - gain_sum[a + n] - (loss_sum[a + n] - loss_sum[a]);
        if (benefit > best_benefit) {
          best_benefit = benefit;
          best = Scroll{base + 1 + a, base + 1 + b, n, up};
        }
      }
    }
  }
  return best;
}

// How many rows of the screen the terminal does not show as the target has them.
int ChangedRows(const PresenterState& state, const Target& target) {
  int changed = 0;
  for (int row = 1; row <= kScreenRows; ++row) {
    if (!RowShown(state, target, row + state.RowOffset())) ++changed;
  }
  return changed;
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

void SetTerminalSize(PresenterState& state, int columns, int rows) {
  columns = std::max(columns, kScreenColumns);
  rows = std::max(rows, kScreenRows);
  if (columns != state.columns || rows != state.rows) {
    state.valid = false;
    state.columns = columns;
    state.rows = rows;
  }
}

std::string RenderFrame(PresenterState& state, const ScreenBuffer& next,
                        const TerminalProfile& profile) {
  std::string out;
  const std::size_t cells =
      static_cast<std::size_t>(state.columns) * static_cast<std::size_t>(state.rows);
  const bool full = !state.valid || state.shown.size() != cells;
  const Target target(state, next);
  if (full) {
    state.shown.assign(cells, kMargin);
    state.known.assign(cells, 0);
    state.attr_known = false;
    state.cursor_known = false;
    out += "\x1b[0m";
    const bool margins = state.columns > kScreenColumns || state.rows > kScreenRows;
    if (margins && profile.erase_in_colour) {
      // The erase paints the cells around the screen black.
      out += "\x1b[40m\x1b[2J";
      const int left = state.ColumnOffset(), top = state.RowOffset();
      for (int row = 1; row <= state.rows; ++row) {
        for (int column = 1; column <= state.columns; ++column) {
          const bool inside = column > left && column <= left + kScreenColumns && row > top &&
                              row <= top + kScreenRows;
          if (!inside) Record(state, column, row, kMargin);
        }
      }
    } else {
      out += "\x1b[2J";
    }
    Paint(out, state, target, profile);
  } else if ((profile.scroll_region || profile.insert_delete_line) &&
             ChangedRows(state, target) >= 2) {
    // Drawn as it is, and with the rows that moved scrolled first: the shorter wins.
    PresenterState best_state = state;
    std::string best;
    Paint(best, best_state, target, profile);
    // A scroll leaves at least one row to be written whole.
    if (best.size() > static_cast<std::size_t>(state.columns)) {
      PresenterState scrolled = state;
      std::string scrolls;
      for (int round = 0; round < 3; ++round) {
        const std::optional<Scroll> scroll = FindScroll(scrolled, target, profile);
        if (!scroll) break;
        scrolls += ScrollBytes(scrolled, *scroll, profile);
        ApplyScroll(scrolled, *scroll);
        PresenterState trial = scrolled;
        std::string bytes = scrolls;
        Paint(bytes, trial, target, profile);
        if (bytes.size() >= best.size()) break;
        best = std::move(bytes);
        best_state = std::move(trial);
      }
    }
    out += best;
    state = std::move(best_state);
  } else {
    Paint(out, state, target, profile);
  }
  // The cursor.
  const bool visible = next.cursor_shape != CursorShape::kHidden;
  if (visible) {
    const int column =
        next.cursor_column < 1 || next.cursor_column > kScreenColumns ? 1 : next.cursor_column;
    const int row = next.cursor_row < 1 || next.cursor_row > kScreenRows ? 1 : next.cursor_row;
    MoveTo(out, state, target, column + state.ColumnOffset(), row + state.RowOffset(), profile);
    if (!state.shape_known || state.cursor_shape != next.cursor_shape) {
      out += ShapeSequence(next.cursor_shape, profile);
      state.cursor_shape = next.cursor_shape;
      state.shape_known = true;
    }
    if (full || !state.cursor_visible) out += "\x1b[?25h";
  } else if (full || state.cursor_visible) {
    out += "\x1b[?25l";
  }
  state.cursor_visible = visible;
  state.valid = true;
  return out;
}

std::string RenderSizeNotice(PresenterState& state, int columns, int rows) {
  std::string text = "Please make the terminal at least 80x25 (it is ";
  AppendNumber(text, columns);
  text += 'x';
  AppendNumber(text, rows);
  text += ").";
  if (columns > 0 && text.size() > static_cast<std::size_t>(columns)) text = "Needs 80x25";
  if (columns > 0 && text.size() > static_cast<std::size_t>(columns)) text.resize(columns);
  const int known_columns = state.columns, known_rows = state.rows;
  state = PresenterState{};
  state.columns = known_columns;
  state.rows = known_rows;
  state.cursor_visible = false;
  return "\x1b[0m\x1b[?25l\x1b[2J\x1b[H" + text;
}

}  // namespace platform
