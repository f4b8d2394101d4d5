#include "tui/printer_channel.h"

#include "tui/console.h"
#include "tui/message_box.h"

namespace tui {

namespace {
constexpr int kSilentAttempts = 4;
constexpr int kErrorFg = 14, kErrorBg = 4;  // yellow on red, whatever the colour scheme
constexpr int kLetterFg = 15;
}  // namespace

bool PrinterChannel::Write(std::string_view bytes, bool no_status) {
  // An empty sequence (a printer set up from its own panel) sends nothing, so it cannot fail.
  if (bytes.empty()) {
    printer_failed_ = false;
    return true;
  }
  std::size_t taken = 0;
  const auto attempt = [&](int wait_ms) {
    // A resize while the printer stalls redraws the screen.
    taken += printer_.WritePart(bytes.substr(taken), wait_ms, [this] {
      if (console_ != nullptr) console_->KeyAvailable();
    });
    return taken == bytes.size();
  };
  printer_failed_ = !attempt(stall_ms_ / kSilentAttempts);
  for (int tried = 1; printer_failed_ && tried < kSilentAttempts; ++tried) {
    printer_failed_ = !attempt(stall_ms_ / kSilentAttempts);
  }
  while (printer_failed_) {
    if (console_ == nullptr || !AskPrinterRetry(*console_, no_status)) {
      printer_failed_ = false;
      return false;
    }
    printer_failed_ = !attempt(stall_ms_);
  }
  return true;
}

bool AskPrinterRetry(Console& console, bool no_status) {
  MessageBox box;
  box.Text = "Printer Error...  (R)etry or (A)bort";
  box.Row = 13;
  box.Frame = {kErrorFg, kErrorBg, kErrorFg, kErrorBg};
  box.TextFg = kErrorFg;
  box.TextBg = kErrorBg;
  box.Highlights = {19, 30};  // R and A
  box.Answers = {{18, 7, platform::KeyForChar('R')}, {29, 7, platform::KeyForChar('A')}};
  box.HighlightFg = kLetterFg;
  box.Sound = BoxSound::kToneBeforeKey;
  box.HideCursor = false;
  box.NoStatus = no_status;
  box.Closes = [](const platform::Key& key) {
    return IsLetterKey(key, 'R') || IsLetterKey(key, 'A');
  };
  return IsLetterKey(ShowMessageBox(console, box), 'R');
}

}  // namespace tui
