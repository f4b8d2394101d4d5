/*
 * Turns a help id into a window on the set-up's console: the text comes from FindPrinterHelp, the
 * colours from the set-up, which StartPrinterSetup must have filled first.
 */
#include "config/printer_help.h"

#include "config/printer_setup.h"
#include "tui/help.h"

namespace config {

void ShowPrinterHelp(PrinterSetup& setup, PrinterHelpId id) {
  const PrinterHelpColours& own = setup.HelpColours;
  // The fields are matched by name, as the two structs differ: Text becomes Foreground, Frame
  // becomes Border.
  const tui::HelpColours colours{.Foreground = own.Text,
                                 .HighlightFg = own.HighlightFg,
                                 .Border = own.Frame,
                                 .Title = own.Title,
                                 .Background = own.Background,
                                 .HighlightBg = own.HighlightBg};
  // The page marks are white on black on either display.
  const tui::HelpLayout layout{.NoStatus = true, .MarkColours = tui::HelpMarkColours{15, 0}};
  tui::ShowHelp(setup.console, FindPrinterHelp(id), colours, layout);
}

}  // namespace config
