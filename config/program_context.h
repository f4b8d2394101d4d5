// What each of the two programs holds for a run, whichever program it is: the devices, the
// configuration, the printer channel and the printer set-up.
#pragma once

#include <cstdint>

#include "config/configuration.h"
#include "platform/devices.h"
#include "printer/printer_setup.h"
#include "tui/console.h"
#include "tui/printer_channel.h"
#include "tui/screen.h"

namespace config {

struct ProgramContext {
  ProgramContext(tui::Console& console_in, platform::Printer& lpt1_in,
                 platform::FileStore& files_in)
      : console(console_in), lpt1(lpt1_in), files(files_in) {}

  tui::Console& console;
  platform::Printer& lpt1;     // the printer device
  platform::FileStore& files;  // the current directory

  // The colour scheme, ActivePrinter and WorkingPrinter: screens reach them only here.
  Configuration config;

  // Every printout goes through the channel: its retries and the Retry/Abort box.
  tui::PrinterChannel printer_channel{lpt1, console};
  printer::PrinterSetup printer_setup{console, printer_channel};

  std::uint8_t start_text_attr = 0x07;  // the text attribute in force when the program started

  tui::Screen& screen() { return console.screen(); }
};

}  // namespace config
