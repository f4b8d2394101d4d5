/*
 * Drives the report viewer, and the step that builds, shows and prints the reports, with scripted
 * keys, wheel turns and clicks. Keys and checks are queued on vc in the order they are to happen
 * and run only once RunViewer or ShowReports is called, so a check sees the screen as the keys
 * before it left it. The page is 19 lines high, rows 4 to 22, and 74 characters wide, columns 4 to
 * 77. Since lines are 132 long, the largest sideways offset is 132 - 74 = 58.
 */
#include "reports/viewer.h"

#include <gtest/gtest.h>

#include "tests/reports/report_fixture.h"

namespace reportstest {
namespace {

namespace k = platform::keys;
using testsupport::VirtualConsole;

// Given when a movement key has nowhere to go. It differs from the printer box's tone, so the two
// can be counted apart.
const VirtualConsole::Sound kBeep{600, 50};

class ViewerTest : public ReportTest {
 protected:
  // Lines "Lnn" with the column number's last digit everywhere else.
  void FillLines(int count) {
    for (int n = 1; n <= count; ++n) {
      std::string text;
      for (int c = 1; c <= 132; ++c) text += static_cast<char>('0' + c % 10);
      text.replace(0, 3, (n < 10 ? "L0" : "L") + std::to_string(n));
      reports::SendLine(sink, reports::Destination::kToScreen, text, reports::LineMode::kWholeLine);
    }
  }
  int Beeps() const { return vc.CountTones(kBeep); }
  // The label of the line on screen row `row`, or "" for a blank row.
  std::string LabelAt(int row) const { return vc.Text(4, row, 3); }
  // Checks the top line, the bottom line and the offset of the page on screen.
  void ExpectPage(const std::string& top, const std::string& bottom, int offset) {
    // The arguments are captured by value because the check runs after ExpectPage has returned.
    vc.Then([this, top, bottom, offset] {
      if (offset == 0) {
        EXPECT_EQ(LabelAt(4), top);
      } else {
        // At offset 50 the first visible character is number 51, so a 1 is expected. The labels
        // are out of sight then, and top and bottom are not looked at. The check suits offsets
        // from 3 up, since at 1 or 2 part of the label still shows.
        EXPECT_EQ(vc.Text(4, 4, 1), std::string(1, static_cast<char>('0' + (offset + 1) % 10)))
            << offset;
      }
      // The right edge shows character offset + 74: a 4 at offset 0, and a 2 at offset 58, which
      // is character 132.
      EXPECT_EQ(vc.Text(77, 4, 1), std::string(1, static_cast<char>('0' + (offset + 74) % 10)));
      if (offset == 0) {
        EXPECT_EQ(LabelAt(22), bottom);
      }
    });
  }
  reports::ReportContext Context() {
    return reports::ReportContext{console, colours, sink, plan, schedule, printer_def, &help};
  }

