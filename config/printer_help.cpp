#include "config/printer_help.h"

#include <array>
#include <string>

#include "config/printer_setup.h"
#include "platform/keys.h"

namespace config {

namespace {

constexpr int kInsideLeft = 8, kInsideTop = 5, kInsideRight = 73, kInsideBottom = 21;
constexpr int kMarkColumn = 70, kMarkRow = 22;

struct Highlight {
  int Column = 0;
  int Length = 0;
};

class PrinterHelpWindow {
 public:
  explicit PrinterHelpWindow(PrinterSetup& setup)
      : console_(setup.console), screen_(setup.console.screen()), colours_(setup.HelpColours) {}

  void Open(std::string_view title) {
    screen_.OpenWindow(
        window_, tui::FrameStyle::kSingle, {kInsideLeft, kInsideTop, kInsideRight, kInsideBottom},
        {colours_.Frame, colours_.Background, colours_.Title, colours_.Background}, title);
  }
  void Close() { screen_.CloseWindow(window_); }

  // A two-page screen clears the inside and marks the page before drawing it.
  void DrawPage(const PrinterHelpPage& page, std::string_view mark) {
    for (auto& line : buffer_) line.clear();
    for (auto& line : highlights_) line.clear();
    int k = page.FirstLine;
    for (std::string_view text : page.Lines) {
      if (k >= 0 && k < kPrinterHelpLines) Fill(k, text);
      ++k;
    }
    if (!mark.empty()) {
      screen_.ClearTextWindow();
      screen_.WriteAt(kMarkColumn, kMarkRow, 15, 0, mark);
    }
    for (k = page.FirstLine; k < page.FirstLine + static_cast<int>(page.Lines.size()); ++k) {
      if (k < 0 || k >= kPrinterHelpLines) continue;
      screen_.WriteAt(kInsideLeft, kInsideTop + k, colours_.Text, colours_.Background, buffer_[k]);
      for (const Highlight& h : highlights_[k])
        screen_.PaintAttr(h.Column, kInsideTop + k, colours_.HighlightFg, colours_.HighlightBg,
                          h.Length);
    }
  }

  // Keys without a character (the function and cursor keys) leave the window open.
  platform::Key NextKey() { return console_.WaitKey(true); }

 private:
  // The line's text without its braces into the page buffer, the braced runs as highlights.
  void Fill(int k, std::string_view text) {
    std::string& line = buffer_[k];
    int start = -1;
    for (char c : text) {
      if (c == '{') {
        start = static_cast<int>(line.size());
      } else if (c == '}' && start >= 0) {
        highlights_[k].push_back({kInsideLeft + start, static_cast<int>(line.size()) - start});
        start = -1;
      } else {
        line.push_back(c);
      }
    }
  }

  tui::Console& console_;
  tui::Screen& screen_;
  const PrinterHelpColours& colours_;
  std::array<std::string, kPrinterHelpLines> buffer_;
  std::array<std::vector<Highlight>, kPrinterHelpLines> highlights_;
  tui::SavedWindow window_;
};

}  // namespace

void ShowPrinterHelp(PrinterSetup& setup, PrinterHelpId id) {
  const PrinterHelpScreen* help = FindPrinterHelp(id);
  if (help == nullptr) return;
  PrinterHelpWindow window(setup);
  window.Open(help->Title);
  if (help->Second.Lines.empty()) {
    window.DrawPage(help->First, {});
    while (window.NextKey().IsExtended()) {
    }
  } else {
    bool first_page = true;
    window.DrawPage(help->First, "PgDn");
    for (;;) {
      const platform::Key key = window.NextKey();
      if (!key.IsExtended()) break;
      if (first_page && key.scan == platform::keys::kPgDn.scan) {
        window.DrawPage(help->Second, "PgUp");
        first_page = false;
      } else if (!first_page && key.scan == platform::keys::kPgUp.scan) {
        window.DrawPage(help->First, "PgDn");
        first_page = true;
      }
    }
  }
  window.Close();
}

}  // namespace config
