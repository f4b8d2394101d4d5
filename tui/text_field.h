// The one-line text field editor: printable characters 32..126 within the field's maximum
// length, insert and overwrite modes, and the starting text on F2 or Esc.
#pragma once

#include <cstdint>
#include <string>

#include "tui/editor_exit.h"
#include "tui/help_page.h"

namespace tui {

class Console;

struct TextField {
  std::string Text;                        // in: shown at the start; out: the edited text
  EditorExit ExitKey = EditorExit::kNone;  // out: how the edit ended
  bool NavExits = false;                   // Tab, Shift-Tab, Up and Down end the edit
  bool NoStatus = false;                   // passed to every WaitKey
  std::uint8_t Column = 1;
  std::uint8_t Row = 1;
  std::uint8_t RestFg = 7;
  std::uint8_t EditFg = 0;
  std::uint8_t RestBg = 0;
  std::uint8_t EditBg = 7;
  std::uint8_t MaxLen = 0;           // the most characters, and the width on screen (at most 80)
  const HelpScreen* Help = nullptr;  // what F1 opens; nullptr: F1 does nothing
};

// Edits field.Text in place until Enter, F7, Esc or (with NavExits) a move key. On Esc the
// starting text comes back. The cursor is hidden on return.
void EditText(Console& console, TextField& field);

}  // namespace tui
