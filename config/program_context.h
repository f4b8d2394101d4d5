// What each of the two programs holds for a run, whichever program it is: the devices, the
// configuration and the printer set-up on the printer channel.
#pragma once

#include <cstdint>

#include "config/colour_scheme.h"
#include "config/configuration.h"
#include "platform/devices.h"
#include "printer/printer_definition.h"
#include "printer/printer_setup.h"
#include "tui/console.h"
#include "tui/printer_channel.h"
#include "tui/screen.h"

namespace config {

struct ProgramContext {
  ProgramContext(tui::Console& console_in, platform::Printer& printer_in,
                 platform::FileStore& files_in)
      : console(console_in), printer(printer_in), files(files_in) {}

  tui::Console& console;
  platform::Printer& printer;  // LPT1
  platform::FileStore& files;  // the current directory

  Configuration Config;
  // The configuration under the names the screens read.
  ColourScheme& Colours = Config.Colours;
  printer::PrinterDefinition& ActivePrinter = Config.ActivePrinter;
  printer::PrinterDefinition& WorkingPrinter = Config.WorkingPrinter;

  tui::PrinterChannel Channel{printer, console};
  printer::PrinterSetup Printers{console, Channel};

  std::uint8_t StartTextAttr = 0x07;  // the text attribute in force when the program started

  tui::Screen& screen() { return console.screen(); }
};

}  // namespace config
