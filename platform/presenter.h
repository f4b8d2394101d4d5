// Turns 80x25 frames into the bytes a terminal needs to show them: only the cells that
// changed, rows that moved together moved by the terminal itself where it can scroll, cursor
// moves by their shortest form, only the colour parameters that changed. In a terminal larger
// than the screen the screen sits in the middle, black around it. Pure: no terminal is
// touched here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/screen_buffer.h"

namespace platform {

// How the terminal shows the 16 PC colours.
enum class ColourMode : std::uint8_t {
  kMonochrome,  // no colour: reverse video, bold and underline stand in for attributes
  kEight,       // 8 colours; bright foregrounds as bold, bright backgrounds as their dark form
  kSixteen,     // 16 colours (SGR 90..97 and 100..107)
};

struct TerminalProfile {
  ColourMode colours = ColourMode::kSixteen;
  // The Linux virtual console: bright backgrounds through its blink attribute, its own
  // cursor-shape sequence and a bell whose pitch and length can be set.
  bool linux_console = false;
  // Operations beyond cursor addressing, each only where terminfo gives it in its ANSI form.
  bool scroll_region = false;       // set the rows that scroll (csr) and scroll them by line
                                    // feed at the bottom and reverse index at the top (ind, ri)
  bool scroll_by_count = false;     // scroll the region n lines up or down at once (indn, rin)
  bool insert_delete_line = false;  // insert and delete n lines at the cursor (il, dl)
  bool repeat_character = false;    // repeat the last character n times (rep)
  bool erase_in_colour = false;     // erased cells take the current background (bce)
};

// The profile of a terminal from its TERM name, the NO_COLOR variable (nullptr when unset)
// and the colour count terminfo reports for it (negative when terminfo does not know it).
TerminalProfile DetectProfile(const char* term, const char* no_color, int terminfo_colours);

// What the terminal is known to show, carried from one frame to the next. Positions are the
// terminal's: the screen's column c and row r are the terminal's c + ColumnOffset() and
// r + RowOffset().
struct PresenterState {
  bool valid = false;            // false: nothing known, the next frame is drawn in full
  int columns = kScreenColumns;  // the terminal's size, at least the screen's
  int rows = kScreenRows;
  std::vector<Cell> shown;          // columns x rows, row by row
  std::vector<std::uint8_t> known;  // per cell: 0 where what the terminal shows is not known
  // The colour parameters in force on the terminal.
  bool attr_known = false;
  std::uint8_t attr = 0x07;
  // Where the terminal's cursor is. A column of columns + 1 means just past the last column,
  // where terminals disagree about the column until the next move.
  bool cursor_known = false;
  int cursor_column = 1;
  int cursor_row = 1;
  bool cursor_visible = true;
  // The shape is sent the first time the cursor is shown: the terminal's own may be either.
  bool shape_known = false;
  CursorShape cursor_shape = CursorShape::kNormal;

  int ColumnOffset() const { return (columns - kScreenColumns) / 2; }
  int RowOffset() const { return (rows - kScreenRows) / 2; }
};

// Tells the presenter the terminal's size (at least 80x25); a change forgets what was shown.
void SetTerminalSize(PresenterState& state, int columns, int rows);

// The bytes that change the terminal from state to next; updates state.
std::string RenderFrame(PresenterState& state, const ScreenBuffer& next,
                        const TerminalProfile& profile);

// The SGR sequence that changes the terminal's colours from one PC attribute to another
// (from nullptr: nothing known). Empty when nothing visible changes.
std::string ColourChange(const std::uint8_t* from, std::uint8_t to, const TerminalProfile& profile);

// The ANSI colour number (0..7) of a PC colour's dark form.
int AnsiColour(int pc_colour);

// A screen that only says what size the terminal must have, for a terminal of the given
// size; forgets what was shown.
std::string RenderSizeNotice(PresenterState& state, int columns, int rows);

}  // namespace platform
