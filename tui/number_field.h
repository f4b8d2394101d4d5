// The one-line number field editor: digits, a leading minus sign and one decimal point,
// converted back to a number rounded to the field's decimals when accepted.
#pragma once

#include <cstdint>
#include <string>

#include "tui/editor_exit.h"
#include "tui/help_page.h"

namespace tui {

class Console;

struct NumberField {
  double Value = 0;                        // in: shown at the start; out: the accepted value
  EditorExit ExitKey = EditorExit::kNone;  // out: how the edit ended
  bool NavExits = false;                   // Tab, Shift-Tab, Up and Down end the edit
  bool NoStatus = false;                   // passed to every WaitKey
  std::uint8_t Column = 1;
  std::uint8_t Row = 1;
  std::uint8_t RestFg = 7;
  std::uint8_t EditFg = 0;
  std::uint8_t RestBg = 0;
  std::uint8_t EditBg = 7;
  std::uint8_t MaxLen = 0;           // the most digits the user can type (at most 76)
  std::uint8_t Decimals = 0;         // the accepted value is rounded to these places
  const HelpScreen* Help = nullptr;  // what F1 opens; nullptr: F1 does nothing
};

// The field occupies MaxLen + 4 cells: room for the sign and decimals formatting adds.
inline constexpr int kNumberFieldExtraCells = 4;

// The value as the editor first shows it: fixed notation with `decimals` places, then
// without a leading zero before the point, trailing zeros or a bare point (0.50 is .5,
// 12.00 is 12, 0 is 0).
std::string NumberDisplayText(double value, int decimals);

// Edits field.Value until Enter, F7, Esc or (with NavExits) a move key. Text that is not a
// number is accepted as 0. The cursor is hidden on return.
void EditNumber(Console& console, NumberField& field);

}  // namespace tui
