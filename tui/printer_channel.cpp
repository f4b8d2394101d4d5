#include "tui/printer_channel.h"

#include "tui/console.h"

namespace tui {

namespace {
constexpr int kSilentAttempts = 4;
constexpr int kErrorFg = 14, kErrorBg = 4;  // yellow on red, whatever the colour scheme
constexpr int kLetterFg = 15;
}  // namespace

bool PrinterChannel::Write(std::string_view bytes) {
  // An empty sequence (a printer set up from its own panel) sends nothing, so it cannot fail.
  if (bytes.empty()) {
    printer_failed_ = false;
    return true;
  }
  std::size_t taken = 0;
  const auto attempt = [&](int wait_ms) {
    // A resize while the printer stalls redraws the screen.
    taken += printer_.WritePart(bytes.substr(taken), wait_ms, [this] { console_.KeyAvailable(); });
    return taken == bytes.size();
  };
  printer_failed_ = !attempt(stall_ms_ / kSilentAttempts);
  for (int tried = 1; printer_failed_ && tried < kSilentAttempts; ++tried) {
    printer_failed_ = !attempt(stall_ms_ / kSilentAttempts);
  }
  while (printer_failed_) {
    if (!AskPrinterRetry(console_)) {
      printer_failed_ = false;
      return false;
    }
    printer_failed_ = !attempt(stall_ms_);
  }
  return true;
}

bool AskPrinterRetry(Console& console) {
  Screen& screen = console.screen();
  SavedWindow window;
  screen.OpenShadowWindow(window, kFrameSingle, 22, 13, 57, 13, kErrorFg, kErrorBg, kErrorFg,
                          kErrorBg, "");
  screen.WriteAt(22, 13, kErrorFg, kErrorBg, "Printer Error...  (R)etry or (A)bort");
  screen.PaintAttr(41, 13, kLetterFg, kErrorBg, 1);
  screen.PaintAttr(52, 13, kLetterFg, kErrorBg, 1);
  char answer = 0;
  while (answer == 0) {
    console.Tone(700, 77);
    const platform::Key key = console.WaitKey(false);
    if (key.ch == 'R' || key.ch == 'r') answer = 'R';
    if (key.ch == 'A' || key.ch == 'a') answer = 'A';
  }
  screen.CloseWindow(window);
  return answer == 'R';
}

}  // namespace tui
