// How a field edit ended. The values are the codes of the keys that end an edit: character
// codes for Enter, Tab and Esc, scan codes for F7, Shift-Tab, Up, Down and PgDn.
#pragma once

#include <cstdint>

#include "platform/keys.h"

namespace tui {

enum class EditorExit : std::uint8_t {
  kNone = 0,  // not ended (yet), or ended and then refused by the caller's checks
  kTab = platform::keys::kTab.ch,
  kEnter = platform::keys::kEnter.ch,
  kShiftTab = platform::keys::kShiftTab.scan,
  kEsc = platform::keys::kEsc.ch,  // abandoned: the field's value is unchanged
  kF7 = platform::keys::kF7.scan,
  kUp = platform::keys::kUp.scan,
  kDown = platform::keys::kDown.scan,
  kPgDn = platform::keys::kPgDn.scan,  // only where the caller asks for it
};

}  // namespace tui
