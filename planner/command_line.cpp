#include "planner/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

#include "base/date.h"
#include "config/config_file.h"
#include "engine/plan.h"
#include "planfiles/plan_file.h"
#include "planner/command_export.h"
#include "planner/command_import.h"
#include "planner/financial_profile.h"
#include "platform/cp437.h"
#include "platform/posix_file_store.h"
#include "reports/payoff_chart.h"
#include "reports/report_export.h"
#include "reports/reports.h"
#include "reports/viewer.h"
#include "tui/printer_channel.h"

#ifndef PLANNER_VERSION
#define PLANNER_VERSION "unknown"
#endif

namespace planner {

namespace {

struct StrategyName {
  std::string_view option;
  engine::Strategy strategy;
  std::string_view title;
};
constexpr std::array<StrategyName, 3> kStrategies = {{
    {"rate", engine::Strategy::kHighestRate, "Highest Annual Percentage Rate"},
    {"charge", engine::Strategy::kHighestFinanceCharge, "Highest Monthly Finance Charge"},
    {"quick", engine::Strategy::kQuickElimination, "Quick Elimination"},
}};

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

struct Options {
  std::string plan_path;
  std::string strategy = "rate";
  std::string kind = "all";
  std::string format = "text";
  std::string date;  // empty: today
  std::string output;
  bool print = false;
};

// A command's result: what goes to standard output (or --output), or why it failed.
struct Outcome {
  int status = kExitSuccess;
  std::string output;
  std::string error;
};

Outcome Failed(int status, std::string error) {
  return {status, {}, std::move(error)};
}

const StrategyName& Strategy(const Options& options) {
  for (const StrategyName& s : kStrategies)
    if (s.option == options.strategy) return s;
  return kStrategies[0];
}

reports::ReportKind ReportKind(const Options& options) {
  for (const ReportKindName& k : kReportKinds)
    if (k.option == options.kind) return k.kind;
  return reports::ReportKind::kAll;
}

std::optional<base::Date> ParseDate(std::string_view text) {
  const auto digits = [&](std::size_t from, std::size_t count) {
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
      if (text[i] < '0' || text[i] > '9') return -1;
      value = value * 10 + (text[i] - '0');
    }
    return value;
  };
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const int year = digits(0, 4), month = digits(5, 2), day = digits(8, 2);
  if (year < 1 || month < 0 || day < 0) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year(year),
                                         std::chrono::month(static_cast<unsigned>(month)),
                                         std::chrono::day(static_cast<unsigned>(day))};
  if (!date.ok()) return std::nullopt;
  return base::Date{year, month, day};
}

// Why a plan file could not be opened, as far as the file system tells.
std::string OpenProblem(const std::string& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (!std::filesystem::exists(status)) return "no such file";
  if (std::filesystem::is_directory(status)) return "is a directory";
  if (!std::filesystem::is_regular_file(status)) return "not a regular file";
  return "cannot be opened";
}

std::optional<engine::Plan> LoadPlan(const std::string& path, std::string& error) {
  const std::filesystem::path file(path);
  std::string directory = file.parent_path().string();
  if (directory.empty()) directory = ".";
  platform::PosixFileStore store(directory);
  const platform::FileRead read =
      store.ReadFileStart(file.filename().string(), planfiles::kPlanRecordSize);
  if (read.status == platform::ReadStatus::kCannotOpen) {
    error = path + ": " + OpenProblem(path);
    return std::nullopt;
  }
  if (read.status == platform::ReadStatus::kReadError) {
    error = path + ": cannot be read";
    return std::nullopt;
  }
  if (read.bytes.size() < planfiles::kPlanRecordSize) {
    error = path + ": not a plan file (" + std::to_string(read.bytes.size()) +
            " bytes, a plan has " + std::to_string(planfiles::kPlanRecordSize) + ")";
    return std::nullopt;
  }
  engine::Plan plan;
  if (planfiles::DecodePlanFile(read.bytes, plan) != planfiles::PlanFileLoad::kLoaded) {
    error = path + ": not a plan file (its markers are wrong)";
    return std::nullopt;
  }
  if (engine::CreditorsInUse(plan) == 0) {
    error = path + ": there are no records to print";
    return std::nullopt;
  }
  return plan;
}

// The plan after one run of the engine.
struct PlanRun {
  engine::Plan plan;
  engine::PayoffSchedule schedule;
};

