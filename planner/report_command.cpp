// planner report: the three reports as text or CSV, or sent to LPT1 as Alt-P sends them.
#include <array>

#include "config/config_file.h"
#include "planner/command.h"
#include "planner/commands.h"
#include "platform/cp437.h"
#include "reports/report_export.h"
#include "reports/reports.h"
#include "reports/viewer.h"
#include "tui/printer_channel.h"

namespace planner::commands {

namespace {

struct ReportKindName {
  std::string_view option;
  reports::ReportKind kind;
};
constexpr std::array<ReportKindName, 4> kReportKinds = {{
    {"all", reports::ReportKind::kAll},
    {"payments", reports::ReportKind::kPaymentSchedule},
    {"balances", reports::ReportKind::kBalance},
    {"priority", reports::ReportKind::kPriority},
}};

class ReportCommand : public Command {
 public:
  explicit ReportCommand(CLI::App& planner)
      : Command(planner, "report", "The reports as text or CSV, or sent to LPT1") {
    AddPlanArgument(*this);
    strategy_.Add(app);
    AddDateOption(app, date_, "Date the reports as prepared on this day");
    std::vector<std::string> kinds;
    for (const ReportKindName& k : kReportKinds) kinds.emplace_back(k.option);
    app.add_option("--kind", kind_, "all (default), payments, balances or priority")
        ->check(CLI::IsMember(kinds));
    AddFormatOption(app, format_, {"text", "csv"});
    CLI::Option* output = AddOutputOption(*this, "the reports");
    app.add_flag("--print", print_, "Send the reports to LPT1 with the printer's sequences")
        ->excludes(output);
  }

  Outcome Run(CommandLineDevices& devices) override {
    if (print_ && format_ == "csv") {
      return Failed(kExitUsage, "--print: only the text reports can be printed");
    }
    std::string error;
    const std::optional<engine::Plan> plan = LoadPlan(devices.files, plan_path, error);
    if (!plan) return Failed(kExitFileProblem, error);
    const base::Date today = DayOf(date_, devices.clock);
    const std::unique_ptr<PlanRun> run = RunStrategy(*plan, strategy_.Chosen().strategy);
    const reports::ReportKind kind = Kind();
    if (print_) {
      const printer::PrinterDefinition printer = CommandLinePrinter(devices.files);
      tui::PrinterChannel channel(devices.printer);
      reports::ReportSink sink(channel);
      if (!reports::PrintReports({run->plan, run->schedule, printer, today}, sink, kind)) {
        return Failed(kExitFileProblem, "LPT1: the printer did not accept the report");
      }
      return {};
    }
    if (format_ == "csv") {
      switch (kind) {
        case reports::ReportKind::kPriority:
          return {kExitSuccess, reports::PriorityCsv(run->plan), {}};
        case reports::ReportKind::kAll:
          return {kExitSuccess, reports::ScheduleCsv(run->plan, run->schedule, today), {}};
        case reports::ReportKind::kPaymentSchedule:
        case reports::ReportKind::kBalance:
          break;
      }
      return {kExitSuccess, reports::MonthGridCsv(run->plan, run->schedule, today, kind), {}};
    }
    const printer::PrinterDefinition unused;
    const std::string text = reports::ReportText({run->plan, run->schedule, unused, today}, kind);
    // A terminal would take a name's bytes as its own controls; a file or a pipe keeps them.
    if (devices.out_is_terminal && ToStandardOutput(*this)) {
      return {kExitSuccess, platform::Cp437TextToUtf8(text), {}};
    }
    return {kExitSuccess, text, {}};
  }

 private:
  reports::ReportKind Kind() const {
    for (const ReportKindName& k : kReportKinds)
      if (k.option == kind_) return k.kind;
    return reports::ReportKind::kAll;
  }

  StrategyOptions strategy_;
  std::string date_;
  std::string kind_ = "all";
  std::string format_;
  bool print_ = false;
};

}  // namespace

std::unique_ptr<Command> DefineReportCommand(CLI::App& planner) {
  return std::make_unique<ReportCommand>(planner);
}

}  // namespace planner::commands
