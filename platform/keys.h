// A key as the PC keyboard delivers it: (character code, scan code).
#pragma once

#include <cstdint>

namespace platform {

struct Key {
  std::uint8_t ch = 0;
  std::uint8_t scan = 0;
  friend constexpr bool operator==(Key, Key) = default;
  constexpr bool IsExtended() const { return ch == 0; }
};

// Extended keys carry character 0 and are told apart by their scan code.
namespace keys {
inline constexpr Key kF1{0, 59};
inline constexpr Key kF2{0, 60};
inline constexpr Key kF3{0, 61};
inline constexpr Key kF4{0, 62};
inline constexpr Key kF5{0, 63};
inline constexpr Key kF6{0, 64};
inline constexpr Key kF7{0, 65};
inline constexpr Key kF8{0, 66};
inline constexpr Key kF9{0, 67};
inline constexpr Key kF10{0, 68};
inline constexpr Key kHome{0, 71};
inline constexpr Key kUp{0, 72};
inline constexpr Key kPgUp{0, 73};
inline constexpr Key kLeft{0, 75};
inline constexpr Key kRight{0, 77};
inline constexpr Key kEnd{0, 79};
inline constexpr Key kDown{0, 80};
inline constexpr Key kPgDn{0, 81};
inline constexpr Key kIns{0, 82};
inline constexpr Key kDel{0, 83};
inline constexpr Key kShiftTab{0, 15};
inline constexpr Key kAltP{0, 25};
inline constexpr Key kAltF1{0, 104};
inline constexpr Key kEnter{13, 28};
inline constexpr Key kEsc{27, 1};
inline constexpr Key kTab{9, 15};
inline constexpr Key kBackspace{8, 14};
}  // namespace keys

// The ordinary key for a typed character, with its US-layout scan code.
Key KeyForChar(char c);

}  // namespace platform
