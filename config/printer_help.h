// The printer set-up's help windows: one layout for all of them, in the fixed help colours
// of the printer set-up, with one or two pages of text.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace config {

struct PrinterSetup;

// The numbers the custom editors' fields carry as their help id.
enum class PrinterHelpId : std::uint8_t {
  kNone = 0,
  kPickList = 1,
  kDotMatrix = 2,
  kLaser = 3,
  kPrinterMenu = 4,
};

// Line k of a page is drawn at column 8 of row 5 + k (k 0..16). Text between braces is
// highlighted; the braces themselves are not shown.
struct PrinterHelpPage {
  int FirstLine = 0;
  std::vector<std::string_view> Lines;  // lines FirstLine, FirstLine + 1, ...
};

struct PrinterHelpScreen {
  std::string_view Title;
  PrinterHelpPage First;
  PrinterHelpPage Second;  // no lines: a one-page screen
};

inline constexpr int kPrinterHelpLines = 17;
inline constexpr int kPrinterHelpWidth = 66;  // columns 8..73

// The screen for an id, or nullptr.
const PrinterHelpScreen* FindPrinterHelp(PrinterHelpId id);

// Shows the help screen and waits until a key with a character closes it (PgDn and PgUp
// turn the pages of a two-page screen). An id without a screen does nothing.
void ShowPrinterHelp(PrinterSetup& setup, PrinterHelpId id);

}  // namespace config
