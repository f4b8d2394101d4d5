/*
 * Chooses the printer help windows' colours from the display type and paints the prompt row of the
 * printer screens.
 */
#include "printer/printer_setup.h"

#include <string>

namespace printer {

void StartPrinterSetup(PrinterSetup& setup) {
  if (setup.console.screen().IsMonochrome()) {
    setup.PrinterHelpColours = {.Foreground = 7,
                                .HighlightFg = 0,
                                .Border = 7,
                                .Title = 7,
                                .Background = 0,
                                .HighlightBg = 7};
  } else {
    setup.PrinterHelpColours = {.Foreground = 3,
                                .HighlightFg = 14,
                                .Border = 14,
                                .Title = 15,
                                .Background = 0,
                                .HighlightBg = 4};
  }
}

void ShowPrinterPrompt(tui::Screen& screen, std::string_view text) {
  // Columns 1 to 78 are blanked first, because the centred text covers only its own width and a
  // longer earlier prompt would show on both sides.
  screen.WriteAt(1, 24, 3, 0, std::string(78, ' '));
  screen.WriteCentered(24, 3, 0, text);
}

}  // namespace printer
