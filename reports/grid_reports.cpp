// The Monthly Payment Schedule and the Monthly Balance Report: one block per schedule year.
#include <array>

#include "base/numbers.h"
#include "reports/reports.h"

namespace reports {

namespace {

using MonthTable = std::array<std::array<double, engine::kLastMonth + 1>, engine::kMaxCreditors>;
using YearFlags = std::array<std::array<bool, engine::kScheduleYears>, engine::kMaxCreditors>;

constexpr char kFormFeed[] = "\f";
// Counts only the lines below the page header: SendPageHeader sets lines_left to this after
// sending its own five.
constexpr int kLinesPerPage = 50;
// Must equal the number of lines SendYearHeading sends: two blank ones, three of column titles and
// the rule. The page check and the countdown both use it.
constexpr int kHeadingLines = 6;

// Where the twin reports differ.
struct GridReport {
  std::string_view title;
  // The blanks give the title line one length in both reports: 54 + 24 title characters + 47 and
  // 55 + 22 + 48 both make 125, ahead of the page number.
  int blanks_before;
  int blanks_after;
  MonthTable engine::PayoffSchedule::*values;
  YearFlags engine::PayoffSchedule::*year_flags;
  // The blanks and the minimum payment's width add up to 10 in both reports (3 + 7, 4 + 6), which
  // lines up the month columns.
  int blanks_after_balance;
  int minimum_width;
};

constexpr GridReport kPaymentSchedule{
    "Monthly Payment Schedule",          54, 47, &engine::PayoffSchedule::MonthlyPayments,
    &engine::PayoffSchedule::PaidInYear, 3,  7};
constexpr GridReport kBalanceReport{"Monthly Balance Report",
                                    55,
                                    48,
                                    &engine::PayoffSchedule::MonthlyBalances,
                                    &engine::PayoffSchedule::OwedInYear,
                                    4,
                                    6};

// n must not be negative: the cast would turn it into an enormous length.
std::string Blanks(int n) {
  return std::string(static_cast<std::size_t>(n), ' ');
}

void SendYearHeading(ReportRun& run, int year_label) {
  SendReportLine(run, "");
  SendReportLine(run, "");
  SendReportLine(run, "                 Annual                  Minimum   ");
  SendReportLine(run,
                 "               Interest      Starting    Monthly   "
                 "=====================================  " +
                     base::FormatFixed(year_label, 4, 0) +
                     "  ====================================");
  SendReportLine(run,
                 "Creditor           Rate       Balance    Payment    Jan    Feb    Mar    Apr    "
                 "May    Jun    Jul    Aug    Sep    Oct    Nov    Dec");
  SendReportLine(run, std::string(kReportWidth, '='));
  run.lines_left -= kHeadingLines;
}

// Prints year blocks until a year has no flagged creditor, the schedule ends or the sink stops.
// The flags decide whether a year is printed and how much room it is given; the amounts decide
// which rows appear in it.
void PrintGridReport(const GridReport& report, const ReportInputs& inputs, ReportSink& sink,
                     Destination destination) {
  const engine::Plan& plan = inputs.plan;
  const MonthTable& values = inputs.schedule.*report.values;
  const YearFlags& flags = inputs.schedule.*report.year_flags;
  // A larger count is held to the table size, since it bounds the indexes into the creditors,
  // flags and amounts.
  const int count = std::min<int>(plan.CreditorCount, engine::kMaxCreditors);

  ReportRun run = StartReportRun(inputs, sink, destination);
  if (destination == Destination::kToPrinter)
    SendPrinterSequence(sink, inputs.printer.CompressedSequence);
  SendPageHeader(run, plan.PledgeMoney, report.title, report.blanks_before, report.blanks_after);

  for (int y = 1; y <= engine::kScheduleYears && !sink.SinkStopped; ++y) {
    int flagged = 0;
    for (int k = 0; k < count; ++k) flagged += flags[k][y - 1] ? 1 : 0;
    if (flagged == 0) break;  // no later year is printed either
    // Keeps a year block on one page with a line to spare. With 10 creditors flagged it asks for
    // 17 lines and uses 16: after two blocks 18 are left and a third fits, after that 2 are left
    // and the next year starts a new page.
    if (flagged + kHeadingLines + 1 > run.lines_left) {
      if (destination == Destination::kToPrinter)
        SendLine(sink, Destination::kToPrinter, kFormFeed, LineMode::kRawText);
      SendPageHeader(run, plan.PledgeMoney, report.title, report.blanks_before,
                     report.blanks_after);
    }
    SendYearHeading(run, run.first_year_base + y);

    for (int k = 0; k < count && !sink.SinkStopped; ++k) {
      const engine::Creditor& creditor = plan.Creditors[k];
      // Months are numbered from 1 across the whole schedule: year 3 covers 25 to 36.
      const int first_month = 12 * (y - 1) + 1;
      std::string months;
      bool any = false;
      for (int m = first_month; m < first_month + 12; ++m) {
        const double value = values[k][m];
        any = any || value != 0;
        // The stars fill the same seven columns as an amount.
        months += value == 0 ? "    ***" : base::FormatFixed(value, 7, 0);
      }
      if (!any) continue;
      SendReportLine(
          run, ReportName(creditor.Name) + Blanks(5) + base::FormatFixed(creditor.Apr, 5, 2) + "%" +
                   Blanks(5) + "$" + base::FormatFixed(creditor.Balance, 8, 2) +
                   Blanks(report.blanks_after_balance) + "$" +
                   base::FormatFixed(creditor.MinimumPayment, report.minimum_width, 2) + months);
      run.lines_left -= 1;
    }
  }

  // The last page is ended before the normal sequence is sent. Once the sink has stopped, neither
  // goes out.
  if (destination == Destination::kToPrinter) {
    SendLine(sink, Destination::kToPrinter, kFormFeed, LineMode::kRawText);
    SendPrinterSequence(sink, inputs.printer.NormalSequence);
  }
}

}  // namespace

std::string DateText(const base::Date& date) {
  return base::FormatFixed(date.month, 2, 0) + "/" + base::FormatFixed(date.day, 2, 0) + "/" +
         base::FormatFixed(date.year, 4, 0);
}

// Year block y is labelled base + y. For a January start prepared in December of year Y the base
// is Y, so the first block reads Y + 1; otherwise the base is Y - 1 and the first block reads Y.
int FirstYearBase(const base::Date& date, int start_month) {
  return start_month == 1 && date.month == 12 ? date.year : date.year - 1;
}

// Does not set lines_left for a page; SendPageHeader has to run before the first page check.
ReportRun StartReportRun(const ReportInputs& inputs, ReportSink& sink, Destination destination) {
  return ReportRun{sink, destination, DateText(inputs.today),
                   FirstYearBase(inputs.today, engine::FirstPlanMonth(inputs.plan))};
}

std::string ReportName(const std::string& name) {
  std::string text = name.substr(0, engine::kNameLength);
  text.resize(engine::kNameLength, ' ');
  for (char& c : text) {
    // The cast matters where char is signed: characters from 128 up would be negative there, count
    // as below 32 and be blanked.
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
  }
  return text;
}

std::string FitReportLine(std::string text) {
  text.resize(kReportWidth, ' ');
  return text;
}

void SendReportLine(ReportRun& run, std::string text) {
  if (run.sink.SinkStopped) return;
  SendLine(run.sink, run.destination, FitReportLine(std::move(text)), LineMode::kWholeLine);
}

void SendPageHeader(ReportRun& run, double pledge_money, std::string_view title, int blanks_before,
                    int blanks_after) {
  ++run.page;
  SendReportLine(run, "");
  SendReportLine(run, "");
  SendReportLine(run, Blanks(106) + "Date Prepared:  " + run.date_text);
  SendReportLine(run, Blanks(blanks_before) + std::string(title) + Blanks(blanks_after) + "Page " +
                          base::FormatFixed(run.page, 2, 0));
  SendReportLine(run, Blanks(57) + "Pledge Money $" + base::FormatFixed(pledge_money, 4, 0));
  run.lines_left = kLinesPerPage;
}

void PrintPaymentSchedule(const ReportInputs& inputs, ReportSink& sink, Destination destination) {
  PrintGridReport(kPaymentSchedule, inputs, sink, destination);
}

void PrintBalanceReport(const ReportInputs& inputs, ReportSink& sink, Destination destination) {
  PrintGridReport(kBalanceReport, inputs, sink, destination);
}

}  // namespace reports
