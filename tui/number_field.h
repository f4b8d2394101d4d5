// The one-line number field editor: digits, a leading minus sign and one decimal point,
// converted back to a number rounded to the field's decimals when accepted.
#pragma once

#include <cstdint>
#include <string>

#include "tui/field_settings.h"

namespace tui {

class Console;

// MaxLen: the most digits the user can type (at most 76).
struct NumberField : FieldSettings {
  double Value = 0;           // in: shown at the start; out: the accepted value
  std::uint8_t Decimals = 0;  // the accepted value is rounded to these places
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
