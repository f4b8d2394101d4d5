// What every subcommand of the command line shares: its outcome, finding and loading its plan,
// its strategy, its day and how its answer is written (text, CSV or JSON, to standard output
// or to -o).
#pragma once

#include <CLI/CLI.hpp>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date.h"
#include "engine/plan.h"
#include "planner/command_line.h"

namespace planner::commands {

// A command's result: what goes to standard output (or to -o), or why it failed.
struct Outcome {
  int status = kExitSuccess;
  std::string output;
  std::string error;  // one line, without the program's name
};

Outcome Failed(int status, std::string error);

// One subcommand: its options are bound to its members while the arguments are parsed; Run
// answers once they are.
class Command {
 public:
  Command(CLI::App& planner, std::string name, std::string description);
  virtual ~Command() = default;
  Command(const Command&) = delete;
  Command& operator=(const Command&) = delete;

  virtual Outcome Run(CommandLineDevices& devices) = 0;

  CLI::App& app;
  std::string plan_path;    // the plan file, for every command that reads one
  std::string output_path;  // -o: empty or "-" for standard output
};

// The plan file argument, required.
void AddPlanArgument(Command& command);
// -o/--output, where `what` names what is written.
CLI::Option* AddOutputOption(Command& command, std::string_view what);
// The output goes to standard output: no -o, or "-".
bool ToStandardOutput(const Command& command);

// The plan file a path names, found as the program finds a plan (any case, then with .TDF):
// the one file found, or the path as given when none is (the load then says why); nothing,
// with the line naming the matches in error, when more than one file matches.
std::optional<std::string> FindPlan(platform::FileStore& files, const std::string& path,
                                    std::string& error);

// Why a plan file could not be opened, as far as the file system tells.
std::string OpenProblem(platform::FileStore& files, const std::string& path);

// The plan file as the command line names it: loaded as the file picker loads it, or the one
// line that says why it cannot be (a plan without creditors included).
std::optional<engine::Plan> LoadPlan(platform::FileStore& files, const std::string& path,
                                     std::string& error);

// The strategies the command line runs by name, read without regard to case.
struct StrategyName {
  std::string_view option;
  engine::Strategy strategy;
  std::string_view title;
};
inline constexpr StrategyName kStrategies[] = {
    {"rate", engine::Strategy::kHighestRate, "Highest Annual Percentage Rate"},
    {"charge", engine::Strategy::kHighestFinanceCharge, "Highest Monthly Finance Charge"},
    {"quick", engine::Strategy::kQuickElimination, "Quick Elimination"},
};

// --strategy, for the commands that run one strategy.
struct StrategyOptions {
  std::string name = "rate";
  void Add(CLI::App& command);
  const StrategyName& Chosen() const;
};

// The plan after one run of the engine.
struct PlanRun {
  engine::Plan plan;
  engine::PayoffSchedule schedule;
};

// A fresh copy of the loaded plan run by the strategy.
std::unique_ptr<PlanRun> RunStrategy(const engine::Plan& loaded, engine::Strategy strategy);

// --date YYYY-MM-DD: the day the output is dated, today when empty.
void AddDateOption(CLI::App& command, std::string& date, std::string_view what);
base::Date DayOf(const std::string& date, const platform::Clock& clock);

// --format, one of `formats` (the first is the default).
void AddFormatOption(CLI::App& command, std::string& format,
                     std::initializer_list<std::string_view> formats);

// Text without blanks at either end.
std::string Trimmed(std::string_view text);
// Right-aligned in `width` columns; longer text is kept whole.
std::string RightAligned(std::string_view text, std::size_t width);

}  // namespace planner::commands
