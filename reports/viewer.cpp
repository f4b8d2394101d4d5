/*
 * Shows reports on the screen and prints them from there on request. ShowReports has the chosen
 * reports written into the sink's line list, then RunViewer moves a page over that list by key or
 * wheel until Esc or Alt-P. Top and Bottom of the viewer state point into the list, so it must not
 * be cleared while the viewer runs. Printing does not use the list: after Alt-P the reports are
 * generated again, straight to the printer.
 */
#include "reports/viewer.h"

#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "reports/reports.h"
#include "tui/help.h"
#include "tui/prompt_line.h"

namespace reports {

namespace {

constexpr int kFirstRow = 4;  // the page lines take rows 4..22, columns 4..77
constexpr int kFirstColumn = 4;
// This is also the distance from Top to Bottom on a full page: 18 for the 19 rows 4..22.
constexpr int kPageStep = kViewerRows - 1;  // one line of the previous page stays visible
constexpr int kTabStep = 10;
constexpr int kBoxFg = 14, kBoxBg = 4, kTextFg = 15;  // the fixed red boxes

// The box shown while a report is sent to the printer, by the place of the report in
// kReportPrinters.
struct SendingBox {
  // The text starts in column 12, and right is the column of its last character: 56 characters end
  // at 67, the 57 of the priority text at 68. A changed text needs a new right.
  const char* text;
  int right;  // the box's right inner column
};

constexpr SendingBox kSendingBoxes[] = {
    {"Sending Payment Report to the printer  Please standby...", 67},
    {"Sending Balance Report to the printer  Please standby...", 67},
    {"Sending Priority Report to the printer  Please standby...", 68},
};
// PrintWithSendingBox uses one index for both tables, so a report without a box would read past
// the end of this one.
static_assert(std::size(kSendingBoxes) == std::size(kReportPrinters));

void RunReport(ReportContext& context, std::size_t report, Destination destination) {
  const ReportInputs inputs{context.plan, context.schedule, context.printer,
                            context.console.clock().Today()};
  kReportPrinters[report](inputs, context.sink, destination);
}

// The viewer's key hints on the prompt line.
void ShowViewerPrompt(ReportContext& context) {
  const config::ColourScheme& c = context.colours;
  tui::ShowPrompt(context.console.screen(), c.BackdropHelpCaption, c.BackdropBackground,
                  "<F1> Help    \x18 \x19 \x1a \x1b  <Pgup>  <Pgdn>  <Home>  <End>  "
                  "<Alt><P> To Print");
}

void ShowNotEnoughMemory(ReportContext& context) {
  tui::Screen& screen = context.console.screen();
  const int fg = context.colours.ReportData;
  tui::SavedWindow window;
  screen.OpenShadowWindow(window, tui::FrameStyle::kSingle, {11, 12, 69, 15},
                          {kTextFg, kBoxBg, kTextFg, kBoxBg}, "");
  screen.WriteAt(11, 12, fg, kBoxBg, "There was not enough memory available for all the report(s)");
  screen.WriteAt(11, 13, fg, kBoxBg, "  Press any key to view the information that is available  ");
  screen.WriteAt(11, 15, fg, kBoxBg, "Note:  This will not effect the printing of the report(s)  ");
  // The prompt line beneath is the viewer's: its captions are no answer to the box.
  context.console.WaitKey(false, tui::ClickMap{}.WithoutCaptions());
  screen.CloseWindow(window);
}

void PrintWithSendingBox(ReportContext& context, std::size_t report) {
  tui::Screen& screen = context.console.screen();
  const SendingBox& box = kSendingBoxes[report];
  tui::SavedWindow window;
  screen.OpenShadowWindow(window, tui::FrameStyle::kSingle, {12, 7, box.right, 7},
                          {kBoxFg, kBoxBg, kBoxFg, kBoxBg}, "");
  screen.WriteAt(12, 7, kTextFg, kBoxBg, box.text);
  // RunReport returns only when the report has been generated, so the box has to be presented
  // before it.
  screen.Present();
  RunReport(context, report, Destination::kToPrinter);
  screen.CloseWindow(window);
}

void DrawPage(ReportContext& context, const ViewerState& state) {
  tui::Screen& screen = context.console.screen();
  const int fg = context.colours.ReportData, bg = context.colours.BackdropBackground;
  int row = kFirstRow;
  // On an empty list Top is null and nothing is drawn. Rows below a short list are not written
  // here; they stay as ClearTextWindow left them in RunViewer.
  for (const ScreenLine* line = state.Top; line != nullptr; line = line->Next, ++row) {
    // The length test keeps substr from throwing when the offset lies beyond a short line. The
    // padding that follows overwrites what the previous page had in the same row.
    std::string shown =
        line->Text.size() > static_cast<std::size_t>(state.Offset)
            ? line->Text.substr(static_cast<std::size_t>(state.Offset), kViewerColumns)
            : std::string();
    shown.resize(kViewerColumns, ' ');
    screen.WriteAt(kFirstColumn, row, fg, bg, shown);
    if (line == state.Bottom) break;
  }
}

// Applies one key; false when the key beeps instead of moving.
bool ApplyKey(ViewerState& state, platform::Key key, bool empty) {
  namespace k = platform::keys;
  int& offset = state.Offset;
  if (key.ch == 9) {  // Tab
    if (empty || offset == kMaxOffset) return false;
    // The last step is shortened to land on the limit: from kMaxOffset - 4 a Tab moves 4 columns,
    // not 10.
    offset = offset >= kMaxOffset - kTabStep ? kMaxOffset : offset + kTabStep;
    return true;
  }
  if (!key.IsExtended()) return true;  // any other key: the page is drawn again
  if (key == k::kLeft || key == k::kHome || key == k::kShiftTab) {
    if (empty || offset == 0) return false;
    if (key == k::kLeft) offset -= 1;
    if (key == k::kHome) offset = 0;
    // Stops at column 0 in the same way: 25 becomes 15, and 7 becomes 0.
    if (key == k::kShiftTab) offset = offset <= kTabStep ? 0 : offset - kTabStep;
    return true;
  }
  if (key == k::kRight || key == k::kEnd) {
    if (empty || offset == kMaxOffset) return false;
    offset = key == k::kRight ? offset + 1 : kMaxOffset;
    return true;
  }
  if (key == k::kDown || key == k::kPgDn) {
    // The test for empty must come first, since Bottom is null when there are no lines.
    if (empty || state.Bottom->Next == nullptr) return false;
    const int steps = key == k::kDown ? 1 : kPageStep;
    // Top and Bottom move in step, so the page keeps its height, and Bottom reaching the last line
    // ends the move. With 5 lines left below, PgDn moves 5. Top is never after Bottom, so its Next
    // exists whenever Bottom's does.
    for (int i = 0; i < steps && state.Bottom->Next != nullptr; ++i) {
      state.Top = state.Top->Next;
      state.Bottom = state.Bottom->Next;
    }
    return true;
  }
  if (key == k::kUp || key == k::kPgUp) {
    if (empty || state.Top->Previous == nullptr) return false;
    const int steps = key == k::kUp ? 1 : kPageStep;
    // Here Top sets the limit; Bottom is never before it and so always has a Previous to follow.
    for (int i = 0; i < steps && state.Top->Previous != nullptr; ++i) {
      state.Top = state.Top->Previous;
      state.Bottom = state.Bottom->Previous;
    }
    return true;
  }
  return true;
}

// A wheel turn scrolls three lines, or as many as there are: at the end it does nothing
// rather than beep like the arrow keys.
constexpr int kWheelLines = 3;

// Counts the lines still hidden below and above the page, up to three each way, and turns them
// into that many arrow keys. With two lines left below, a turn down sends two kDown; a third would
// make ApplyKey refuse and beep. The counts hold only for the current page, so RunViewer builds a
// new map for each wait.
tui::ClickMap ViewerClicks(const ViewerState& state, bool empty) {
  int down = 0, up = 0;
  if (!empty) {
    for (const ScreenLine* line = state.Bottom; down < kWheelLines && line->Next != nullptr;
         line = line->Next) {
      ++down;
    }
    for (const ScreenLine* line = state.Top; up < kWheelLines && line->Previous != nullptr;
         line = line->Previous) {
      ++up;
    }
  }
  tui::ClickMap clicks;
  clicks.OnWheel(std::vector<platform::Key>(static_cast<std::size_t>(up), platform::keys::kUp),
                 std::vector<platform::Key>(static_cast<std::size_t>(down), platform::keys::kDown));
  return clicks;
}

}  // namespace

ViewerState RunViewer(ReportContext& context) {
  tui::Console& console = context.console;
  ViewerState state;
  state.Top = state.Bottom = context.sink.Lines.First();
  // Bottom stops at the last line when the list is shorter than a page: with 5 lines it is the
  // fifth.
  for (int i = 0; i < kPageStep && state.Bottom != nullptr && state.Bottom->Next != nullptr; ++i) {
    state.Bottom = state.Bottom->Next;
  }
  const bool empty = state.Top == nullptr;
  console.screen().ClearTextWindow();

  bool redraw = true;
  for (;;) {
    if (redraw) {
      DrawPage(context, state);
    } else {
      console.Tone(600, 50);
    }
    // Only a key that ApplyKey refuses leads to the tone in place of a redraw. Setting this before
    // the wait makes the page come back after help, which skips ApplyKey.
    redraw = true;
    const platform::Key key = console.WaitKey(false, ViewerClicks(state, empty));
    if (key.ch == platform::keys::kEsc.ch) break;
    if (key == platform::keys::kAltP) {
      state.PrintRequested = true;
      break;
    }
    if (key == platform::keys::kF1) {
      tui::ShowHelp(console, context.help);
      continue;
    }
    redraw = ApplyKey(state, key, empty);
  }
  return state;
}

void ShowReports(ReportContext& context, ReportKind kind) {
  const ReportRange reports = ReportsOf(kind);
  if (reports.first == reports.end) return;
  tui::Screen& screen = context.console.screen();
  const config::ColourScheme& c = context.colours;
  ReportSink& sink = context.sink;

  screen.CursorHidden();
  ClearScreenLines(sink);
  tui::SavedWindow window;
  screen.OpenWindow(window, tui::FrameStyle::kBlank, {5, 5, 76, 21},
                    {c.ReportData, c.BackdropBackground, c.ReportData, c.BackdropBackground}, "");
  screen.WriteCentered(13, c.ReportData, c.BackdropBackground,
                       "Formatting Report for Screen Viewing");
  screen.WriteCentered(14, c.ReportData, c.BackdropBackground, "Please Stand By...");
  ShowViewerPrompt(context);
  screen.Present();

  sink.SinkStopped = false;
  // The flag needs no test here: the generators produce nothing while it is set, so the remaining
  // calls add no lines.
  for (std::size_t i = reports.first; i < reports.end; ++i) {
    RunReport(context, i, Destination::kToScreen);
  }
  if (sink.SinkStopped) ShowNotEnoughMemory(context);

  const ViewerState state = RunViewer(context);
  // Top and Bottom in state dangle from here on; only PrintRequested is read afterwards.
  ClearScreenLines(sink);

  if (state.PrintRequested) {
    // The flag may still be set from a screen run that ran out of lines, and would then keep the
    // loop below from printing anything.
    sink.SinkStopped = false;
    for (std::size_t i = reports.first; i < reports.end && !sink.SinkStopped; ++i) {
      PrintWithSendingBox(context, i);
    }
  }
  screen.CloseWindow(window);
}

}  // namespace reports