// Every engine run of the command line: a fresh copy of the loaded plan for each strategy.
std::unique_ptr<PlanRun> RunStrategy(const engine::Plan& loaded, engine::Strategy strategy) {
  auto run = std::make_unique<PlanRun>();
  run->plan = loaded;
  run->plan.Strategy = strategy;
  engine::RunEngine(run->plan, run->schedule);
  return run;
}

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// The profile window's rows 4..18 from column 20, without trailing blanks.
std::string ProfileText(const PlanRun& run) {
  constexpr int kFirstRow = 4, kLastRow = 18;
  std::array<std::string, kLastRow - kFirstRow + 1> rows;
  const auto put = [&](int column, int row, std::string_view text) {
    std::string& line = rows[static_cast<std::size_t>(row - kFirstRow)];
    const auto at = static_cast<std::size_t>(column - kProfileLabelColumn);
    if (line.size() < at + text.size()) line.resize(at + text.size(), ' ');
    line.replace(at, text.size(), text);
  };
  for (const ProfileHeading& heading : kProfileHeadings)
    put(heading.Column, heading.Row, heading.Text);
  const std::array<std::string, 9> values = ProfileValues(run.plan, run.schedule);
  for (std::size_t i = 0; i < kProfileLabels.size(); ++i) {
    put(kProfileLabelColumn, kProfileLabels[i].Row, kProfileLabels[i].Text);
    put(kProfileValueColumn, kProfileLabels[i].Row, values[i]);
  }
  std::string text;
  for (std::string& line : rows) {
    line.erase(line.find_last_not_of(' ') + 1);
    text += line + "\n";
  }
  return text;
}

std::string RightAligned(std::string_view text, std::size_t width) {
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + std::string(text);
}

std::string CompareText(const engine::Plan& loaded) {
  constexpr std::size_t kNameWidth = 32, kFigureWidth = 16;
  std::array<std::unique_ptr<PlanRun>, kStrategies.size()> runs;
  for (std::size_t i = 0; i < kStrategies.size(); ++i)
    runs[i] = RunStrategy(loaded, kStrategies[i].strategy);

  // The largest savings in whole cents among the plans that clear every debt in time; fewer
  // months break a tie, then the order of the table.
  std::optional<std::size_t> best;
  const auto cents = [](double value) { return engine::RoundToCents(value); };
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (engine::PlanUndetermined(runs[i]->plan, runs[i]->schedule)) continue;
    const engine::PayoffSchedule& s = runs[i]->schedule;
    if (!best || cents(s.Savings) > cents(runs[*best]->schedule.Savings) ||
        (cents(s.Savings) == cents(runs[*best]->schedule.Savings) &&
         s.MonthsUsing < runs[*best]->schedule.MonthsUsing)) {
      best = i;
    }
  }

  const auto row = [&](std::string_view name, const std::array<std::string, 9>& values,
                       std::size_t first, bool savings, bool marked) {
    std::string line = std::string(name);
    line.resize(kNameWidth, ' ');
    for (std::size_t v = first; v < first + 3; ++v)
      line += RightAligned(Trimmed(values[v]), kFigureWidth);
    if (savings) line += RightAligned(Trimmed(values[8]), kFigureWidth);
    if (marked) line += "  *";
    line.erase(line.find_last_not_of(' ') + 1);
    return line + "\n";
  };
  std::string header = "Strategy";
  header.resize(kNameWidth, ' ');
  for (std::string_view title : {"Total interest", "Total paid", "Months", "Savings"})
    header += RightAligned(title, kFigureWidth);
  std::string text = header + "\n";
  text += row("Minimum payments only", ProfileValues(runs[0]->plan, runs[0]->schedule), 1, false,
              false);
  for (std::size_t i = 0; i < runs.size(); ++i) {
    text += row(kStrategies[i].title, ProfileValues(runs[i]->plan, runs[i]->schedule), 5, true,
                best == i);
  }
  text += best ? "\n* best strategy: the largest savings\n"
               : "\nNo strategy clears every debt by the end of the sixth year.\n";
  return text;
}

Outcome ReportCommand(const Options& options, const engine::Plan& loaded, const base::Date& today,
                      CommandLineDevices& devices) {
  const std::unique_ptr<PlanRun> run = RunStrategy(loaded, Strategy(options).strategy);
  const reports::ReportKind kind = ReportKind(options);
  if (options.print) {
    const printer::PrinterDefinition printer = CommandLinePrinter(devices.files);
    tui::PrinterChannel channel(devices.printer);
    reports::ReportSink sink(channel);
    if (!reports::PrintReports({run->plan, run->schedule, printer, today}, sink, kind)) {
      return Failed(kExitFileProblem, "LPT1: the printer did not accept the report");
    }
    return {};
  }
  if (options.format == "csv") {
    return {kExitSuccess,
            kind == reports::ReportKind::kPriority
                ? reports::PriorityCsv(run->plan)
                : reports::ScheduleCsv(run->plan, run->schedule, today),
            {}};
  }
  const printer::PrinterDefinition unused;
  const std::string text = reports::ReportText({run->plan, run->schedule, unused, today}, kind);
  // A terminal would take a name's bytes as its own controls; a file or a pipe keeps them.
  if (devices.out_is_terminal && options.output.empty()) {
    return {kExitSuccess, platform::Cp437TextToUtf8(text), {}};
  }
  return {kExitSuccess, text, {}};
}

