// The payment schedule and the balance report as CSV grids (a row per creditor, a column per
// month), read back and compared with the long table of the same plan.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "reports/report_export.h"
#include "tests/reports/report_fixture.h"

namespace reportstest {
namespace {

using Table = std::vector<std::vector<std::string>>;

// RFC 4180 as a spreadsheet reads it: CR LF between records, quoted fields with doubled quotes.
Table ReadCsv(std::string_view text) {
  // Characters collect in field, finished fields in row and finished records in rows. Inside
  // quotes, commas and line ends are plain data.
  Table rows;
  std::vector<std::string> row;
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // This test must come before the one for a closing quote: a doubled quote stands for one
      // quote character and the field goes on. The extra step of i skips the second quote of the
      // pair.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      row.push_back(std::move(field));
      field.clear();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      // Only CR directly followed by LF ends a record; either one alone is kept as data.
      row.push_back(std::move(field));
      field.clear();
      rows.push_back(std::move(row));
      row.clear();
      ++i;
    } else {
      field += c;
    }
  }
  EXPECT_TRUE(field.empty() && row.empty()) << "the last record has no line end";
  return rows;
}

class MonthGridCsvTest : public ReportTest {};

TEST_F(MonthGridCsvTest, GridsHoldTheLongTablesFiguresInThePrintedShape) {
  std::vector<CreditorEntry> thirty;
  // Sized before the loop and alive until the test ends, so the c_str() pointers taken below stay
  // valid.
  std::vector<std::string> names(30);
  for (int i = 0; i < 30; ++i) {
    names[i] = "Card " + std::to_string(i + 1);
    thirty.push_back({names[i].c_str(), 9.0 + i % 7 * 2.5, 400.0 + 150 * i, 20.0 + i});
  }
  const struct {
    const char* what;
    std::vector<CreditorEntry> creditors;
    std::uint8_t start_month;
    double pledge;
    bool deferred;
  } cases[] = {
      {"names a reader must unquote",
       {{"Bank, Inc", 18.5, 3200, 60}, {"Joe's \"Car\"", 21, 1850, 75}, {"=SUM(A1)", 0, 900, 30}},
       7,
       150.75,
       false},
      {"thirty, deferred", thirty, 1, 25, true},
      {"undetermined", {{"Mortgage", 4.5, 60000, 400}, {"Card", 24, 3000, 50}}, 3, 10, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The plan kind has to be set between MakePlan and RunEngine, since the schedule is worked out
    // from the finished plan.
    plan = MakePlan(c.start_month, c.pledge, c.creditors);
    if (c.deferred) plan.PlanKind = engine::PlanKind::kDeferred;
    engine::RunEngine(plan, schedule);
    const Table payments = ReadCsv(
        reports::MonthGridCsv(plan, schedule, vc.Today(), reports::ReportKind::kPaymentSchedule));
    const Table balances =
        ReadCsv(reports::MonthGridCsv(plan, schedule, vc.Today(), reports::ReportKind::kBalance));
    const Table priority = ReadCsv(reports::PriorityCsv(plan));
    const Table long_table = ReadCsv(reports::ScheduleCsv(plan, schedule, vc.Today()));

    // The long table's months in order, each with every creditor's row.
    std::vector<std::string> months;
    std::map<std::pair<std::string, std::string>, std::vector<std::string>> by_month_and_creditor;
    for (std::size_t r = 1; r < long_table.size(); ++r) {
      const std::vector<std::string>& row = long_table[r];
      // A month is added when it differs from the row before, so a month whose rows were not
      // together would be listed twice and fail the header check.
      if (months.empty() || months.back() != row[0]) months.push_back(row[0]);
      by_month_and_creditor[{row[0], row[1]}] = row;
    }
    ASSERT_FALSE(months.empty());
    // Looping over pointers lets the address tell below which of the two grids is being checked.
    for (const Table* grid : {&payments, &balances}) {
      ASSERT_EQ(grid->size(), static_cast<std::size_t>(plan.CreditorCount) + 1);
      // The header: the priority report's columns, then the months.
      std::vector<std::string> header = priority[0];
      header.insert(header.end(), months.begin(), months.end());
      EXPECT_EQ((*grid)[0], header);
      for (int k = 1; k <= plan.CreditorCount; ++k) {
        const std::vector<std::string>& row = (*grid)[static_cast<std::size_t>(k)];
        ASSERT_EQ(row.size(), header.size()) << "creditor " << k;
        // The first five cells repeat the priority report's row, so creditors must also come in
        // that report's order.
        EXPECT_EQ(std::vector<std::string>(row.begin(), row.begin() + 5), priority[k]);
        for (std::size_t m = 0; m < months.size(); ++m) {
          // The lookup throws, and so fails the test, if the long table lacks a creditor's row for
          // some month.
          const std::vector<std::string>& entry = by_month_and_creditor.at({months[m], row[1]});
          EXPECT_EQ(entry[2], row[0]) << months[m];  // the same priority
          // Months start after the five leading cells, so month m is cell 5 + m. The long table
          // has the payment in column 3 and the balance in column 4. Cells are compared as text,
          // so the number format must agree too.
          EXPECT_EQ(row[5 + m], entry[grid == &payments ? 3 : 4]) << row[1] << " " << months[m];
        }
      }
    }
  }
}

}  // namespace
}  // namespace reportstest
