// The one-line text field editor: printable characters 32..126 within the field's maximum
// length, insert and overwrite modes, and the starting text on F2 or Esc.
#pragma once

#include <string>

#include "tui/field_settings.h"

namespace tui {

class Console;

// MaxLen: the most characters, and the width on screen (at most 80).
struct TextField : FieldSettings {
  std::string Text;  // in: shown at the start; out: the edited text
};

// Edits field.Text in place until Enter, F7, Esc or (with NavExits) a move key. On Esc the
// starting text comes back. The cursor is hidden on return.
void EditText(Console& console, TextField& field);

}  // namespace tui
