/*
 * Sets the help colours for the display type, which ShowPrinterHelp reads, and writes prompts.
 */
#include "config/printer_setup.h"

#include <string>

namespace config {

void StartPrinterSetup(PrinterSetup& setup) {
  if (setup.console.screen().IsMonochrome()) {
    setup.HelpColours = {7, 7, 7, 0, 0, 7};
  } else {
    setup.HelpColours = {3, 14, 15, 14, 0, 4};
  }
}

void ShowPrinterPrompt(tui::Screen& screen, std::string_view text) {
  // Blanks the row first, so a shorter prompt leaves no old text.
  screen.WriteAt(1, 24, 3, 0, std::string(78, ' '));
  screen.WriteCentered(24, 3, 0, text);
}

}  // namespace config
