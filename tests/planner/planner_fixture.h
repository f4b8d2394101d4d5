// A fresh planner on the virtual console for every test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "config/colour_scheme.h"
#include "config/config_file.h"
#include "planner/startup.h"
#include "platform/devices.h"
#include "platform/keys.h"
#include "tests/support/memory_file_store.h"
#include "tests/support/recording_printer.h"
#include "tests/support/screen_test.h"
#include "tests/support/virtual_console.h"

namespace plannertest {

namespace keys = platform::keys;
using platform::KeyForChar;

using testsupport::MakeAttr;
using testsupport::ScreenView;

class PlannerTest : public testsupport::ScreenTest {
 protected:
  // The planner starts with a factory configuration file, so that start-up goes straight to
  // the main screen; a test of the first start removes it.
  PlannerTest() {
    files.Put(config::kConfigFileName,
              std::string(config::MakeConfigRecord({}, printer::FactoryPrinter()).View()));
  }

  // Slot n holds n mod 16, so that neighbouring slots of a group differ and a cell painted
  // from the wrong slot shows.
  void UseDistinctColours() {
    for (int n = 1; n <= config::kColourSlots; ++n)
      config::Slot(app.config.Colours, n) = static_cast<std::uint8_t>(n % 16);
  }

  // The screen as the program last presented it (Live() gives it as it stands in memory).
  ScreenView Shown() const { return vc.View(); }

  const config::ColourScheme& c() const { return app.config.Colours; }
  int PromptAttr() const { return MakeAttr(c().BackdropHelpCaption, c().BackdropBackground); }

  // The prompt line's text between the frame characters, without the surrounding blanks.
  std::string PromptText() const {
    std::string row = vc.Text(3, 24, 76);
    const auto first = row.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return row.substr(first, row.find_last_not_of(' ') - first + 1);
  }

  testsupport::RecordingPrinter printer;
  testsupport::MemoryFileStore files;
  planner::App app{console, printer, files};
};

}  // namespace plannertest
