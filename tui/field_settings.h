// What the caller of either one-line field editor (text or number) says about the field, and
// how the edit ended.
#pragma once

#include <cstdint>

#include "tui/editor_exit.h"
#include "tui/help_page.h"

namespace tui {

// TextField and NumberField hold these fields besides their value.
struct FieldSettings {
  EditorExit ExitKey = EditorExit::kNone;  // out: how the edit ended
  bool NavExits = false;                   // Tab, Shift-Tab, Up and Down end the edit
  bool NoStatus = false;                   // passed to every WaitKey
  std::uint8_t Column = 1;
  std::uint8_t Row = 1;
  std::uint8_t RestFg = 7;
  std::uint8_t EditFg = 0;
  std::uint8_t RestBg = 0;
  std::uint8_t EditBg = 7;
  std::uint8_t MaxLen = 0;           // the most characters the field takes
  const HelpScreen* Help = nullptr;  // what F1 opens; nullptr: F1 does nothing
};

}  // namespace tui
