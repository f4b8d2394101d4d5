#include "printer/printer_help.h"

#include "printer/printer_setup.h"
#include "tui/help.h"

namespace printer {

void ShowPrinterHelp(PrinterSetup& setup, PrinterHelpId id) {
  // The page marks are white on black on either display.
  const tui::HelpLayout layout{.NoStatus = true, .MarkColours = tui::HelpMarkColours{15, 0}};
  tui::ShowHelp(setup.console, FindPrinterHelp(id), setup.PrinterHelpColours, layout);
}

}  // namespace printer
