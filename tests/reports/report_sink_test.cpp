#include "reports/report_sink.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/lpt_printer.h"
#include "tests/reports/report_fixture.h"
#include "tests/support/temp_directory.h"

namespace reportstest {
namespace {

using reports::ClearScreenLines;
using reports::SendLine;
using reports::SendPrinterSequence;
using reports::Destination::kToPrinter;
using reports::Destination::kToScreen;
using reports::LineMode::kRawText;
using reports::LineMode::kWholeLine;
using testsupport::VirtualConsole;

using SinkTest = ReportTest;

// Sounded once when the box opens and once for a key the box does not accept, so the number of
// tones tells how often either happened.
const VirtualConsole::Sound kErrorBeep{700, 77};

// Both modes give one list entry for the screen; the mode matters only on the way to the printer.
TEST_F(SinkTest, ScreenLinesAreLinkedInOrderWhateverTheMode) {
  SendLine(sink, kToScreen, "first", kWholeLine);
  SendLine(sink, kToScreen, "second", kRawText);
  SendLine(sink, kToScreen, std::string(140, 'x'), kWholeLine);
  // A destination that is neither screen nor printer is ignored: the count stays at 3 and the
  // printer sees no attempt.
  SendLine(sink, static_cast<reports::Destination>(2), "nowhere", kWholeLine);
  ASSERT_EQ(sink.Lines.Count(), 3u);

  const reports::ScreenLine* first = sink.Lines.First();
  const reports::ScreenLine* last = sink.Lines.Last();
  EXPECT_EQ(first->Previous, nullptr);
  EXPECT_EQ(last->Next, nullptr);
  EXPECT_EQ(first->Text, "first");
  EXPECT_EQ(first->Next->Text, "second");
  EXPECT_EQ(first->Next->Next, last);
  EXPECT_EQ(last->Previous->Previous, first);
  // Lines are cut at 132 characters, so 8 of the 140 are lost.
  EXPECT_EQ(last->Text, std::string(132, 'x'));
  EXPECT_EQ(printer.attempts(), 0);

  ClearScreenLines(sink);
  EXPECT_EQ(sink.Lines.First(), nullptr);
  EXPECT_EQ(sink.Lines.Last(), nullptr);
  EXPECT_EQ(sink.Lines.Count(), 0u);
}

// The sink is built with room for two lines. The third is refused and sets SinkStopped, while the
// two stored lines stay as they were.
TEST_F(SinkTest, LineAtTheCapIsDroppedAndStopsTheSink) {
  reports::ReportSink small{channel, 2};
  SendLine(small, kToScreen, "one", kWholeLine);
  SendLine(small, kToScreen, "two", kWholeLine);
  EXPECT_FALSE(small.SinkStopped);
  SendLine(small, kToScreen, "three", kWholeLine);
  EXPECT_TRUE(small.SinkStopped);
  ASSERT_EQ(small.Lines.Count(), 2u);
  EXPECT_EQ(small.Lines.Last()->Text, "two");

  // Room again: the next stored line clears the flag.
  ClearScreenLines(small);
  SendLine(small, kToScreen, "again", kWholeLine);
  EXPECT_FALSE(small.SinkStopped);
}

// A whole line gets CR LF after it, even when empty, and raw text goes out as it is. The cut at
// 132 comes before the line end is added, so 133 characters become 132 plus CR LF. A printer
// sequence is cut at the same length and gets no line end.
TEST_F(SinkTest, PrinterGetsLinesWithCrLfAndRawTextAlone) {
  SendLine(sink, kToPrinter, "line", kWholeLine);
  SendLine(sink, kToPrinter, "\f", kRawText);
  SendLine(sink, kToPrinter, "", kWholeLine);
  SendLine(sink, kToPrinter, std::string(133, 'y'), kWholeLine);
  SendPrinterSequence(sink, std::string(136, '\x1b'));
  EXPECT_EQ(printer.received(),
            "line\r\n\f\r\n" + std::string(132, 'y') + "\r\n" + std::string(132, '\x1b'));
  EXPECT_TRUE(sink.Lines.Empty());
}

// With the printer offline an attempt would fail and end in the box, so an empty sequence has to
// return before it reaches the channel.
TEST_F(SinkTest, EmptySequenceSendsNothingEvenToAnAbsentPrinter) {
  printer.SetOffline(true);
  SendPrinterSequence(sink, "");  // an empty script: a box would throw
  EXPECT_EQ(printer.attempts(), 0);
  EXPECT_FALSE(sink.SinkStopped);
}

// Attempts one to three fail and the fourth succeeds. That is the last silent one, so there is
// neither box nor tone.
TEST_F(SinkTest, ThreeSilentRetriesBeforeAnyBox) {
  printer.FailNext(3);
  SendLine(sink, kToPrinter, "text", kWholeLine);  // an empty script: a box would throw
  EXPECT_EQ(printer.attempts(), 4);
  EXPECT_EQ(printer.received(), "text\r\n");
  EXPECT_FALSE(channel.PrinterFailed());
  EXPECT_TRUE(vc.Tones().empty());
}

// Runs the box through an unknown key, a failing retry and an abort. The first four attempts are
// silent, r adds a fifth, and A makes SendLine return with SinkStopped set.
TEST_F(SinkTest, OfflinePrinterShowsTheBoxUntilAbort) {
  printer.SetOffline(true);
  const std::string before = vc.Row(13);
  vc.Then([&] {
      EXPECT_EQ(printer.attempts(), 4);
      EXPECT_EQ(vc.Text(22, 13, 36), "Printer Error...  (R)etry or (A)bort");
      // Attributes are foreground plus 16 times background. Columns 41 and 52 hold the R and the
      // A, which are brighter than the text around them.
      EXPECT_EQ(vc.Attr(22, 13), 14 + 16 * 4);
      EXPECT_EQ(vc.Attr(41, 13), 15 + 16 * 4);
      EXPECT_EQ(vc.Attr(52, 13), 15 + 16 * 4);
      EXPECT_EQ(vc.Attr(42, 13), 14 + 16 * 4);
      EXPECT_EQ(vc.Tones(), std::vector{kErrorBeep});
    })
      .Type("x")
      .Then([&] {
        EXPECT_EQ(printer.attempts(), 4);  // X only beeps again
        EXPECT_EQ(vc.Tones().size(), 2u);
      })
      .Type("r")
      .Then([&] {
        EXPECT_EQ(printer.attempts(), 5);  // one more attempt, then the box again
        EXPECT_EQ(vc.Text(22, 13, 16), "Printer Error...");
      })
      .Type("A");
  SendLine(sink, kToPrinter, "text", kWholeLine);
  EXPECT_TRUE(vc.ScriptDone());
  EXPECT_TRUE(sink.SinkStopped);
  EXPECT_FALSE(channel.PrinterFailed());
  console.screen().Present();
  EXPECT_EQ(vc.Row(13), before);  // the box is closed

  // Nothing more reaches the printer until a run clears the flag.
  printer.SetOffline(false);
  // Both calls return without touching the printer while SinkStopped is set, so the count stays at
  // 5 although the printer is online again.
  SendPrinterSequence(sink, "\x1b@");
  SendLine(sink, kToPrinter, "more", kWholeLine);
  EXPECT_EQ(printer.attempts(), 5);
  sink.SinkStopped = false;
  SendLine(sink, kToPrinter, "more", kWholeLine);
  EXPECT_EQ(printer.received(), "more\r\n");
}

// What the printer took before it failed is not sent again, however the attempts go.
TEST_F(SinkTest, EachAttemptSendsOnlyWhatThePrinterHasNotTaken) {
  // The first attempt takes "tex" and fails; the second sends only "t" and the line end.
  printer.TakePartOnce(3);
  SendLine(sink, kToPrinter, "text", kWholeLine);
  EXPECT_EQ(printer.received(), "text\r\n");
  EXPECT_EQ(printer.attempts(), 2);

  printer.ClearReceived();
  printer.TakePartOnce(2);
  // One partial and three failed attempts use up the four silent ones, so the box comes. The retry
  // then continues after the two bytes already taken.
  printer.FailNext(3);
  vc.Type("r");
  SendLine(sink, kToPrinter, "after a retry", kWholeLine);
  EXPECT_TRUE(vc.ScriptDone());
  EXPECT_EQ(printer.received(), "after a retry\r\n");
}

// The four silent attempts share one stall period, so that the box comes after it; a retry
// the user asks for has a stall period of its own.
TEST_F(SinkTest, TheSilentAttemptsTogetherWaitOneStallPeriod) {
  printer.SetOffline(true);
  vc.Type("ra");
  SendLine(sink, kToPrinter, "text", kWholeLine);
  const int quarter = tui::kPrinterStallMs / 4;
  EXPECT_EQ(printer.waits(),
            (std::vector{quarter, quarter, quarter, quarter, tui::kPrinterStallMs}));
}

// A resize while the printer stalls reaches the screen before the box, not after it.
TEST_F(SinkTest, TheScreenFollowsWhileThePrinterStalls) {
  printer.SetOffline(true);
  // The queued check runs inside the first wait, when no attempt has been counted and no box
  // drawn. The "a" is left for the box that follows.
  printer.InterruptEachWait();
  vc.Then([&] {
      EXPECT_EQ(printer.attempts(), 0) << "the screen caught up during the first wait";
      EXPECT_NE(vc.Text(22, 13, 16), "Printer Error...");
    }).Type("a");
  SendLine(sink, kToPrinter, "text", kWholeLine);
  EXPECT_TRUE(vc.ScriptDone());
}

TEST_F(SinkTest, RetrySendsTheWholeTextOnceAccepted) {
  // Four failures exhaust the silent attempts. F1 only beeps, and R makes the fifth attempt, which
  // succeeds; the box takes letters in either case.
  printer.FailNext(4);
  vc.Press(platform::keys::kF1).Type("R");
  SendLine(sink, kToPrinter, "text", kRawText);
  EXPECT_EQ(printer.attempts(), 5);
  EXPECT_EQ(printer.received(), "text");
  EXPECT_FALSE(sink.SinkStopped);
  EXPECT_EQ(vc.Tones(), (std::vector{kErrorBeep, kErrorBeep}));
}

// The sink on the real printer device, LPT1 a link to /dev/full (every write fails).
class PrinterDeviceSinkTest : public ReportTest, protected testsupport::TempDirectory {
 protected:
  std::string Content() const { return Read("LPT1"); }

