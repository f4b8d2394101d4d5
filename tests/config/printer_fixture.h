// The printer set-up on the test console, with a printer that records every byte.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "config/printer_definition.h"
#include "config/printer_setup.h"
#include "platform/keys.h"
#include "tests/support/recording_printer.h"
#include "tests/support/screen_test.h"
#include "tui/printer_channel.h"

namespace configtest {

namespace keys = platform::keys;
using testsupport::MakeAttr;

// A byte string from its decimal values.
inline std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (int v : values) bytes += static_cast<char>(v);
  return bytes;
}

class PrinterSetupTest : public testsupport::ScreenTest {
 protected:
  void SetUp() override { config::StartPrinterSetup(setup); }
  // A monochrome display from the start, as the set-up's start-up sees it.
  void UseMonochromeSetup() {
    UseMonochrome();
    config::StartPrinterSetup(setup);
  }
  // Whether the screen shows text anywhere (for texts whose place another check pins down).
  bool Shows(const std::string& text) const { return vc.Dump().find(text) != std::string::npos; }

  testsupport::RecordingPrinter device;
  tui::PrinterChannel channel{device, console};
  config::PrinterSetup setup{console, channel};
  config::PrinterDefinition printer = config::FactoryPrinter();
};

}  // namespace configtest
