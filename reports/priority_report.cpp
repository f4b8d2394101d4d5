// The Payoff Priority Report: the creditors in payoff order and the financial profile
// without and with the plan, on one page.
#include "base/numbers.h"
#include "engine/format.h"
#include "reports/reports.h"

namespace reports {

namespace {

std::string Blanks(int n) {
  return std::string(static_cast<std::size_t>(n), ' ');
}

struct ProfileRow {
  const char* label;  // 29 characters
  // Pointers to members, so that the table can be constant and is applied to whichever schedule is
  // printed. The debts row names the same field twice because the plan does not change what is
  // owed at the start.
  double engine::PayoffSchedule::*without;
  double engine::PayoffSchedule::*using_plan;
  // Selects the formatter for both values of the row: a month count instead of an amount.
  bool months;
};

constexpr ProfileRow kProfileRows[] = {
    {"Total outstanding debts......", &engine::PayoffSchedule::TotalDebts,
     &engine::PayoffSchedule::TotalDebts, false},
    {"Total interest paid..........", &engine::PayoffSchedule::InterestWithout,
     &engine::PayoffSchedule::InterestUsing, false},
    {"Total money paid.............", &engine::PayoffSchedule::PaidWithout,
     &engine::PayoffSchedule::PaidUsing, false},
    {"Number of months required....", &engine::PayoffSchedule::MonthsWithout,
     &engine::PayoffSchedule::MonthsUsing, true},
};

}  // namespace

// Right-aligns an amount after the commas are in, since they change its length: 1234.5 at width 9
// becomes "1,234.50", eight characters, and gets one blank in front. A text wider than the column
// is returned whole and pushes the rest of the row to the right.
std::string PriorityMoney(double value, int width) {
  std::string text = base::FormatFixed(value, 2);
  // Entered amounts stay below 100,000 and take one comma at most; an amount read from a
  // plan file is not limited, and a million gets its second comma rather than "1000,000.00".
  engine::InsertThousandsCommas(text);
  const std::size_t wanted = static_cast<std::size_t>(width);
  // The sizes are unsigned, so the comparison has to come before the subtraction, which would
  // otherwise wrap around.
  return text.size() < wanted ? std::string(wanted - text.size(), ' ') + text : text;
}

// Sends one page header and never looks at lines_left, so added rows would not cause a page break.
// The order of plan.Creditors is taken as the payoff order; nothing is sorted here.
void PrintPriorityReport(const ReportInputs& inputs, ReportSink& sink, Destination destination) {
  const engine::Plan& plan = inputs.plan;
  const engine::PayoffSchedule& schedule = inputs.schedule;
  const int count = std::min<int>(plan.CreditorCount, engine::kMaxCreditors);

  ReportRun run = StartReportRun(inputs, sink, destination);
  if (destination == Destination::kToPrinter)
    SendPrinterSequence(sink, inputs.printer.CompressedSequence);
  SendPageHeader(run, plan.PledgeMoney, "Payoff Priority Report", 55, 48);

  SendReportLine(run, "");
  SendReportLine(run, "");
  SendReportLine(run,
                 "                             Payoff                                            "
                 " Starting          Monthly               ");
  SendReportLine(run,
                 "                            Priority       Creditor               Apr          "
                 "  Balance          Payment               ");
  SendReportLine(run, "");

  // k is the priority as printed, from 1; the creditor's slot is one lower.
  for (int k = 1; k <= count && !sink.SinkStopped; ++k) {
    const engine::Creditor& creditor = plan.Creditors[k - 1];
    SendReportLine(run, Blanks(26) + "Priority " + base::FormatFixed(k, 2, 0) + Blanks(6) +
                            ReportName(creditor.Name) + Blanks(9) +
                            base::FormatFixed(creditor.Apr, 5, 2) + "%" + Blanks(9) +
                            PriorityMoney(creditor.Balance, 9) + Blanks(8) +
                            PriorityMoney(creditor.MinimumPayment, 8) + Blanks(1));
  }

  SendReportLine(run, "");
  SendReportLine(run, "");
  SendReportLine(run,
                 "                Financial Profile Without Tulmo                           "
                 "Financial Profile Using Tulmo                             ");
  SendReportLine(run, "");
  // Needs no stop test of its own: SendReportLine drops the lines once the sink has stopped.
  for (const ProfileRow& row : kProfileRows) {
    const auto format = row.months ? engine::FormatMonths : engine::FormatAmount;
    SendReportLine(run, Blanks(16) + row.label + format(schedule.*row.without) + Blanks(16) +
                            row.label + format(schedule.*row.using_plan) + Blanks(16));
  }
  SendReportLine(run, "");
  // The 74 blanks put this label under the right-hand labels: 16 + a 29-character label + a
  // 13-character amount + 16.
  SendReportLine(run, Blanks(74) + "Total savings realized......." +
                          engine::FormatAmount(schedule.Savings) + Blanks(16));

  if (destination == Destination::kToPrinter) {
    SendLine(sink, Destination::kToPrinter, "\f", LineMode::kRawText);
    SendPrinterSequence(sink, inputs.printer.NormalSequence);
  }
}

}  // namespace reports
