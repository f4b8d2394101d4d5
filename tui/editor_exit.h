// How a field edit ended. The values are the codes of the keys that end an edit: character
// codes for Enter, Tab and Esc, scan codes for F7, Shift-Tab, Up, Down and PgDn.
#pragma once

#include <cstdint>

namespace tui {

enum class EditorExit : std::uint8_t {
  kNone = 0,  // not ended (yet), or ended and then refused by the caller's checks
  kTab = 9,
  kEnter = 13,
  kShiftTab = 15,
  kEsc = 27,  // abandoned: the field's value is unchanged
  kF7 = 65,
  kUp = 72,
  kDown = 80,
  kPgDn = 81,  // only where the caller asks for it
};

}  // namespace tui
