/*
 * Turns a typed character into the key a PC keyboard would deliver, taking four control codes from
 * fixed keys and the scan codes of the rest from one table.
 */
#include "platform/keys.h"

#include <array>

namespace platform {

namespace {

// US-layout scan codes of the printable ASCII characters 0x20..0x7E.
// clang-format off
constexpr std::array<std::uint8_t, 95> kPrintableScan = {
    57, 2,  40, 4,  5,  6,  8,  40, 10, 11, 9,  13, 51, 12, 52, 53,  //  !"#$%&'()*+,-./
    11, 2,  3,  4,  5,  6,  7,  8,  9,  10,                          // 0..9
    39, 39, 51, 13, 52, 53, 3,                                       // :;<=>?@
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,              // A..M
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,              // N..Z
    26, 43, 27, 7,  12, 41,                                          // [\]^_`
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,              // a..m
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,              // n..z
    26, 43, 27, 41,                                                  // {|}~
};
// clang-format on

}  // namespace

Key KeyForChar(char c) {
  const auto code = static_cast<std::uint8_t>(c);
  // These codes must be caught first: 8, 9 and 13 also lie in the Ctrl range below, where 8 would
  // get the scan code of H, 35, instead of 14.
  switch (code) {
    case 8:
      return keys::kBackspace;
    case 9:
      return keys::kTab;
    case 13:
      return keys::kEnter;
    case 27:
      return keys::kEsc;
    default:
      break;
  }
  if (code >= 0x20 && code <= 0x7E) return Key{code, kPrintableScan[code - 0x20]};
  // Ctrl keeps the control code but borrows the letter's scan code: 3 looks up 'c' at index 67 and
  // gives {3, 46}.
  if (code >= 1 && code <= 26) return Key{code, kPrintableScan['a' + code - 1 - 0x20]};  // Ctrl
  // Codes 0, 28 to 31 and 127 upwards have no table entry.
  return Key{code, 0};
}

}  // namespace platform
