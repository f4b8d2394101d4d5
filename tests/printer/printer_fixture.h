// The printer set-up on the test console, with a printer that records every byte.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "platform/keys.h"
#include "printer/printer_definition.h"
#include "printer/printer_setup.h"
#include "tests/support/recording_printer.h"
#include "tests/support/screen_test.h"
#include "tui/printer_channel.h"

namespace printertest {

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
  void SetUp() override { printer::StartPrinterSetup(setup); }
  // A monochrome display from the start, as the set-up's start-up sees it.
  void UseMonochromeSetup() {
    UseMonochrome();
    printer::StartPrinterSetup(setup);
  }
  // Whether the screen shows text anywhere (for texts whose place another check pins down).
  bool Shows(const std::string& text) const { return vc.Dump().find(text) != std::string::npos; }

  testsupport::RecordingPrinter device;
  tui::PrinterChannel channel{device, console};
  printer::PrinterSetup setup{console, channel};
  printer::PrinterDefinition printer = printer::FactoryPrinter();
};

}  // namespace printertest
