// The printer channel: every write to the printer gets four silent attempts, then the
// Retry/Abort box for as long as the user retries. Each attempt sends only what the printer
// has not yet taken.
#pragma once

#include <string_view>

#include "platform/devices.h"

namespace tui {

class Console;

inline constexpr int kPrinterStallMs = 5000;

class PrinterChannel {
 public:
  // stall_ms: how long a printer that takes no bytes is waited for, by the four silent
  // attempts together and by each retry.
  PrinterChannel(platform::Printer& printer, Console& console, int stall_ms = kPrinterStallMs)
      : printer_(printer), console_(&console), stall_ms_(stall_ms) {}
  // Without a console there is nobody to ask: a write still failing after the silent
  // attempts is given up, as if the user had chosen Abort.
  explicit PrinterChannel(platform::Printer& printer, int stall_ms = kPrinterStallMs)
      : printer_(printer), stall_ms_(stall_ms) {}

  // Sends the bytes unchanged. True once the printer accepted them; false when the user
  // chose Abort in the error box (PrinterFailed is then clear again). no_status goes to the
  // box's key waits: true where the screen under it covers the clock and lock indicators.
  bool Write(std::string_view bytes, bool no_status = false);
  // The last write was not accepted.
  bool PrinterFailed() const { return printer_failed_; }

 private:
  platform::Printer& printer_;
  Console* console_ = nullptr;
  int stall_ms_;
  bool printer_failed_ = false;
};

// The red "Printer Error..." box on row 13: beeps and waits until R or A is typed (either
// case). True for Retry, false for Abort.
bool AskPrinterRetry(Console& console, bool no_status = false);

}  // namespace tui