  // The screen the program hands the viewer for F1.
  tui::HelpScreen help{" Help - View Reports ", tui::PageBuilder(1, 1).Line(1, "Keys.").Done(),
                       nullptr};
};

// Nineteen lines just fill the page, so the four vertical keys beep. Tab moves ten columns: five
// reach 50 and the sixth is held at 58.
TEST_F(ViewerTest, NineteenLinesScrollOnlySideways) {
  FillLines(19);
  ExpectPage("L01", "L19", 0);
  vc.Press({k::kDown, k::kUp, k::kPgDn, k::kPgUp});
  vc.Then([&] { EXPECT_EQ(Beeps(), 4); });
  vc.Press(k::kTab, 5);
  ExpectPage("", "", 50);
  vc.Press(k::kTab);
  ExpectPage("", "", 58);
  vc.Press({k::kTab, k::kRight, k::kEnd});
  vc.Then([&] { EXPECT_EQ(Beeps(), 7); });  // the seventh Tab, Right and End beep
  // 58 - 51 = 7. Shift-Tab would go back ten from there but stops at 0.
  vc.Press(k::kLeft, 51);
  ExpectPage("", "", 7);
  vc.Press(k::kShiftTab);
  ExpectPage("L01", "L19", 0);
  vc.Press({k::kShiftTab, k::kLeft, k::kHome, k::kEnd});
  ExpectPage("", "", 58);
  vc.Press({k::kHome, k::kF2});
  ExpectPage("L01", "L19", 0);
  // Three more beeps come from Shift-Tab, Left and Home at the left edge. F2 neither moves the
  // page nor beeps.
  vc.Then([&] { EXPECT_EQ(Beeps(), 10); }).Press(k::kEsc);
  auto context = Context();
  const auto state = reports::RunViewer(context);
  EXPECT_TRUE(vc.ScriptDone());
  EXPECT_FALSE(state.PrintRequested);
}

// PgDn moves 18 lines, so the old bottom but one becomes the new top. From L19 only three lines
// are left, as the last possible top is 40 - 18 = 22. PgUp follows the same rule: 21 to 3, then
// only to 1.
TEST_F(ViewerTest, FortyLinesPageByEighteenThenByWhatIsLeft) {
  FillLines(40);
  vc.Press(k::kPgDn);
  ExpectPage("L19", "L37", 0);
  vc.Press(k::kF1).Then(
      [&] { EXPECT_NE(vc.Dump().find(" Help - View Reports "), std::string::npos) << vc.Dump(); });
  vc.Press(k::kEsc);  // closes the help; the page is drawn again where it was
  ExpectPage("L19", "L37", 0);
  vc.Press(k::kPgDn);
  ExpectPage("L22", "L40", 0);
  vc.Press({k::kPgDn, k::kDown});
  vc.Then([&] { EXPECT_EQ(Beeps(), 2); });
  vc.Press(k::kUp);
  ExpectPage("L21", "L39", 0);
  vc.Press(k::kPgUp);
  ExpectPage("L03", "L21", 0);
  vc.Press(k::kPgUp);
  ExpectPage("L01", "L19", 0);
  vc.Press(k::kAltP);
  auto context = Context();
  const auto state = reports::RunViewer(context);
  EXPECT_TRUE(vc.ScriptDone());
  // Alt-P leaves the viewer like Esc does, and differs only in this flag, which tells the caller
  // to print.
  EXPECT_TRUE(state.PrintRequested);
  EXPECT_EQ(Beeps(), 2);
}

TEST_F(ViewerTest, EmptyListBeepsOnEveryMovement) {
  vc.Press({k::kDown, k::kUp, k::kPgDn, k::kPgUp, k::kLeft, k::kRight, k::kHome, k::kEnd, k::kTab,
            k::kShiftTab});
  vc.Then([&] {
      EXPECT_EQ(Beeps(), 10);
      EXPECT_EQ(LabelAt(4), "   ");
    }).Press(k::kEsc);
  auto context = Context();
  reports::RunViewer(context);
  EXPECT_TRUE(vc.ScriptDone());
}

// Three lines a turn, fewer where the list ends, and silence at its ends; a click on the
// report is nothing.
TEST_F(ViewerTest, TheWheelScrollsThreeLinesATurn) {
  // The last possible top is 24 - 18 = 6. The second turn therefore moves two lines instead of
  // three, and the third moves none.
  FillLines(24);
  vc.WheelDown();
  ExpectPage("L04", "L22", 0);
  vc.WheelDown();
  ExpectPage("L06", "L24", 0);
  vc.WheelDown().WheelUp();
  ExpectPage("L03", "L21", 0);
  vc.WheelUp(2).Click(30, 10);
  ExpectPage("L01", "L19", 0);
  vc.Press(k::kEsc);
  auto context = Context();
  reports::RunViewer(context);
  EXPECT_TRUE(vc.ScriptDone());
  EXPECT_EQ(Beeps(), 0);
}

class ShowReportsTest : public ViewerTest {
 protected:
  // The reports are built from plan and schedule, so both must be filled before ShowReports is
  // called.
  void SetUp() override { Run({{"Visa", 18.5, 3200, 60}, {"Sears", 21, 1850, 75}}); }
  int Count(const std::string& text, const std::string& what) const {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
      ++n;
    return n;
  }
};

TEST_F(ShowReportsTest, AllThreeFollowEachOtherOnTheScreen) {
  console.screen().Present();
  const std::string row10 = vc.Row(10);
  const int outside = vc.Attr(40, 3);
  // If window and surroundings had the same colours, the edge checks below would prove nothing.
  ASSERT_NE(outside, colours.ReportData + 16 * colours.BackdropBackground);
  vc.Then([&] {
      EXPECT_EQ(vc.Text(6, 24, 70),
                "<F1> Help    \u2191 \u2193 \u2192 \u2190  <Pgup>  <Pgdn>  <Home>  <End>  "
                "<Alt><P> To Print");
      std::string all;
      // The lines are read while the viewer is open, because ShowReports empties the sink before
      // it returns.
      for (const std::string& line : ScreenLines()) all += line + "\n";
      EXPECT_EQ(Count(all, "Page  1"), 3);
      // Three lines of 132 characters plus a newline come first, and the title starts after 54
      // characters of the fourth.
      EXPECT_EQ(all.find("Monthly Payment Schedule"), 3u * 133 + 54);
      EXPECT_LT(all.find("Monthly Payment Schedule"), all.find("Monthly Balance Report"));
      EXPECT_LT(all.find("Monthly Balance Report"), all.find("Payoff Priority Report"));
      EXPECT_EQ(vc.Text(4, 7, 74), std::string(74, ' ').replace(0, 74, ScreenLines()[3], 0, 74));
      // The blank frame covers columns 3..78 of rows 4..22, and nothing around it.
      const int window_attr = colours.ReportData + 16 * colours.BackdropBackground;
      // The first list holds the window's corners and a point in the middle, the second the cells
      // just beyond its edges.
      for (const auto& [col, row] : {std::pair{3, 4}, {78, 4}, {3, 22}, {78, 22}, {40, 13}}) {
        EXPECT_EQ(vc.Attr(col, row), window_attr) << col << "," << row;
      }
      for (const auto& [col, row] : {std::pair{2, 10}, {79, 10}, {40, 3}, {40, 23}}) {
        EXPECT_EQ(vc.Attr(col, row), outside) << col << "," << row;
      }
    }).Press(k::kEsc);
  auto context = Context();
  reports::ShowReports(context, reports::ReportKind::kAll);
  EXPECT_TRUE(vc.ScriptDone());
  EXPECT_EQ(printer.attempts(), 0);
  EXPECT_TRUE(sink.Lines.Empty());
  console.screen().Present();
  EXPECT_EQ(vc.Row(10), row10);  // the window is closed
}

// A sink of 30 lines cannot hold the three reports. The viewer shows what was stored, but printing
// builds the reports again from the plan, so the paper matches a direct print. The sink stopped by
// the full list must also accept printer text again.
TEST_F(ShowReportsTest, ShortMemoryShowsTheBoxAndStillPrintsInFull) {
  reports::ReportSink small{channel, 30};
  vc.Then([&] {
      EXPECT_EQ(vc.Text(11, 12, 59), "There was not enough memory available for all the report(s)");
      EXPECT_EQ(vc.Text(11, 13, 59), "  Press any key to view the information that is available  ");
      EXPECT_EQ(vc.Text(11, 15, 59), "Note:  This will not effect the printing of the report(s)  ");
      EXPECT_EQ(vc.Attr(11, 12), colours.ReportData + 16 * 4);
      EXPECT_EQ(small.Lines.Count(), 30u);
    })
      .ClickText(24, "<Alt><P> To Print")
      .Click(40, 13);
  vc.Then([&] {
      EXPECT_EQ(vc.Text(11, 13, 59), "  Press any key to view the information that is available  ")
          << "the box takes no clicks";
    }).Type(" ");
  vc.Press(k::kPgDn).Then([&] { EXPECT_EQ(vc.Text(4, 22, 74), std::string(74, ' ')); });
  // The first PgDn moves 11 lines to the last top, 30 - 18 = 12, so the second can only beep.
  vc.Press(k::kPgDn).Then([&] { EXPECT_EQ(Beeps(), 1); });  // 30 lines: one page step only
  vc.Press(k::kAltP);
  reports::ReportContext context{console, colours, small, plan, schedule, printer_def};
  reports::ShowReports(context, reports::ReportKind::kAll);
  EXPECT_TRUE(vc.ScriptDone());

  testsupport::RecordingPrinter direct;
  tui::PrinterChannel direct_channel{direct, console};
  reports::ReportSink direct_sink{direct_channel};
  // The reference prints go out in the order that kAll uses, to a printer of their own.
  for (auto print :
       {reports::PrintPaymentSchedule, reports::PrintBalanceReport, reports::PrintPriorityReport}) {
    print(Inputs(), direct_sink, reports::Destination::kToPrinter);
  }
  EXPECT_EQ(printer.received(), direct.received());
}

TEST_F(ShowReportsTest, AbortDuringTheFirstOfAllThreeSkipsTheOthers) {
  // Twenty attempts succeed, then one attempt and its three silent retries fail, which gives the
  // 24 below. The first report has printed its heading by then but not its form feed.
  printer.OfflineAfter(20);
  vc.Press(k::kAltP)
      .Then([&] {
        EXPECT_EQ(vc.Text(12, 7, 56), "Sending Payment Report to the printer  Please standby...");
        EXPECT_EQ(vc.Attr(12, 7), 15 + 16 * 4);
        EXPECT_EQ(vc.Text(22, 13, 16), "Printer Error...");
      })
      .Type("a");
  auto context = Context();
  reports::ShowReports(context, reports::ReportKind::kAll);
  EXPECT_TRUE(vc.ScriptDone());  // no further box, so no further key
  EXPECT_EQ(printer.attempts(), 24);
  EXPECT_EQ(Count(printer.received(), "Page"), 1);
  EXPECT_EQ(printer.received().find('\f'), std::string::npos);
}

TEST_F(ShowReportsTest, RetryKeepsTheSendingBoxAndFinishesTheReport) {
  printer.OfflineAfter(3);
  vc.Press(k::kAltP)
      .Then([&] {
        EXPECT_EQ(vc.Text(12, 7, 57), "Sending Priority Report to the printer  Please standby...");
        // The printer comes back while the box is open, so the r that follows succeeds. Comparing
        // with a direct print shows that no line was lost or sent twice.
        printer.SetOffline(false);
      })
      .Type("r");
  auto context = Context();
  reports::ShowReports(context, reports::ReportKind::kPriority);
  EXPECT_TRUE(vc.ScriptDone());
  testsupport::RecordingPrinter direct;
  tui::PrinterChannel direct_channel{direct, console};
  reports::ReportSink direct_sink{direct_channel};
  reports::PrintPriorityReport(Inputs(), direct_sink, reports::Destination::kToPrinter);
  EXPECT_EQ(printer.received(), direct.received());
}

}  // namespace
}  // namespace reportstest