std::string ChartSvg(const Options& options, const engine::Plan& loaded, const base::Date& today) {
  const StrategyName& strategy = Strategy(options);
  const std::unique_ptr<PlanRun> run = RunStrategy(loaded, strategy.strategy);
  const std::array<std::string, 9> values = ProfileValues(run->plan, run->schedule);
  const std::string title = "Months required: " + Trimmed(values[7]) +
                            " \u00b7 Interest paid: " + Trimmed(values[5]) +
                            " \u00b7 Savings: " + Trimmed(values[8]);
  const std::string subtitle =
      std::string(strategy.title) + " \u00b7 total debts " + Trimmed(values[4]) +
      " \u00b7 dashed line: minimum payments only, months required: " + Trimmed(values[3]);
  return reports::PayoffChartSvg(run->plan, run->schedule, today, title, subtitle);
}

class CommandLine {
 public:
  explicit CommandLine(CommandLineDevices& devices) : devices_(devices) { Define(); }

  int Run(const std::vector<std::string>& args) {
    // CLI11 asks only for "a subcommand" where a mistyped one should be named.
    if (!args.empty()) {
      const std::string& first = args[0];
      const auto is_command = [&](const CLI::App* command) { return command->get_name() == first; };
      if (first.starts_with("-") && first != "-h" && first != "--help" && first != "--version") {
        return Emit(Failed(kExitUsage, first + ": no such option"), "");
      }
      if (!first.starts_with("-") &&
          std::ranges::none_of(std::array{profile_, compare_, report_, chart_, import_, export_},
                               is_command)) {
        return Emit(Failed(kExitUsage, first + ": no such command (profile, compare, report, "
                                               "chart, import, export)"),
                    "");
      }
    }
    std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them so
    try {
      app_.parse(reversed);
    } catch (const CLI::CallForHelp&) {
      return Emit({kExitSuccess, app_.help(), {}}, "");
    } catch (const CLI::CallForAllHelp&) {
      return Emit({kExitSuccess, app_.help("", CLI::AppFormatMode::All), {}}, "");
    } catch (const CLI::CallForVersion&) {
      return Emit({kExitSuccess, std::string("planner ") + PLANNER_VERSION + "\n", {}}, "");
    } catch (const CLI::ExtrasError&) {
      // CLI11 lists the extras backwards; they are named here as typed, with their command.
      std::string extras;
      for (const std::string& arg : app_.remaining(true))
        extras += (extras.empty() ? "" : " ") + arg;
      const std::vector<CLI::App*> commands = app_.get_subcommands();
      const std::string by = commands.empty() ? "planner" : commands.front()->get_name();
      return Emit(Failed(kExitUsage, extras + ": not expected by " + by), "");
    } catch (const CLI::ParseError& e) {
      std::string message = e.what();
      std::replace(message.begin(), message.end(), '\n', ' ');  // one line, whatever CLI11 says
      return Emit(Failed(kExitUsage, message), "");
    }
    if (options_.print && options_.format == "csv") {
      return Emit(Failed(kExitUsage, "--print: only the text reports can be printed"), "");
    }
    // The plan would be lost under its own report.
    std::error_code same_error;
    if (!options_.output.empty() &&
        std::filesystem::equivalent(options_.output, options_.plan_path, same_error)) {
      return Emit(Failed(kExitUsage, options_.output + ": is the plan file itself"), "");
    }
    if (import_->parsed()) return RunImport(import_options_, devices_);
    return Emit(Dispatch(), options_.output);
  }

