// Fuzz entry point for loading plan files: any bytes must give a loaded plan that saves and
// loads again unchanged, or a refusal that leaves the plan untouched. Every loaded plan then
// goes through the engine, the profile's number formats and all three reports, to the
// screen list and to a printer, as the profile screen would take it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/format.h"
#include "engine/plan.h"
#include "planfiles/plan_file.h"
#include "printer/printer_definition.h"
#include "reports/report_sink.h"
#include "reports/reports.h"
#include "tests/support/recording_printer.h"
#include "tests/support/virtual_console.h"
#include "tui/console.h"
#include "tui/printer_channel.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

bool SamePlan(const engine::Plan& a, const engine::Plan& b) {
  if (a.CreditorCount != b.CreditorCount || a.StartMonth != b.StartMonth ||
      a.PlanKind != b.PlanKind || a.PledgeMoney != b.PledgeMoney || a.Strategy != b.Strategy ||
      a.FileName != b.FileName) {
    return false;
  }
  for (int i = 0; i < engine::kMaxCreditors; ++i) {
    const engine::Creditor& x = a.Creditors[i];
    const engine::Creditor& y = b.Creditors[i];
    if (x.Name != y.Name || x.Apr != y.Apr || x.Balance != y.Balance ||
        x.MinimumPayment != y.MinimumPayment || x.EliminationRatio != y.EliminationRatio) {
      return false;
    }
  }
  return true;
}

engine::Plan SamplePlan() {
  engine::Plan plan;
  plan.Strategy = engine::Strategy::kQuickElimination;
  plan.FileName = "SAMPLE";
  plan.CreditorCount = 1;
  plan.Creditors[0] = {"VISA        ", 18.5, 1200.0, 40.0, 0.0};
  return plan;
}

void CheckAmount(double value) {
  Check(engine::FormatAmount(value).size() >= engine::kFigureWidth);
}

void CheckMonths(double value) {
  Check(engine::FormatMonths(value).size() >= engine::kFigureWidth);
}

// The three reports to one destination; the screen list gets whole 132-column lines.
void CheckReports(const reports::ReportInputs& inputs, reports::ReportSink& sink,
                  reports::Destination destination) {
  reports::ClearScreenLines(sink);
  sink.SinkStopped = false;
  reports::PrintPaymentSchedule(inputs, sink, destination);
  reports::PrintBalanceReport(inputs, sink, destination);
  reports::PrintPriorityReport(inputs, sink, destination);
  Check(!sink.SinkStopped);
  for (const reports::ScreenLine* line = sink.Lines.First(); line; line = line->Next) {
    Check(line->Text.size() == reports::kReportWidth);
  }
}

// The profile screen's run of the engine and its figures, then the reports on its result.
void CheckEngineAndReports(const engine::Plan& loaded) {
  engine::Plan plan = loaded;
  if (engine::CreditorsInUse(plan) == 0) return;  // the profile only says there is nothing
  engine::PayoffSchedule schedule;
  engine::EngineObserver observer;
  observer.Baseline = [](const engine::BaselineProgress& totals) {
    CheckAmount(totals.TotalDebts);
    CheckAmount(totals.InterestWithout);
    CheckAmount(totals.PaidWithout);
    CheckMonths(totals.MonthsWithout);
  };
  engine::RunEngine(plan, schedule, observer);
  Check(plan.CreditorCount == loaded.CreditorCount);
  (void)engine::BaselineUndetermined(schedule);
  (void)engine::PlanUndetermined(plan, schedule);
  for (double value : {schedule.InterestUsing, schedule.PaidUsing, schedule.Savings}) {
    CheckAmount(value);
  }
  CheckMonths(schedule.MonthsUsing);

  testsupport::VirtualConsole vc;
  tui::Console console{tui::Devices{vc, vc, vc, vc}};
  testsupport::RecordingPrinter printer;
  tui::PrinterChannel channel{printer, console};
  reports::ReportSink sink{channel};
  const printer::PrinterDefinition active = printer::FactoryPrinter();
  const reports::ReportInputs inputs{plan, schedule, active, {2026, 12, 20}};
  CheckReports(inputs, sink, reports::Destination::kToScreen);
  Check(!sink.Lines.Empty());
  CheckReports(inputs, sink, reports::Destination::kToPrinter);
  Check(sink.Lines.Empty() && !printer.received().empty());
}

void CheckLoad(std::string_view bytes) {
  const engine::Plan before = SamplePlan();
  engine::Plan plan = before;
  const planfiles::PlanFileLoad result = planfiles::DecodePlanFile(bytes, plan);
  if (result != planfiles::PlanFileLoad::kLoaded) {
    Check(SamePlan(plan, before));
    return;
  }
  Check(plan.CreditorCount <= engine::kMaxCreditors && plan.Strategy == before.Strategy &&
        plan.FileName == before.FileName);
  const planfiles::PlanFileRecord record = planfiles::MakePlanFileRecord(plan);
  engine::Plan again = before;
  const std::string_view saved(reinterpret_cast<const char*>(record.Bytes.data()),
                               record.Bytes.size());
  Check(planfiles::DecodePlanFile(saved, again) == planfiles::PlanFileLoad::kLoaded &&
        SamePlan(plan, again));
  CheckEngineAndReports(plan);
}

}  // namespace

// Each input is loaded as it stands, and also read as (offset, byte) pairs patched into a
// valid record, so that mutations also reach the loading past the marker checks.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CheckLoad(std::string_view(reinterpret_cast<const char*>(data), size));

  engine::Plan plan = SamplePlan();
  plan.CreditorCount = 3;
  plan.Creditors[1] = {"MORTGAGE", 6.5, 99999.99, 900.0, 0.009};
  plan.Creditors[2] = {"", 0.0, 0.0, 0.0, 0.5};
  planfiles::PlanFileRecord record = planfiles::MakePlanFileRecord(plan);
  for (std::size_t i = 0; i + 2 < size; i += 3) {
    const std::size_t offset = (std::size_t{data[i]} << 8 | data[i + 1]) % record.Bytes.size();
    record.Bytes[offset] = data[i + 2];
  }
  CheckLoad(
      std::string_view(reinterpret_cast<const char*>(record.Bytes.data()), record.Bytes.size()));
  return 0;
}
