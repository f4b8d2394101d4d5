/*
 * Checks the year-by-year month grids of payments and balances against golden text, exact columns
 * and page breaks. SetUp runs a two-creditor plan into plan and schedule; a test may Run other
 * creditors or change a field of plan, and Inputs() then feeds a report function. Printer output
 * is read from printer.received(), screen output from ScreenLines(). A test that prints again to
 * the same place clears it first, so indexes count from the new report's first line. Lines are 132
 * wide, and month m normally starts at column 48 + 7 * (m - 1).
 */
#include <gtest/gtest.h>

#include "base/numbers.h"
#include "reports/reports.h"
#include "tests/reports/report_fixture.h"

namespace reportstest {
namespace {

using reports::Destination::kToPrinter;
using reports::Destination::kToScreen;

// Sears (21%) is paid off in March of year 2, Visa in year 3; the plan starts in July.
const std::vector<CreditorEntry> kTwoCreditors = {{"Visa", 18.5, 3200, 60},
                                                  {"Sears", 21, 1850, 75}};

class GridReportTest : public ReportTest {
 protected:
  void SetUp() override {
    Run(kTwoCreditors);
    // Sears is listed second but the plan puts it at index 0, with its name padded to 12
    // characters. The month index counts from January of year 1, so March of year 2 is 12 + 3 =
    // 15. A failed ASSERT here skips the test body, whose columns rest on this payoff month.
    ASSERT_EQ(plan.Creditors[0].Name, "Sears       ");
    ASSERT_GT(schedule.MonthlyPayments[0][15], 0);  // March of year 2
    ASSERT_EQ(schedule.MonthlyPayments[0][16], 0);
  }

