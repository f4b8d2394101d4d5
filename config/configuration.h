// The configuration both programs run with: the colour scheme and the printer definitions,
// filled from the configuration file at start-up, and the first-start flow that writes a
// new file when there is none.
#pragma once

#include <string_view>

#include "config/colour_scheme.h"
#include "config/config_file.h"
#include "platform/devices.h"
#include "printer/printer_definition.h"
#include "printer/printer_setup.h"
#include "tui/console.h"
#include "tui/message_box.h"
#include "tui/screen.h"

namespace config {

// One per program run; a test creates its own.
struct Configuration {
  ColourScheme Colours;
  printer::PrinterDefinition ActivePrinter =
      printer::FactoryPrinter();  // the one report printing sends
  printer::PrinterDefinition WorkingPrinter =
      printer::FactoryPrinter();  // the one the printer menu edits
  bool ConfigLoaded = false;      // the file was read at start-up; never changes afterwards
};

// Factory colours and printer, then the monochrome override.
void SetFactoryDefaults(Configuration& config, const tui::Screen& screen);

// The record's colours and printer into the configuration, then the monochrome override.
void ApplyConfigRecord(Configuration& config, const ConfigRecord& record,
                       const tui::Screen& screen);

// The first-start notice: a box in the inverted text attribute, three falling tones, any key.
void ShowConfigMissing(tui::Console& console);

// The fixed white-on-blue box on row 3 that tells about the configuration file (saved, or
// about to be overwritten): double frame, yellow text, silent, no status line. The box refers
// to the text, which must outlive it.
tui::MessageBox ConfigFileBox(std::string_view text);

// Writes the colours and WorkingPrinter to the configuration file and makes WorkingPrinter
// the ActivePrinter (also when the write fails). With show_message a written file is
// confirmed in a box. Returns whether the file was written.
bool SaveConfiguration(Configuration& config, tui::Console& console, platform::FileStore& files,
                       bool show_message);

// The start-up: colours and ActivePrinter from the configuration file, or, when there is none
// to read, the factory values, the notice, the printer menu on WorkingPrinter and a new file.
void LoadConfiguration(Configuration& config, printer::PrinterSetup& setup,
                       platform::FileStore& files);

}  // namespace config
