// The planner's working data, alive from start-up to exit.
#pragma once

#include <cstdint>

#include "config/colour_scheme.h"
#include "config/configuration.h"
#include "config/printer_definition.h"
#include "config/printer_setup.h"
#include "engine/plan.h"
#include "platform/devices.h"
#include "reports/report_sink.h"
#include "tui/console.h"
#include "tui/printer_channel.h"
#include "tui/screen.h"

namespace planner {

// One per program run; main (or a test) creates it and hands it to every screen.
struct App {
  App(tui::Console& console_in, platform::Printer& printer_in, platform::FileStore& files_in)
      : console(console_in), printer(printer_in), files(files_in) {}

  tui::Console& console;
  platform::Printer& printer;  // LPT1, open in raw mode for the whole run
  platform::FileStore& files;  // the current directory

  config::Configuration Config;
  // The configuration under the names the screens read.
  config::ColourScheme& Colours = Config.Colours;
  config::PrinterDefinition& ActivePrinter = Config.ActivePrinter;
  config::PrinterDefinition& WorkingPrinter = Config.WorkingPrinter;

  tui::PrinterChannel Channel{printer, console};
  config::PrinterSetup PrinterSetup{console, Channel};
  reports::ReportSink Sink{Channel};

  engine::Plan Plan;
  engine::PayoffSchedule Schedule;

  tui::SavedWindow Backdrop;  // the screen as it was before the planner drew its own
  int MainMenuItem = 1;       // the highlighted main-menu item, 1..10
  int StrategyHighlight = 1;  // the line the strategy picker opens on, 1..3

  std::uint8_t StartTextAttr = 0x07;  // the text attribute in force when the program started

  tui::Screen& screen() { return console.screen(); }
};

}  // namespace planner
