// The set-up program's working data, alive from start-up to exit, and its start-up and main
// body.
#pragma once

#include <array>
#include <cstdint>

#include "config/colour_scheme.h"
#include "config/configuration.h"
#include "config/printer_definition.h"
#include "config/printer_setup.h"
#include "platform/devices.h"
#include "tui/console.h"
#include "tui/printer_channel.h"
#include "tui/screen.h"

namespace setup {

inline constexpr int kColourGroups = 6;

// One per program run; main (or a test) creates it and hands it to every screen.
struct SetupApp {
  SetupApp(tui::Console& console_in, platform::Printer& printer_in, platform::FileStore& files_in)
      : console(console_in), printer(printer_in), files(files_in) {}

  tui::Console& console;
  platform::Printer& printer;  // LPT1, for the printer menu's test page
  platform::FileStore& files;  // the current directory

  config::Configuration Config;
  // The configuration under the names the screens read.
  config::ColourScheme& Colours = Config.Colours;
  config::PrinterDefinition& ActivePrinter = Config.ActivePrinter;
  config::PrinterDefinition& WorkingPrinter = Config.WorkingPrinter;

  tui::PrinterChannel Channel{printer, console};
  config::PrinterSetup Printers{console, Channel};

  // Something was changed since start-up or the last save.
  bool ChangesPending = false;
  int SetupMenuItem = 1;  // the highlighted main-menu item, 1..9
  // Per colour group, the element its sub-menu opens on (1-based).
  std::array<int, kColourGroups> RememberedElement = {1, 1, 1, 1, 1, 1};

  tui::SavedWindow StartupWindow;  // the screen as it was when the program started
  std::uint8_t StartTextAttr = 0x07;

  tui::Screen& screen() { return console.screen(); }
};

// The start-up operations, in order: status line and printer channel (the devices exist
// already), window memory, printer set-up, configuration.
void StartUp(SetupApp& app);

// Draws the miniature of the planner's main screen and runs the set-up menu until the user
// quits (only the printer menu on a monochrome display), then restores the screen.
void RunInstall(SetupApp& app);

}  // namespace setup
