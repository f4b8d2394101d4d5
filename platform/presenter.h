// Turns 80x25 frames into the bytes a terminal needs to show them: only the cells that
// changed, cursor moves only between cells that are not adjacent, only the colour
// parameters that changed. Pure: no terminal is touched here.
#pragma once

#include <cstdint>
#include <string>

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
};

// The profile of a terminal from its TERM name, the NO_COLOR variable (nullptr when unset)
// and the colour count terminfo reports for it (negative when terminfo does not know it).
TerminalProfile DetectProfile(const char* term, const char* no_color, int terminfo_colours);

// What the terminal is known to show, carried from one frame to the next.
struct PresenterState {
  bool valid = false;  // false: nothing known, the next frame is drawn in full
  ScreenBuffer shown;
  // The colour parameters in force on the terminal.
  bool attr_known = false;
  std::uint8_t attr = 0x07;
  // Where the terminal's cursor is. A column of 81 means just past column 80, where
  // terminals disagree about the column until the next move.
  bool cursor_known = false;
  int cursor_column = 1;
  int cursor_row = 1;
  bool cursor_visible = true;
  CursorShape cursor_shape = CursorShape::kNormal;
};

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
