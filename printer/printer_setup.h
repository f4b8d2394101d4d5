// The printer set-up, shared by both programs: the printer menu with the catalogue pick list,
// the two custom sequence editors and the test page. It edits a PrinterDefinition handed to it
// and never writes the configuration file; its callers do.
#pragma once

#include <cstdint>
#include <string_view>

#include "printer/printer_definition.h"
#include "tui/console.h"
#include "tui/help_colours.h"
#include "tui/printer_channel.h"
#include "tui/screen.h"

namespace printer {

// The printer set-up's state for one program run; a test creates its own.
struct PrinterSetup {
  PrinterSetup(tui::Console& console_in, tui::PrinterChannel& channel_in)
      : console(console_in), channel(channel_in) {}

  tui::Console& console;
  tui::PrinterChannel& channel;  // the test page goes through its retries and Retry/Abort box
  // The fixed colours of every printer help window, chosen by the display type at start-up
  // (help text, frame, title, highlight and their backgrounds, as any help window has them).
  tui::HelpColours PrinterHelpColours{.Foreground = 3,
                                      .HighlightFg = 14,
                                      .Border = 14,
                                      .Title = 15,
                                      .Background = 0,
                                      .HighlightBg = 4};
  int MenuItemMemory = 1;  // 1..5: the printer-menu item the bar starts on
};

// The printer set-up's start-up: the help colours by the display type.
void StartPrinterSetup(PrinterSetup& setup);

// The prompt line of every printer screen: the text centred on row 24, cyan on black.
void ShowPrinterPrompt(tui::Screen& screen, std::string_view text);

// The printer menu. On return Printer holds the edited definition ([5]) or the one it had on
// entry (Esc); the screen under the menu is restored.
void RunPrinterMenu(PrinterSetup& setup, PrinterDefinition& printer);

}  // namespace printer
