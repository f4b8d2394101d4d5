// The printer set-up's help screens, shown by the toolkit's help viewer in the fixed help
// colours of the printer set-up.
#pragma once

#include <cstdint>

#include "tui/help_page.h"

namespace printer {

struct PrinterSetup;

// The numbers the custom editors' fields carry as their help id.
enum class PrinterHelpId : std::uint8_t {
  kNone = 0,
  kPickList = 1,
  kDotMatrix = 2,
  kLaser = 3,
  kPrinterMenu = 4,
};

// The screen for an id, or nullptr.
const tui::HelpScreen* FindPrinterHelp(PrinterHelpId id);

// Shows the help screen and waits until a key with a character closes it (PgDn and PgUp
// turn the pages of a two-page screen); the status line rests meanwhile. An id without a
// screen does nothing.
void ShowPrinterHelp(PrinterSetup& setup, PrinterHelpId id);

}  // namespace printer