  // The screen line that starts with `prefix` after the heading of the year labelled `label`.
  std::string RowInYear(const std::vector<std::string>& lines, int label,
                        const std::string& prefix) {
    bool in_year = false;
    for (const std::string& line : lines) {
      if (line.find("=====  " + std::to_string(label) + "  =====") != std::string::npos) {
        in_year = true;
      } else if (line.find("=====  ") != std::string::npos) {
        // Another year's heading closes the block. This test has to come second, because it
        // matches the wanted heading too.
        in_year = false;
      }
      if (in_year && line.starts_with(prefix)) return line;
    }
    // Empty means the year has no such row, which callers use to check that a creditor has dropped
    // out.
    return "";
  }
};

TEST_F(GridReportTest, PaymentScheduleOnThePrinter) {
  reports::PrintPaymentSchedule(Inputs(), sink, kToPrinter);
  ExpectGolden("payment_schedule.txt", Readable(printer.received()));
}

TEST_F(GridReportTest, BalanceReportOnThePrinter) {
  reports::PrintBalanceReport(Inputs(), sink, kToPrinter);
  ExpectGolden("balance_report.txt", Readable(printer.received()));
}

TEST_F(GridReportTest, ScreenGetsTheSameLinesWithoutSequencesOrFormFeeds) {
  for (auto print : {reports::PrintPaymentSchedule, reports::PrintBalanceReport}) {
    printer.ClearReceived();
    reports::ClearScreenLines(sink);
    print(Inputs(), sink, kToPrinter);
    print(Inputs(), sink, kToScreen);
    // Two creditors over three years need at most 5 + 8 + 8 + 7 = 28 lines, which fit one page, so
    // the only form feed expected is the closing one.
    std::string expected = "<SI>";
    for (const std::string& line : ScreenLines()) {
      EXPECT_EQ(line.size(), 132u);
      expected += line + "\n";
    }
    EXPECT_EQ(Readable(printer.received()), expected + "<FF><ESC>@");
  }
}

TEST_F(GridReportTest, MonthCellsFollowTheStartAndThePayoffMonth) {
  reports::PrintPaymentSchedule(Inputs(), sink, kToScreen);
  auto lines = ScreenLines();
  const std::string sears1 = RowInYear(lines, 2026, "Sears");
  const std::string sears2 = RowInYear(lines, 2027, "Sears");
  // January to June of year 1 are before the start month.
  EXPECT_EQ(sears1.substr(48, 42), "    ***    ***    ***    ***    ***    ***");
  EXPECT_EQ(sears1.substr(90, 7), "    226");
  // Payments through March of year 2, then nothing.
  EXPECT_EQ(sears2.substr(48 + 14, 7), "    208");
  EXPECT_EQ(sears2.substr(48 + 21),
            "    ***    ***    ***    ***    ***    ***    ***    ***    ***");
  // A creditor paid off in an earlier year loses its row altogether instead of getting a row of
  // asterisks.
  EXPECT_EQ(RowInYear(lines, 2028, "Sears"), "");
  EXPECT_NE(RowInYear(lines, 2028, "Visa"), "");
  EXPECT_EQ(lines.back().find("Visa"), 0u);  // the year 3 block ends the report

  reports::ClearScreenLines(sink);
  reports::PrintBalanceReport(Inputs(), sink, kToScreen);
  lines = ScreenLines();
  const std::string balance1 = RowInYear(lines, 2026, "Sears");
  const std::string balance2 = RowInYear(lines, 2027, "Sears");
  EXPECT_EQ(balance1.substr(48, 42), "    ***    ***    ***    ***    ***    ***");
  EXPECT_NE(balance1.substr(90, 7), "    ***");
  // Balances through February of year 2; paid off in March.
  EXPECT_NE(balance2.substr(48 + 7, 7), "    ***");
  // The payment grid still shows 208 for this month, but that last payment leaves no balance, so
  // this grid stops one month earlier.
  EXPECT_EQ(balance2.substr(48 + 14, 7), "    ***");
  EXPECT_EQ(RowInYear(lines, 2028, "Sears"), "");

  // A December start: year 1 is that one month, and its block is still printed.
  Run(kTwoCreditors, 12);
  for (auto print : {reports::PrintPaymentSchedule, reports::PrintBalanceReport}) {
    reports::ClearScreenLines(sink);
    print(Inputs(), sink, kToScreen);
    const std::string december = RowInYear(ScreenLines(), 2026, "Sears");
    // Must stay ahead of the substr calls: on an empty row, substr(48, 77) would throw
    // std::out_of_range.
    ASSERT_NE(december, "");
    std::string january_to_november;
    for (int m = 1; m <= 11; ++m) january_to_november += "    ***";
    EXPECT_EQ(december.substr(48, 77), january_to_november);
    EXPECT_NE(december.substr(125), "    ***");
  }
}

TEST_F(GridReportTest, AYearBlockThatDoesNotFitStartsThePageAfter) {
  std::vector<CreditorEntry> many;
  for (int i = 0; i < 30; ++i) many.push_back({"Store", 10.0 + i, 5000, 50});
  Run(many, 1, 100);
  reports::PrintPaymentSchedule(Inputs(), sink, kToPrinter);
  auto lines = SplitLines(Readable(printer.received()));
  // Header 5 + heading 6 + 30 rows, then the form feed begins the next page's header.
  ASSERT_GT(lines.size(), 45u);
  EXPECT_TRUE(lines[3].ends_with("Page  1"));
  // The form feed shares a line with the blank first line of the next header, so it adds no line
  // of its own and the screen has the same indexes without it.
  EXPECT_EQ(lines[41], "<FF>" + std::string(132, ' '));
  EXPECT_TRUE(lines[44].ends_with("Page  2"));
  // Page 2 starts at index 41; after its 5 header lines the year label is the fourth heading line,
  // 41 + 5 + 3 = 49.
  EXPECT_NE(lines[49].find("=====  2027  ====="), std::string::npos);

  reports::PrintPaymentSchedule(Inputs(), sink, kToScreen);
  const auto screen = ScreenLines();
  EXPECT_EQ(screen[41], std::string(132, ' '));
  EXPECT_TRUE(screen[44].ends_with("Page  2"));

  // 19 rows in year 1, then 18 still paying: 18 rows and the heading fill the page exactly.
  many.resize(18);
  // 300 at 50 a month is gone within year 1, so this creditor adds a row to the first block only.
  many.push_back({"Quick", 40, 300, 50});
  Run(many, 1, 100);
  printer.ClearReceived();
  reports::PrintPaymentSchedule(Inputs(), sink, kToPrinter);
  lines = SplitLines(Readable(printer.received()));
  ASSERT_GT(lines.size(), 33u);
  EXPECT_NE(lines[33].find("=====  2027  ====="), std::string::npos);
}

TEST_F(GridReportTest, HeaderCarriesDatePageAndRoundedPledge) {
  struct Case {
    double pledge;
    std::string text;
  };
  // The amount is rounded to whole dollars and padded to four places; 12345 needs five and widens
  // the field instead of being cut.
  for (const Case& c : {Case{150.75, "Pledge Money $ 151"}, Case{12345, "Pledge Money $12345"},
                        Case{0, "Pledge Money $   0"}}) {
    reports::ClearScreenLines(sink);
    // Only the header figure changes here; the schedule is not run again.
    plan.PledgeMoney = c.pledge;
    reports::PrintPaymentSchedule(Inputs(), sink, kToScreen);
    const auto lines = ScreenLines();
    EXPECT_EQ(lines[4], reports::FitReportLine(std::string(57, ' ') + c.text)) << c.pledge;
    EXPECT_EQ(lines[2], std::string(106, ' ') + "Date Prepared:   3/ 7/2026");
    EXPECT_EQ(lines[3],
              std::string(54, ' ') + "Monthly Payment Schedule" + std::string(47, ' ') + "Page  1");
  }
}

TEST_F(GridReportTest, FirstYearLabelIsThisYearOrNextInDecember) {
  struct Case {
    int month;
    std::uint8_t start_month;
    int label;
  };
  // Of these cases only a January start chosen in December moves the label to the next year; a
  // February start in December keeps 2026.
  for (const Case& c :
       {Case{12, 1, 2027}, Case{12, 2, 2026}, Case{11, 1, 2026}, Case{1, 1, 2026}}) {
    reports::ClearScreenLines(sink);
    vc.SetDate(2026, c.month, 20);
    plan.StartMonth = c.start_month;
    reports::PrintBalanceReport(Inputs(), sink, kToScreen);
    // Index 8 is the fourth heading line after the 5 header lines. The start month is widened to
    // int because a stream would print a uint8_t as a character.
    EXPECT_EQ(ScreenLines()[8].substr(90, 4), std::to_string(c.label))
        << c.month << "/" << int{c.start_month};
  }
}

TEST_F(GridReportTest, WideMinimumPushesTheRowAndCutsItAt132) {
  Run({{"Loan", 6, 50000, 1500}}, 1, 0);
  reports::PrintBalanceReport(Inputs(), sink, kToScreen);
  const std::string row = RowInYear(ScreenLines(), 2026, "Loan");
  ASSERT_EQ(row.size(), 132u);
  // The two amounts take 21 columns from 28, so the months start at 49, one column late.
  EXPECT_EQ(row.substr(28, 21), "$50000.00    $1500.00");
  EXPECT_EQ(row.substr(49, 7), base::FormatFixed(schedule.MonthlyBalances[0][1], 7, 0));
  // December now starts at 49 + 11 * 7 = 126 and has six columns left, so its last digit is cut
  // off.
  EXPECT_EQ(row.substr(126), base::FormatFixed(schedule.MonthlyBalances[0][12], 7, 0).substr(0, 6));
}

TEST_F(GridReportTest, ControlBytesInALoadedNameDoNotReachThePrinter) {
  plan.Creditors[0].Name = "A\fB\x1b@C\r\nD\x7f";
  for (auto print :
       {reports::PrintPaymentSchedule, reports::PrintBalanceReport, reports::PrintPriorityReport}) {
    printer.ClearReceived();
    print(Inputs(), sink, kToPrinter);
    const std::string& bytes = printer.received();
    // The name's ten bytes keep their places, each control byte becoming one blank, and two more
    // blanks pad it to 12.
    EXPECT_NE(bytes.find("A B @C  D   "), std::string::npos);
    // One form feed and one normal-print sequence, both at the very end.
    EXPECT_EQ(bytes.find('\f'), bytes.size() - 3);
    // find returns the first match, so an escape byte let through from the name would show up
    // earlier than this.
    EXPECT_EQ(bytes.find('\x1b'), bytes.size() - 2);
  }
}

TEST_F(GridReportTest, AbortSendsNothingMore) {
  printer.OfflineAfter(10);  // the sequence and nine lines
  // The key is queued before printing, since the report call does not return until the error box
  // is answered.
  vc.Type("A");
  reports::PrintPaymentSchedule(Inputs(), sink, kToPrinter);
  EXPECT_TRUE(vc.ScriptDone());
  EXPECT_TRUE(sink.SinkStopped);
  EXPECT_EQ(printer.attempts(), 14);  // the tenth line's four attempts and nothing after
  const std::string received = Readable(printer.received());
  // The ninth line is the year heading, which is why the text ends in an equals sign.
  EXPECT_EQ(SplitLines(received).size(), 9u);
  EXPECT_TRUE(received.ends_with("=\n"));
  EXPECT_EQ(received.find("<FF>"), std::string::npos);
  EXPECT_EQ(received.find("<ESC>"), std::string::npos);
}

}  // namespace
}  // namespace reportstest
