/*
 * Puts the reports and the schedule into forms other than the viewer's: a print run, the same run
 * as text, and CSV. ReportText calls PrintReports with a printer that collects bytes, so the text
 * comes from the same report code as the paper. The CSV functions read plan and schedule directly,
 * and both schedule exports take their months from FirstPlanMonth and LastActiveMonth, which keeps
 * their ranges alike.
 */
#include "reports/report_export.h"

#include <algorithm>

#include "base/csv_field.h"
#include "base/numbers.h"
#include "platform/cp437.h"
#include "reports/viewer.h"
#include "tui/printer_channel.h"

namespace reports {

namespace {

constexpr std::string_view kCsvLineEnd = "\r\n";

// A printer that keeps what it is sent.
class CapturePrinter : public platform::Printer {
 public:
  bool Write(std::string_view bytes) override {
    bytes_.append(bytes);
    return true;
  }
  std::string& bytes() { return bytes_; }

 private:
  std::string bytes_;
};

// A value that is not a finite number, which only a crafted plan file brings about, is said
// in words: a spreadsheet would read "Inf" as a number.
std::string CsvMoney(double value) {
  const std::string words = base::NotFiniteWords(value);
  return words.empty() ? base::FormatFixed(value, 2) : words;
}

constexpr std::string_view kPriorityHeader =
    "Priority,Creditor,APR,Starting Balance,Monthly Payment";

// The priority report's columns of the creditor in slot k.
std::string PriorityFields(const engine::Plan& plan, int k) {
  const engine::Creditor& creditor = plan.Creditors[k];
  return std::to_string(k + 1) + "," + base::CsvField(Utf8Name(creditor.Name)) + "," +
         CsvMoney(creditor.Apr) + "," + CsvMoney(creditor.Balance) + "," +
         CsvMoney(creditor.MinimumPayment);
}

}  // namespace

bool PrintReports(const ReportInputs& inputs, ReportSink& sink, ReportKind kind) {
  const ReportRange reports = ReportsOf(kind);
  // A kind outside the four ends here, before the sink is touched, so SinkStopped keeps its
  // earlier value.
  if (reports.first == reports.end) return false;
  sink.SinkStopped = false;
  for (std::size_t i = reports.first; i < reports.end && !sink.SinkStopped; ++i) {
    kReportPrinters[i](inputs, sink, Destination::kToPrinter);
  }
  return !sink.SinkStopped;
}

std::string ReportText(const ReportInputs& inputs, ReportKind kind) {
  // ReportInputs holds references, so this definition has to live until PrintReports returns.
  const printer::PrinterDefinition no_sequences;
  const ReportInputs plain{inputs.plan, inputs.schedule, no_sequences, inputs.today};
  CapturePrinter capture;
  tui::PrinterChannel channel(capture);
  ReportSink sink(channel);
  PrintReports(plain, sink, kind);
  // Report lines carry no control bytes (names are blanked), so every CR is a line end.
  std::string& bytes = capture.bytes();
  std::erase(bytes, '\r');
  // bytes refers into capture, so the return copies the text out before capture is destroyed.
  return bytes;
}

std::string Utf8Name(const std::string& name) {
  std::string text;
  // ReportName cuts the name to 12 characters while one byte is still one character; after the
  // conversion a character can take several. The cast yields codes 128 to 255 even where char is
  // signed.
  for (char c : ReportName(name)) {
    text += platform::Cp437ToUtf8(static_cast<std::uint8_t>(c));
  }
  // For a name of blanks only, find_last_not_of gives npos and npos + 1 wraps to 0, so the whole
  // text goes. "AB" with two trailing blanks is erased from position 2.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

int LastActiveMonth(const engine::Plan& plan, const engine::PayoffSchedule& schedule) {
  const int first = engine::FirstPlanMonth(plan);
  // When no month is active this value stands, and the callers' loops from first to last run zero
  // times, leaving no month rows or columns.
  int last = first - 1;
  for (int k = 0; k < engine::CreditorsInUse(plan); ++k) {
    for (int m = first; m <= engine::kLastMonth; ++m) {
      // A NaN also compares unequal to 0, so a month holding one counts as active.
      if (schedule.MonthlyPayments[k][m] != 0 || schedule.MonthlyBalances[k][m] != 0) {
        last = std::max(last, m);
      }
    }
  }
  return last;
}

std::string CalendarMonth(int first_year_base, int month) {
  // Months count from 1, so 1 is taken off before dividing: month 12 stays in year block 1 and 13
  // opens block 2. With base 1993, month 14 gives 1993 + 1 + 1 = 1995 and calendar month 2, hence
  // "1995-02".
  const int year = first_year_base + (month - 1) / 12 + 1;
  std::string text = base::FormatFixed(year, 4, 0) + "-";
  const int calendar_month = (month - 1) % 12 + 1;
  if (calendar_month < 10) text += '0';
  return text + base::FormatFixed(calendar_month, 0);
}

std::string ScheduleCsv(const engine::Plan& plan, const engine::PayoffSchedule& schedule,
                        const base::Date& today) {
  std::string csv = "Month,Creditor,Priority,Payment,Balance";
  csv += kCsvLineEnd;
  const int base = FirstYearBase(today, engine::FirstPlanMonth(plan));
  const int count = engine::CreditorsInUse(plan);
  for (int m = engine::FirstPlanMonth(plan); m <= LastActiveMonth(plan, schedule); ++m) {
    const std::string month = CalendarMonth(base, m);
    for (int k = 0; k < count; ++k) {
      csv += month + "," + base::CsvField(Utf8Name(plan.Creditors[k].Name)) + "," +
             std::to_string(k + 1) + "," + CsvMoney(schedule.MonthlyPayments[k][m]) + "," +
             CsvMoney(schedule.MonthlyBalances[k][m]);
      csv += kCsvLineEnd;
    }
  }
  return csv;
}

std::string MonthGridCsv(const engine::Plan& plan, const engine::PayoffSchedule& schedule,
                         const base::Date& today, ReportKind kind) {
  // Any kind but kBalance selects the payments, kPriority and kAll included.
  const auto& values =
      kind == ReportKind::kBalance ? schedule.MonthlyBalances : schedule.MonthlyPayments;
  const int first = engine::FirstPlanMonth(plan);
  const int last = LastActiveMonth(plan, schedule);
  const int base = FirstYearBase(today, first);
  std::string csv(kPriorityHeader);
  for (int m = first; m <= last; ++m) csv += "," + CalendarMonth(base, m);
  csv += kCsvLineEnd;
  for (int k = 0; k < engine::CreditorsInUse(plan); ++k) {
    csv += PriorityFields(plan, k);
    for (int m = first; m <= last; ++m) csv += "," + CsvMoney(values[k][m]);
    csv += kCsvLineEnd;
  }
  return csv;
}

std::string PriorityCsv(const engine::Plan& plan) {
  std::string csv(kPriorityHeader);
  csv += kCsvLineEnd;
  for (int k = 0; k < engine::CreditorsInUse(plan); ++k) {
    csv += PriorityFields(plan, k);
    csv += kCsvLineEnd;
  }
  return csv;
}

std::string CsvText(std::string_view text) {
  return base::CsvField(text);
}

std::string CsvAmount(double value) {
  return CsvMoney(value);
}

}  // namespace reports
