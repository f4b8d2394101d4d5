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

// The printer definition report --print frames the reports with: the configuration file's,
// or the factory printer when there is none to read.
printer::PrinterDefinition CommandLinePrinter(platform::FileStore& files) {
  // Filled in first, so that this definition is what remains when there is no configuration
  // record.
  printer::PrinterDefinition printer = printer::FactoryPrinter();
  if (const std::optional<config::ConfigRecord> record = config::ReadConfigFile(files)) {
    config::ColourScheme colours;  // the screen's business, not the printer's
    config::ReadConfigRecord(*record, colours, printer);
  }
  return printer;
}

struct ReportKindName {
  std::string_view option;
  reports::ReportKind kind;
};
// The one table behind both the values --kind accepts and the lookup in Kind(), so an entry added
// here is both allowed and understood.
constexpr std::array<ReportKindName, 4> kReportKinds = {{
    {"all", reports::ReportKind::kAll},
    {"payments", reports::ReportKind::kPaymentSchedule},
    {"balances", reports::ReportKind::kBalance},
    {"priority", reports::ReportKind::kPriority},
}};

// The schedule's rows as the CSV has them: from the start month through the last month with a
// payment or a balance, each creditor in priority order.
Json ScheduleJson(const PlanRun& run, const base::Date& today) {
  Json rows = Json::array();
  const int count = engine::CreditorsInUse(run.plan);
  // One object per creditor per month, with months as the outer loop: two creditors over months 3
  // to 5 give six rows. Both ends are included, and without creditors the result is an empty
  // array, not null.
  for (int m = engine::FirstPlanMonth(run.plan);
       m <= reports::LastActiveMonth(run.plan, run.schedule); ++m) {
    for (int k = 0; k < count; ++k) {
      // The arrays are indexed by creditor first and then by the plan month itself, not by its
      // distance from the start month. Only the priority is shifted, from index 0 to 1.
      rows.push_back({{"month", MonthOf(run.plan, today, m)},
                      {"creditor", reports::Utf8Name(run.plan.Creditors[k].Name)},
                      {"priority", k + 1},
                      {"payment", JsonAmount(run.schedule.MonthlyPayments[k][m])},
                      {"balance", JsonAmount(run.schedule.MonthlyBalances[k][m])}});
    }
  }
  return rows;
}

// Does no sorting: the priority is the creditor's position in run.plan, so this must be given the
// plan of a finished strategy run. The payment shown is the creditor's minimum, not a scheduled
// one.
Json PriorityJson(const PlanRun& run) {
  Json creditors = Json::array();
  for (int k = 0; k < engine::CreditorsInUse(run.plan); ++k) {
    const engine::Creditor& c = run.plan.Creditors[k];
    creditors.push_back({{"priority", k + 1},
                         {"creditor", reports::Utf8Name(c.Name)},
                         {"apr", JsonAmount(c.Apr)},
                         {"balance", JsonAmount(c.Balance)},
                         {"payment", JsonAmount(c.MinimumPayment)}});
  }
  return creditors;
}

class ReportCommand : public PlanCommand {
 public:
  explicit ReportCommand(CLI::App& planner)
      : PlanCommand(planner, "report", "The reports as text, CSV or JSON, or sent to LPT1",
                    "the reports", {"text", "csv", "json"}) {
    std::vector<std::string> kinds;
    for (const ReportKindName& k : kReportKinds) kinds.emplace_back(k.option);
    // The parser writes straight into kind_ and print_, so the command must stay alive and in
    // place until the command line has been parsed.
    app.add_option("--kind", kind_, "all (default), payments, balances or priority")
        ->check(CLI::IsMember(kinds));
    // get_option throws when the name is unknown, so this relies on the PlanCommand constructor
    // having added --output already.
    app.add_flag("--print", print_, "Send the reports to LPT1 with the printer's sequences")
        ->excludes(app.get_option("--output"));
  }

  // Refuses --print with csv or json. An excludes rule would not do, since it reacts to an option
  // being given at all, and --print together with an explicit text format is allowed.
  Outcome CheckOptions() override {
    if (print_ && format_ != "text") {
      return Failed(kExitUsage, "--print: only the text reports can be printed");
    }
    return {};
  }

  // Printing is handled first and ignores format_, which CheckOptions has limited to text by then.
  // The other branches return their document as the outcome's text.
  Outcome Answer(const Loaded& loaded, CommandLineDevices& devices) override {
    const base::Date& today = loaded.today;
    const std::unique_ptr<PlanRun> run = RunStrategy(loaded.plan, loaded.choice);
    const reports::ReportKind kind = Kind();
    if (print_) {
      const printer::PrinterDefinition printer = CommandLinePrinter(devices.files);
      tui::PrinterChannel channel(devices.printer);
      reports::ReportSink sink(channel);
      // A refusal by the printer becomes the file problem exit code. On success the outcome is
      // empty, because the report has gone to the printer and nothing is left to write.
      if (!reports::PrintReports({run->plan, run->schedule, printer, today}, sink, kind)) {
        return Failed(kExitFileProblem, "LPT1: the printer did not accept the report");
      }
      return {};
    }
    if (format_ == "json") {
      Json document = {{"plan", JsonSettings(plan_path, loaded.plan, today)},
                       {"strategy", JsonStrategy(loaded.choice)}};
      // Each schedule row carries payment and balance together, so all, payments and balances give
      // the same JSON; only priority has a form of its own.
      if (kind == reports::ReportKind::kPriority) {
        document["creditors"] = PriorityJson(*run);
      } else {
        document["schedule"] = ScheduleJson(*run, today);
      }
      return {kExitSuccess, JsonText(document), {}};
    }
    if (format_ == "csv") {
      // For all, payments and balances share one schedule table; asked for singly, either leaves
      // the switch and becomes a month grid, with kind telling MonthGridCsv which.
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
    // Here the report keeps its CP437 bytes, so a saved file differs from what the terminal shows
    // wherever a character lies outside ASCII.
    return {kExitSuccess, text, {}};
  }

 private:
  // The IsMember check lets through only names from the table, so the last return is a fallback
  // that agrees with the default of kind_.
  reports::ReportKind Kind() const {
    for (const ReportKindName& k : kReportKinds)
      if (k.option == kind_) return k.kind;
    return reports::ReportKind::kAll;
  }

  std::string kind_ = "all";
  bool print_ = false;
};

}  // namespace

std::unique_ptr<Command> DefineReportCommand(CLI::App& planner) {
  return std::make_unique<ReportCommand>(planner);
}

}  // namespace planner::commands
