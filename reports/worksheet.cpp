// The blank data-entry worksheet: one printed page to fill in by hand.
#include "reports/worksheet.h"

#include <string_view>

#include "base/numbers.h"
#include "platform/keys.h"
#include "tui/console.h"

namespace reports {

namespace {

// The page runs to 60 whole lines before its form feed: these 21, then 30 creditor lines, 4 phone
// headings and 5 phone lines. Adding a line to one part lengthens the page by the same amount.
constexpr std::string_view kHeadLines[] = {
    "",
    "",
    "",
    "                                                       Date _______________",
    "",
    "     Prepared for  _____________________________________",
    "          Address  _____________________________________",
    "             City  _____________________________________",
    "            State  __________________________",
    "              Zip  _____________",
    "            Phone  (_____) _____ - ________",
    "",
    "",
    "Jan  Feb  Mar  Apr  May  Jun       Plan 1 (Immediate)      Pledge",
    "Jul  Aug  Sep  Oct  Nov  Dec       Plan 2 (Deffered)        Money  ________",
    "",
    "",
    "                                   Annual                        Minimum",
    "                                   Interest    Starting          Monthly",
    "     Creditor Name                 Rate        Balance           Payment",
    "",
};
constexpr int kCreditorLines = 30;
// PrintWorksheet puts the row number in front of this text, so the blanks here line up with the
// headings only together with that three-wide number.
constexpr std::string_view kCreditorLine =
    "  _________________________     _______     _____________     __________";
constexpr std::string_view kPhoneHeadLines[] = {
    "",
    "",
    "     Payoff Phone Numbers          Payoff Account Numbers",
    "",
};
constexpr int kPhoneLines = 5;
constexpr std::string_view kPhoneLine =
    "___  (_____) _____ - ________      ________________________________________";

constexpr int kBoxFg = 14, kBoxBg = 4, kTextFg = 15;  // fixed: yellow and white on red

}  // namespace

// The prompt is gone from the screen before the answer is returned, so whatever is shown next does
// not draw over it. A key other than Esc counts as "ready".
bool AskPaperReady(tui::Console& console) {
  tui::Screen& screen = console.screen();
  tui::SavedWindow window;
  screen.OpenShadowWindow(window, tui::FrameStyle::kSingle, {21, 13, 60, 14},
                          {kBoxFg, kBoxBg, kBoxFg, kBoxBg}, "");
  screen.WriteCentered(13, kTextFg, kBoxBg, "Set paper to top of form & press any key");
  screen.WriteCentered(14, kTextFg, kBoxBg, "to continue...  or <Esc> to abandon ");
  // A box: only its own "<Esc>" takes a click.
  tui::ClickMap clicks;
  clicks.WithoutCaptions().AddCaptions(screen.buffer(), 14, 21, 60);
  const platform::Key key = console.WaitKey(true, clicks);
  screen.CloseWindow(window);
  return key.ch != platform::keys::kEsc.ch;
}

void PrintWorksheet(tui::Console& console, ReportSink& sink,
                    const printer::PrinterDefinition& printer) {
  // Esc raises the same flag that stops a print run, so the checks below cover both cases. The
  // assignment also clears a stop left over from an earlier run when the user goes ahead.
  sink.SinkStopped = !AskPaperReady(console);
  SendPrinterSequence(sink, printer.NormalSequence);
  // The flag is tested again for each line, so a stop in the middle of the page silences the rest
  // while the loops simply run out.
  const auto send = [&sink](std::string_view line) {
    if (!sink.SinkStopped) SendLine(sink, Destination::kToPrinter, line, LineMode::kWholeLine);
  };
  for (std::string_view line : kHeadLines) send(line);
  for (int n = 1; n <= kCreditorLines; ++n) {
    send(base::FormatFixed(n, 3, 0) + std::string(kCreditorLine));
  }
  for (std::string_view line : kPhoneHeadLines) send(line);
  for (int n = 1; n <= kPhoneLines; ++n) send(kPhoneLine);
  // The form feed goes out as raw text, not as a line of its own, and an abandoned page does not
  // get one.
  if (!sink.SinkStopped) SendLine(sink, Destination::kToPrinter, "\f", LineMode::kRawText);
}

}  // namespace reports
