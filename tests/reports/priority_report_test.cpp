/*
 * Checks the payoff priority report: its money format, creditor line, closing figures and
 * behaviour after an abort. Each report test first calls Run to fill plan and schedule, then
 * prints through Inputs() and reads the result from the printer or the screen lines. Unlike the
 * grids, this report gives each creditor a single line, after 5 header and 5 heading lines.
 */
#include <gtest/gtest.h>

#include "reports/reports.h"
#include "tests/reports/report_fixture.h"

namespace reportstest {
namespace {

using reports::Destination::kToPrinter;
using reports::Destination::kToScreen;

using PriorityReportTest = ReportTest;

TEST_F(PriorityReportTest, TwoCreditorsOnThePrinter) {
  Run({{"Visa", 18.5, 3200, 60}, {"Sears", 21, 1850, 75}});
  reports::PrintPriorityReport(Inputs(), sink, kToPrinter);
  ExpectGolden("priority_report.txt", Readable(printer.received()));
}

TEST_F(PriorityReportTest, MoneyFormats) {
  struct Case {
    double value;
    int width;
    const char* text;
  };
  // The width is a minimum: short values are padded on the left, while 12,000.00 in 8 places grows
  // to 9. Commas follow the rounded value, so 999.995 gains one as 1,000.00.
  for (const Case& c :
       {Case{1234.56, 9, " 1,234.56"}, Case{12345.67, 9, "12,345.67"}, Case{1000, 9, " 1,000.00"},
        Case{999.99, 9, "   999.99"}, Case{999.995, 9, " 1,000.00"}, Case{999.99, 8, "  999.99"},
        Case{1234.56, 8, "1,234.56"}, Case{12000, 8, "12,000.00"}, Case{0, 8, "    0.00"},
        Case{-1234.5, 9, "-1,234.50"}, Case{1234567.891, 9, "1,234,567.89"},
        Case{999999.996, 9, "1,000,000.00"}, Case{-12345678, 9, "-12,345,678.00"}}) {
    EXPECT_EQ(reports::PriorityMoney(c.value, c.width), c.text) << c.value;
  }
}

TEST_F(PriorityReportTest, CreditorLineFieldsAndWidePayment) {
  Run({{"Big Loan", 9.5, 250000, 12000}});
  reports::PrintPriorityReport(Inputs(), sink, kToScreen);
  const auto lines = ScreenLines();
  // Guards lines[10], the first creditor line.
  ASSERT_GE(lines.size(), 11u);
  EXPECT_EQ(lines[3].substr(55, 22), "Payoff Priority Report");
  EXPECT_EQ(lines[10],
            reports::FitReportLine(std::string(26, ' ') + "Priority  1      Big Loan    " +
                                   std::string(9, ' ') + " 9.50%" + std::string(9, ' ') +
                                   "250,000.00" + std::string(8, ' ') + "12,000.00 "));
  for (const std::string& line : lines) EXPECT_EQ(line.size(), 132u);
}

TEST_F(PriorityReportTest, UndeterminedFiguresPrintAsNumbers) {
  // 30% on 10,000 costs 250 a month: the minimum of 100 never pays it off.
  Run({{"Card", 30, 10000, 100}}, 1, 0);
  // Without these two checks, 1000 and 72 below could be ordinary results and the test would prove
  // nothing.
  ASSERT_TRUE(engine::BaselineUndetermined(schedule));
  ASSERT_TRUE(engine::PlanUndetermined(plan, schedule));
  reports::PrintPriorityReport(Inputs(), sink, kToScreen);
  const auto lines = ScreenLines();
  // Counted from the end, so the number of creditor lines does not matter.
  const std::string& months = lines[lines.size() - 3];
  EXPECT_EQ(months.substr(16, 29), "Number of months required....");
  EXPECT_EQ(months.substr(45, 13), "      1000   ");
  EXPECT_EQ(months.substr(103, 13), "        72   ");
  EXPECT_TRUE(lines.back().starts_with(std::string(74, ' ') + "Total savings realized......."));
}

TEST_F(PriorityReportTest, AbortBeforeTheProfileSkipsTheRest) {
  Run({{"Visa", 18.5, 3200, 60}, {"Sears", 21, 1850, 75}});
  // 1 + 5 + 5 + 1 = 12 writes succeed, so the second creditor's line is the first refused.
  printer.OfflineAfter(12);  // the sequence, the header, the headings and the first creditor
  vc.Type("a");
  reports::PrintPriorityReport(Inputs(), sink, kToPrinter);
  const auto lines = SplitLines(Readable(printer.received()));
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_NE(lines.back().find("Priority  1"), std::string::npos);
  // The 12 accepted writes plus four tries at the refused line; nothing is sent after the abort.
  EXPECT_EQ(printer.attempts(), 16);
}

}  // namespace
}  // namespace reportstest
