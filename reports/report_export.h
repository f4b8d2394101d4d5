// The reports outside the viewer: printed in one go, as plain text for a print spooler, and
// as CSV for a spreadsheet.
#pragma once

#include <string>
#include <string_view>

#include "base/date.h"
#include "engine/plan.h"
#include "reports/report_sink.h"
#include "reports/reports.h"
#include "reports/viewer.h"

namespace reports {

// Prints one report kind, or all three in order, with destination printer, as Alt-P in the
// viewer does; a print run the printer gave up on skips the reports after it.
// False when the sink stopped.
bool PrintReports(const ReportInputs& inputs, ReportSink& sink, ReportKind kind);

// The printed lines and page breaks of the kind without the printer's sequences: lines end
// in LF instead of CR LF, pages in form feeds. inputs.printer is not used.
std::string ReportText(const ReportInputs& inputs, ReportKind kind);

// The schedule, RFC 4180: a header row, then for every schedule month from the start month
// through the last month with a payment or a balance, one row per creditor in priority
// order: month (YYYY-MM, the years labelled as in the reports), creditor, priority, payment,
// balance.
std::string ScheduleCsv(const engine::Plan& plan, const engine::PayoffSchedule& schedule,
                        const base::Date& today);

// The payment schedule (kPaymentSchedule) or the balance report (kBalance) in the printed
// report's shape: one row per creditor in priority order with the priority report's columns,
// then one column per schedule month, headed YYYY-MM, over the months ScheduleCsv covers.
std::string MonthGridCsv(const engine::Plan& plan, const engine::PayoffSchedule& schedule,
                         const base::Date& today, ReportKind kind);

// One row per creditor in priority order with the priority report's columns.
std::string PriorityCsv(const engine::Plan& plan);

// A creditor name as UTF-8 for text outside the printer: its code page 437 characters
// converted, control bytes blanked as on paper, trailing blanks dropped.
std::string Utf8Name(const std::string& name);

// The last schedule month in which some creditor in use has a payment or a balance; the
// month before the plan's first month when none has.
int LastActiveMonth(const engine::Plan& plan, const engine::PayoffSchedule& schedule);

// "YYYY-MM" of schedule month m (1..72) with year block y labelled base + y.
std::string CalendarMonth(int first_year_base, int month);

// One CSV field as the exports write it: quoted where it must be, a name a spreadsheet would
// take for a formula with a leading apostrophe.
std::string CsvText(std::string_view text);
// An amount with two decimals and a point; one that is not a finite number in words.
std::string CsvAmount(double value);

}  // namespace reports