 private:
  void Define() {
    app_.description(
        "Debt-liquidation planner. Without arguments (or with only --no-mouse, which "
        "leaves the mouse to the terminal) it runs full-screen; with a command it answers "
        "from a plan file (.TDF) on standard output.");
    app_.set_help_flag("-h,--help", "Print this usage and exit");
    app_.set_version_flag("--version", std::string("planner ") + PLANNER_VERSION,
                          "Print the version and exit");
    app_.require_subcommand(1);
    app_.footer(
        "Strategies: rate = Highest Annual Percentage Rate (default), charge = Highest "
        "Monthly Finance Charge, quick = Quick Elimination.\nSee planner(1).");

    profile_ = app_.add_subcommand("profile", "The financial profile: the nine figures");
    compare_ =
        app_.add_subcommand("compare", "Minimum payments and the three strategies side by side");
    report_ = app_.add_subcommand("report", "The reports as text or CSV, or sent to LPT1");
    chart_ = app_.add_subcommand("chart", "An SVG picture of the debts vanishing month by month");
    for (CLI::App* command : {profile_, compare_, report_, chart_}) {
      command->add_option("PLAN.TDF", options_.plan_path, "The plan data file")->required();
    }
    std::vector<std::string> strategies;
    for (const StrategyName& s : kStrategies) strategies.emplace_back(s.option);
    for (CLI::App* command : {profile_, report_, chart_}) {
      command->add_option("--strategy", options_.strategy, "rate (default), charge or quick")
          ->check(CLI::IsMember(strategies));
    }
    CLI::Validator date_check(
        [](std::string& text) {
          return ParseDate(text) ? std::string() : "not a date of the form YYYY-MM-DD";
        },
        "YYYY-MM-DD");
    for (CLI::App* command : {report_, chart_}) {
      command->add_option("--date", options_.date, "Date the reports as prepared on this day")
          ->check(date_check);
    }
    std::vector<std::string> kinds;
    for (const ReportKindName& k : kReportKinds) kinds.emplace_back(k.option);
    report_->add_option("--kind", options_.kind, "all (default), payments, balances or priority")
        ->check(CLI::IsMember(kinds));
    report_->add_option("--format", options_.format, "text (default) or csv")
        ->check(CLI::IsMember({"text", "csv"}));
    CLI::Option* output = report_->add_option("-o,--output", options_.output,
                                              "Write to this file, not standard output");
    report_
        ->add_flag("--print", options_.print,
                   "Send the reports to LPT1 with the printer's sequences")
        ->excludes(output);
    chart_->add_option("-o,--output", options_.output, "Write the SVG to this file");
    import_ = AddImportCommand(app_, import_options_);
    export_ = AddExportCommand(app_, export_options_, options_.plan_path, options_.output);
  }

  Outcome Dispatch() {
    std::string error;
    const std::optional<engine::Plan> plan = LoadPlan(options_.plan_path, error);
    if (!plan) return Failed(kExitFileProblem, error);
    const base::Date today =
        options_.date.empty() ? devices_.clock.Today() : *ParseDate(options_.date);
    if (profile_->parsed())
      return {kExitSuccess, ProfileText(*RunStrategy(*plan, Strategy(options_).strategy)), {}};
    if (compare_->parsed()) return {kExitSuccess, CompareText(*plan), {}};
    if (report_->parsed()) return ReportCommand(options_, *plan, today, devices_);
    if (export_->parsed()) return {kExitSuccess, ExportText(export_options_, *plan), {}};
    return {kExitSuccess, ChartSvg(options_, *plan, today), {}};
  }

  // Writes the outcome where it belongs; a reader that closed the pipe ends it quietly.
  int Emit(const Outcome& outcome, const std::string& output_path) {
    if (outcome.status != kExitSuccess) {
      devices_.write_err("planner: " + outcome.error + "\n");
      return outcome.status;
    }
    if (!output_path.empty()) {
      std::string error;
      if (!platform::WriteFileAtPath(output_path, outcome.output, error)) {
        devices_.write_err("planner: " + output_path + ": " + error + "\n");
        return kExitFileProblem;
      }
      return kExitSuccess;
    }
    if (devices_.write_out(outcome.output) == platform::StreamWrite::kFailed) {
      devices_.write_err("planner: standard output: the output could not be written\n");
      return kExitFileProblem;
    }
    return kExitSuccess;
  }

  CommandLineDevices& devices_;
  CLI::App app_{"", "planner"};
  Options options_;
  CLI::App* profile_ = nullptr;
  CLI::App* compare_ = nullptr;
  CLI::App* report_ = nullptr;
  CLI::App* chart_ = nullptr;
  ImportOptions import_options_;
  CLI::App* import_ = nullptr;
  ExportOptions export_options_;
  CLI::App* export_ = nullptr;
};

}  // namespace

bool StartsFullScreen(const std::vector<std::string>& args) {
  return args.empty();
}

int RunCommandLine(const std::vector<std::string>& args, CommandLineDevices& devices) {
  return CommandLine(devices).Run(args);
}

printer::PrinterDefinition CommandLinePrinter(platform::FileStore& files) {
  printer::PrinterDefinition printer = printer::FactoryPrinter();
  if (const std::optional<config::ConfigRecord> record = config::ReadConfigFile(files)) {
    config::ColourScheme colours;  // the screen's business, not the printer's
    config::ReadConfigRecord(*record, colours, printer);
  }
  return printer;
}

}  // namespace planner
