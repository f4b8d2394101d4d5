// The printer channel: every write to the printer gets four silent attempts, then the
// Retry/Abort box for as long as the user retries.
#pragma once

#include <string_view>

#include "platform/devices.h"

namespace tui {

class Console;

class PrinterChannel {
 public:
  PrinterChannel(platform::Printer& printer, Console& console)
      : printer_(printer), console_(&console) {}
  // Without a console there is nobody to ask: a write still failing after the silent
  // attempts is given up, as if the user had chosen Abort.
  explicit PrinterChannel(platform::Printer& printer) : printer_(printer) {}

  // Sends the bytes unchanged. True once the printer accepted them; false when the user
  // chose Abort in the error box (PrinterFailed is then clear again).
  bool Write(std::string_view bytes);
  // The last write was not accepted.
  bool PrinterFailed() const { return printer_failed_; }

 private:
  platform::Printer& printer_;
  Console* console_ = nullptr;
  bool printer_failed_ = false;
};

// The red "Printer Error..." box on row 13: beeps and waits until R or A is typed (either
// case). True for Retry, false for Abort.
bool AskPrinterRetry(Console& console);

}  // namespace tui
