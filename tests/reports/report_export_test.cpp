// The reports outside the viewer: the text export, the schedule and priority CSV, the year
// labels they share with the printed reports.
#include "reports/report_export.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/reports/report_fixture.h"

namespace reportstest {
namespace {

using reports::ReportKind;

// Sears (21%) first, paid off in March of year 2; Visa in March of year 3; the plan starts in
// July.
const std::vector<CreditorEntry> kTwoCreditors = {{"Visa", 18.5, 3200, 60},
                                                  {"Sears", 21, 1850, 75}};

// The rows of a CSV text, split at its CR LF line ends; a bare LF stays inside a row.
std::vector<std::string> CsvRows(const std::string& csv) {
  std::vector<std::string> rows;
  std::size_t at = 0;
  for (std::size_t end; (end = csv.find("\r\n", at)) != std::string::npos; at = end + 2) {
    rows.push_back(csv.substr(at, end - at));
  }
  EXPECT_EQ(at, csv.size()) << "the last row ends in CR LF";
  return rows;
}

// A printed golden file (printer bytes made readable) as the text export gives it: no
// compressed and normal sequences, form feeds as they are.
std::string GoldenAsText(const std::string& name) {
  std::ifstream in(std::string(TEST_DATA_DIR) + "/reports/" + name, std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(in), {}};
  EXPECT_TRUE(text.starts_with("<SI>")) << name;
  EXPECT_TRUE(text.ends_with("<FF><ESC>@")) << name;
  text = text.substr(4, text.size() - 4 - 6);
  for (std::size_t at; (at = text.find("<FF>")) != std::string::npos;) text.replace(at, 4, "\f");
  return text;
}

class ReportExportTest : public ReportTest {
 protected:
  void SetUp() override { Run(kTwoCreditors); }
};

// The text export is the printed report, line for line and page for page, with LF line ends
// and nothing of the printer's: each kind alone and all three in order.
TEST_F(ReportExportTest, TextIsThePrintedReportWithoutThePrintersBytes) {
  const std::string payments = GoldenAsText("payment_schedule.txt");
  const std::string balances = GoldenAsText("balance_report.txt");
  const std::string priority = GoldenAsText("priority_report.txt");
  EXPECT_EQ(reports::ReportText(Inputs(), ReportKind::kPaymentSchedule), payments);
  EXPECT_EQ(reports::ReportText(Inputs(), ReportKind::kBalance), balances);
  EXPECT_EQ(reports::ReportText(Inputs(), ReportKind::kPriority), priority);
  const std::string all = reports::ReportText(Inputs(), ReportKind::kAll);
  EXPECT_EQ(all, payments + balances + priority);
  EXPECT_EQ(all.find_first_of("\r\x1b\x0f"), std::string::npos);
}

// The long schedule: a header, then every month from the start month through the last month
// with a payment or a balance, one row per creditor in priority order.
TEST_F(ReportExportTest, ScheduleCsvHasAMonthRowPerCreditorThroughTheLastPayment) {
  const auto rows = CsvRows(reports::ScheduleCsv(plan, schedule, vc.Today()));
  const int last = reports::LastActiveMonth(plan, schedule);
  ASSERT_EQ(last, 27) << "Visa's last payment, March of year 3";
  ASSERT_EQ(rows.size(), 1u + 2u * (last - 7 + 1));
  EXPECT_EQ(rows[0], "Month,Creditor,Priority,Payment,Balance");
  EXPECT_EQ(rows[1], "2026-07,Sears,1,225.75,1656.63");
  EXPECT_EQ(rows[2], "2026-07,Visa,2,60.00,3189.33");
  // Sears's last payment in March of the second year, then nothing owed.
  EXPECT_TRUE(rows[2 * 8 + 1].starts_with("2027-03,Sears,1,")) << rows[2 * 8 + 1];
  EXPECT_TRUE(rows[2 * 8 + 1].ends_with(",0.00")) << rows[2 * 8 + 1];
  EXPECT_EQ(rows[2 * 9 + 1], "2027-04,Sears,1,0.00,0.00");
  EXPECT_TRUE(rows.back().starts_with("2028-03,Visa,2,")) << rows.back();
  EXPECT_TRUE(rows.back().ends_with(",0.00")) << rows.back();
}

TEST_F(ReportExportTest, PriorityCsvListsTheCreditorsInPriorityOrder) {
  EXPECT_EQ(reports::PriorityCsv(plan),
            "Priority,Creditor,APR,Starting Balance,Monthly Payment\r\n"
            "1,Sears,21.00,1850.00,75.00\r\n"
            "2,Visa,18.50,3200.00,60.00\r\n");
}

// A name as a spreadsheet must read it: quoted where it holds a separator, a quote or a blank
// at either end (quotes doubled), an apostrophe before what would start a formula, code page
// 437 as UTF-8, control bytes blanked and trailing blanks dropped. Both CSV exports agree.
TEST_F(ReportExportTest, NamesAreQuotedAndGuardedAsASpreadsheetReadsThem) {
  struct Case {
    const char* name;
    const char* field;
  };
  const Case cases[] = {
      {"Visa", "Visa"},
      {"Sears, Roe", "\"Sears, Roe\""},
      {"Say \"Hi\"", "\"Say \"\"Hi\"\"\""},
      {"\"", "\"\"\"\""},
      {" Bank", "\" Bank\""},
      {"Bank    ", "Bank"},
      {"=SUM(A1)", "'=SUM(A1)"},
      {"+1 Loan", "'+1 Loan"},
      {"-Card", "'-Card"},
      {"@Home", "'@Home"},
      {"=A,B", "\"'=A,B\""},
      {"Caf\x82", "Caf\xc3\xa9"},
      {"A\x1b[2JB", "A [2JB"},
      {"\x1b"
       "Esc",
       "\" Esc\""},
      {"A&B <Co>", "A&B <Co>"},
  };
  for (const Case& c : cases) {
    Run({{c.name, 18.5, 1000, 50}});
    const auto priority = CsvRows(reports::PriorityCsv(plan));
    ASSERT_EQ(priority.size(), 2u) << c.name;
    EXPECT_EQ(priority[1], std::string("1,") + c.field + ",18.50,1000.00,50.00") << c.name;
    const auto schedule_rows = CsvRows(reports::ScheduleCsv(plan, schedule, vc.Today()));
    ASSERT_GE(schedule_rows.size(), 2u) << c.name;
    EXPECT_EQ(schedule_rows[1].substr(0, 8 + std::string(c.field).size() + 3),
              std::string("2026-07,") + c.field + ",1,")
        << c.name;
  }
}

// The first schedule year is the year the reports are dated, or the next one for a plan made
// in December to start in January; the exports label their months as the reports do.
TEST_F(ReportExportTest, MonthsFollowTheReportsYearRule) {
  struct Case {
    int month;
    std::uint8_t start_month;
    const char* first_row;
  };
  for (const Case& c : {Case{12, 1, "2027-01,"}, Case{12, 2, "2026-02,"}, Case{11, 1, "2026-01,"},
                        Case{1, 1, "2026-01,"}, Case{12, 12, "2026-12,"}}) {
    vc.SetDate(2026, c.month, 20);
    Run(kTwoCreditors, c.start_month);
    const auto rows = CsvRows(reports::ScheduleCsv(plan, schedule, vc.Today()));
    ASSERT_GE(rows.size(), 2u);
    EXPECT_TRUE(rows[1].starts_with(c.first_row))
        << c.month << "/" << int{c.start_month} << ": " << rows[1];
  }
  EXPECT_EQ(reports::CalendarMonth(2025, 1), "2026-01");
  EXPECT_EQ(reports::CalendarMonth(2025, 12), "2026-12");
  EXPECT_EQ(reports::CalendarMonth(2025, 13), "2027-01");
  EXPECT_EQ(reports::CalendarMonth(2025, 72), "2031-12");
}

}  // namespace
}  // namespace reportstest
