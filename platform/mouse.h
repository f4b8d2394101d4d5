// A mouse report from the terminal, beside the keys: a button pressed or released, or a
// turn of the wheel, at a cell of the screen.
#pragma once

#include <cstdint>
#include <variant>

#include "platform/keys.h"

namespace platform {

struct MouseEvent {
  enum class Action : std::uint8_t { kPress, kRelease, kWheelUp, kWheelDown };
  // The buttons as terminals number them; a legacy report tells no button on release.
  static constexpr int kLeft = 0, kMiddle = 1, kRight = 2, kUnknownButton = 3;

  Action action = Action::kPress;
  int button = kLeft;  // for a wheel turn always kLeft
  int column = 1;      // as on the screen; may lie outside it (past column 80 or row 25,
                       // or in the margin around the screen in a larger terminal)
  int row = 1;
  bool shift = false, alt = false, ctrl = false;

  friend constexpr bool operator==(const MouseEvent&, const MouseEvent&) = default;
  constexpr bool IsLeftPress() const { return action == Action::kPress && button == kLeft; }
};

// What the user did: a key or the mouse.
using InputEvent = std::variant<Key, MouseEvent>;

}  // namespace platform
