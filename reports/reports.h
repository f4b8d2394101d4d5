// The three 132-column reports: the Monthly Payment Schedule, the Monthly Balance Report and
// the Payoff Priority Report, sent line by line to the screen list or to the printer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/plan.h"
#include "platform/devices.h"
#include "printer/printer_definition.h"
#include "reports/report_sink.h"

namespace reports {

// What a report is built from: the plan in priority order after the engine's run, its
// schedule, the active printer's sequences and the system date.
struct ReportInputs {
  const engine::Plan& plan;
  const engine::PayoffSchedule& schedule;
  const printer::PrinterDefinition& printer;
  base::Date today;
};

// The state of one report run.
struct ReportRun {
  ReportSink& sink;
  Destination destination;
  std::string date_text;    // "mm/dd/yyyy" with blanks, not zeros, in front of one digit
  int first_year_base = 0;  // year block y is labelled base + y
  int page = 0;
  int lines_left = 0;
};

ReportRun StartReportRun(const ReportInputs& inputs, ReportSink& sink, Destination destination);

// The date text " 3/ 7/1994" for 7 March 1994.
std::string DateText(const base::Date& date);
// The year before this one, or this year for a plan made in December to start in January.
int FirstYearBase(const base::Date& date, int start_month);

// A creditor name in its 12 characters. Control bytes, which only a plan file can bring in,
// are blanked: on the printer they would eject the page or start an escape sequence.
std::string ReportName(const std::string& name);

// Pads with blanks to the report width, or cuts at it.
std::string FitReportLine(std::string text);

// Sends one whole line of report width while the sink is not stopped.
void SendReportLine(ReportRun& run, std::string text);
// The five header lines of a new page; lines-left starts again at 50.
void SendPageHeader(ReportRun& run, double pledge_money, std::string_view title, int blanks_before,
                    int blanks_after);

void PrintPaymentSchedule(const ReportInputs& inputs, ReportSink& sink, Destination destination);
void PrintBalanceReport(const ReportInputs& inputs, ReportSink& sink, Destination destination);
void PrintPriorityReport(const ReportInputs& inputs, ReportSink& sink, Destination destination);

// The reports asked for: one of the three, or all three in order.
enum class ReportKind : std::uint8_t {
  kPaymentSchedule = 0,
  kBalance = 1,
  kPriority = 2,
  kAll = 3
};

using ReportPrinter = void (*)(const ReportInputs&, ReportSink&, Destination);
// The three in order, by the kind of each.
inline constexpr ReportPrinter kReportPrinters[] = {PrintPaymentSchedule, PrintBalanceReport,
                                                    PrintPriorityReport};

// The places in kReportPrinters that a kind stands for, first up to end; none for a kind
// outside the four.
struct ReportRange {
  std::size_t first = 0, end = 0;
};
inline ReportRange ReportsOf(ReportKind kind) {
  if (kind > ReportKind::kAll) return {};
  if (kind == ReportKind::kAll) return {0, std::size(kReportPrinters)};
  const auto one = static_cast<std::size_t>(kind);
  return {one, one + 1};
}

// The priority report's money format: two decimals, thousands separated by commas from
// 1,000.00 on, right-aligned in `width` characters (wider when needed).
std::string PriorityMoney(double value, int width);

}  // namespace reports