  std::filesystem::path lpt = dir / "LPT1";
};

TEST_F(PrinterDeviceSinkTest, FullDeviceGoesThroughTheBoxAndRetryReopens) {
  std::filesystem::create_symlink("/dev/full", lpt);
  platform::LptPrinter device(lpt.string());
  tui::PrinterChannel lpt_channel(device, console);
  reports::ReportSink lpt_sink(lpt_channel);

  // First a retry that fails again, then the user fixes the printer and retries.
  vc.Then([&] { EXPECT_EQ(vc.Text(22, 13, 16), "Printer Error..."); })
      .Type("r")
      .Then([&] {
        EXPECT_EQ(vc.Text(22, 13, 16), "Printer Error...");
        // With the link gone, the next retry creates an ordinary file at the same path. This works
        // only if the device opens the path again; a handle kept from the first attempt would
        // still write to /dev/full.
        std::filesystem::remove(lpt);
      })
      .Type("r");
  reports::SendLine(lpt_sink, reports::Destination::kToPrinter, "line",
                    reports::LineMode::kWholeLine);
  EXPECT_TRUE(vc.ScriptDone());
  EXPECT_FALSE(lpt_sink.SinkStopped);
  EXPECT_EQ(Content(), "line\r\n");
  // One tone for each of the two times the box opened.
  EXPECT_EQ(vc.Tones().size(), 2u);

  // Full again: Abort stops the report.
  std::filesystem::remove(lpt);
  std::filesystem::create_symlink("/dev/full", lpt);
  platform::LptPrinter full(lpt.string());
  tui::PrinterChannel full_channel(full, console);
  reports::ReportSink full_sink(full_channel);
  // One key is enough for two lines: the abort stops the sink, so "next" opens no second box.
  vc.Type("a");
  reports::SendLine(full_sink, reports::Destination::kToPrinter, "line",
                    reports::LineMode::kWholeLine);
  reports::SendLine(full_sink, reports::Destination::kToPrinter, "next",
                    reports::LineMode::kWholeLine);
  EXPECT_TRUE(vc.ScriptDone());
  EXPECT_TRUE(full_sink.SinkStopped);
}

}  // namespace
}  // namespace reportstest
