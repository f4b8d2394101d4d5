#include "tui/help.h"

#include <array>
#include <string>
#include <string_view>

#include "platform/keys.h"
#include "tui/console.h"
#include "tui/screen.h"

namespace tui {

namespace {

// The help window: inside columns 8..73 and rows 5..21, frame 5..76 x 4..22.
constexpr int kInsideLeft = 8;
constexpr int kInsideTop = 5;
constexpr int kInsideRight = 73;
constexpr int kInsideBottom = 21;
constexpr int kMarkColumn = 70;
constexpr int kMarkRow = 22;

// The mouse in a help window: the wheel turns a two-page screen's pages, and so does a
// click on its page mark. The prompt line belongs to the screen beneath, so its captions
// take no clicks.
ClickMap HelpWindowClicks(bool two_pages, bool on_first_page) {
  ClickMap clicks;
  clicks.WithoutCaptions();
  if (two_pages) {
    clicks.OnWheel({platform::keys::kPgUp}, {platform::keys::kPgDn});
    clicks.Add({kMarkColumn, kMarkRow, kMarkColumn + 3, kMarkRow},
               {on_first_page ? platform::keys::kPgDn : platform::keys::kPgUp});
  }
  return clicks;
}

// One open help screen: the page buffer and the window it is drawn in.
class HelpViewer {
 public:
  HelpViewer(Console& console, const HelpColours& colours, const HelpLayout& layout)
      : console_(console), screen_(console.screen()), colours_(colours), layout_(layout) {}

  void ClearHelpPage() {
    for (auto& line : page_) line.clear();
  }

  void OpenHelpWindow(std::string_view title) {
    screen_.OpenWindow(
        window_, FrameStyle::kSingle, {kInsideLeft, kInsideTop, kInsideRight, kInsideBottom},
        {colours_.Border, colours_.Background, colours_.Title, colours_.Background}, title);
  }

  void CloseHelpWindow() { screen_.CloseWindow(window_); }

  void ShowPageMark(std::string_view mark) {
    const HelpMarkColours colours =
        layout_.MarkColours.value_or(HelpMarkColours{colours_.Title, colours_.Background});
    screen_.WriteAt(kMarkColumn, kMarkRow, colours.Foreground, colours.Background, mark);
  }

  // Draws a page; a field screen first clears the inside and shows its page mark.
  void DrawPage(const HelpPageText& text, std::string_view mark) {
    ClearHelpPage();
    for (const auto& line : text.Lines)
      if (line.Line >= 0 && line.Line < kHelpPageLines) page_[line.Line] = line.Text;
    if (!mark.empty()) {
      // The inside in the attribute the window opened with: HelpBorder on
      // HelpBackground, or the fixed monochrome frame colours.
      screen_.ClearTextWindow();
      ShowPageMark(mark);
    }
    for (int k = text.FirstLine; k <= text.LastLine && k < kHelpPageLines; ++k) {
      if (k < 0) continue;
      screen_.WriteAt(kHelpFirstColumn, kHelpFirstRow + k, colours_.Foreground, colours_.Background,
                      page_[k]);
      for (const auto& h : text.Highlights)
        if (h.Line == k && h.Length > 0)
          screen_.PaintAttr(h.Column, kHelpFirstRow + k, colours_.HighlightFg, colours_.HighlightBg,
                            h.Length);
    }
  }

  // Any key with a character closes; extended keys (F1 among them) are ignored.
  void WaitForClose() {
    const ClickMap clicks = HelpWindowClicks(false, true);
    while (console_.WaitKey(layout_.NoStatus, clicks).IsExtended()) {
    }
  }

  void ShowOnePage(const HelpScreen& help) {
    ClearHelpPage();
    OpenHelpWindow(help.Title);
    DrawPage(help.Page, {});
    WaitForClose();
    CloseHelpWindow();
  }

  void ShowTwoPages(const HelpScreen& help) {
    const HelpPageText& second = *help.Second;
    OpenHelpWindow(help.Title);
    bool on_first_page = true;
    DrawPage(help.Page, "PgDn");
    for (;;) {
      const platform::Key key =
          console_.WaitKey(layout_.NoStatus, HelpWindowClicks(true, on_first_page));
      if (!key.IsExtended()) break;
      if (key.scan == platform::keys::kPgUp.scan && !on_first_page) {
        DrawPage(help.Page, "PgDn");
        on_first_page = true;
      } else if (key.scan == platform::keys::kPgDn.scan && on_first_page) {
        DrawPage(second, "PgUp");
        on_first_page = false;
      }
    }
    CloseHelpWindow();
  }

 private:
  Console& console_;
  Screen& screen_;
  const HelpColours& colours_;
  const HelpLayout& layout_;
  std::array<std::string, kHelpPageLines> page_;
  SavedWindow window_;
};

}  // namespace

void ShowHelp(Console& console, const HelpScreen* help) {
  ShowHelp(console, help, console.help_colours());
}

void ShowHelp(Console& console, const HelpScreen* help, const HelpColours& colours,
              const HelpLayout& layout) {
  if (help == nullptr) return;
  HelpViewer viewer(console, colours, layout);
  if (help->Second == nullptr)
    viewer.ShowOnePage(*help);
  else
    viewer.ShowTwoPages(*help);
}

}  // namespace tui
