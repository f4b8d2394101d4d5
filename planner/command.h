// What every subcommand of the command line shares: its outcome, finding and loading its plan,
// its strategy, its day, the figures it reads off a run, and how its answer is written (text
// tables within 80 columns, CSV or JSON, to standard output or to -o).
#pragma once

#include <CLI/CLI.hpp>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date.h"
#include "engine/plan.h"
#include "planner/command_devices.h"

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

// The strategies the command line runs, in the order compare lists them: the three a plan
// stores and two of the command line's own, which no plan file holds.
struct StrategyName {
  std::string_view option;
  std::string_view title;
  std::optional<engine::Strategy> stored;  // none: snowball and order
};
inline constexpr StrategyName kStrategies[] = {
    {"rate", "Highest Annual Percentage Rate", engine::Strategy::kHighestRate},
    {"charge", "Highest Monthly Finance Charge", engine::Strategy::kHighestFinanceCharge},
    {"quick", "Quick Elimination", engine::Strategy::kQuickElimination},
    {"snowball", "Smallest Balance First", std::nullopt},
    {"order", "Your Own Order", std::nullopt},
};
inline constexpr std::string_view kSnowball = "snowball";
inline constexpr std::string_view kOwnOrder = "order";
// Another name for rate, as other planners call it.
inline constexpr std::string_view kAvalanche = "avalanche";

const StrategyName& StrategyNamed(std::string_view option);

// A strategy resolved against the loaded plan: the user's order as the plan's slots.
struct StrategyChoice {
  const StrategyName* name = &kStrategies[0];
  engine::SlotOrder order;               // for order only
  std::vector<std::string> order_names;  // the same creditors by name, UTF-8
};

// --order LIST: the creditors by name or record number, first priority first.
void AddOrderOption(CLI::App& command, std::string& order);
// The plan's slots in the order the list names them, or the usage error that says what is
// wrong with it and lists the plan's creditors.
std::optional<engine::SlotOrder> OwnOrder(const engine::Plan& plan, std::string_view list,
                                          std::string& error);

StrategyChoice OwnOrderChoice(const engine::Plan& plan, engine::SlotOrder order);

// --strategy and --order, for the commands that run one strategy.
class StrategyOptions {
 public:
  void Add(CLI::App& command);
  // The choice for the loaded plan, or the usage error.
  std::optional<StrategyChoice> Choose(const engine::Plan& plan, std::string& error) const;

 private:
  std::string name_ = "rate";
  std::string order_;
  CLI::Option* strategy_option_ = nullptr;
};

// A command that answers from the plan run by one strategy: the plan argument, --strategy and
// --order, --date, --format when `formats` are given, and -o writing `what`.
class PlanCommand : public Command {
 public:
  PlanCommand(CLI::App& planner, std::string name, std::string description, std::string_view what,
              std::initializer_list<std::string_view> formats);

  // The options checked, the plan loaded and its strategy chosen, then the answer.
  Outcome Run(CommandLineDevices& devices) final;

 protected:
  struct Loaded {
    engine::Plan plan;
    StrategyChoice choice;
    base::Date today;
  };
  // A usage error in the command's own options, found before the plan is read.
  virtual Outcome CheckOptions() { return {}; }
  virtual Outcome Answer(const Loaded& loaded, CommandLineDevices& devices) = 0;

  StrategyOptions strategy_;
  std::string date_;
  std::string format_;
};

// The plan after one run of the engine.
struct PlanRun {
  engine::Plan plan;
  engine::PayoffSchedule schedule;
};

// A fresh copy of the loaded plan run by the strategy.
std::unique_ptr<PlanRun> RunStrategy(const engine::Plan& loaded, const StrategyChoice& choice);

// --date YYYY-MM-DD: the day the output is dated, today when empty. Only days whose schedule
// years all have four digits are taken.
void AddDateOption(CLI::App& command, std::string& date, std::string_view what);
base::Date DayOf(const std::string& date, const platform::Clock& clock);

// --format, one of `formats` (the first is the default).
void AddFormatOption(CLI::App& command, std::string& format,
                     std::initializer_list<std::string_view> formats);

// What a run tells of each creditor, in priority order.
struct CreditorPayoff {
  std::string name;  // UTF-8, trailing blanks dropped
  double apr = 0;
  double balance = 0;
  int paid_off_month = 0;  // the schedule month of the last payment; 0 when still owed
  int paying_months = 0;   // counted as the profile counts them
  double interest = 0;     // paid less the part of the balance paid
  double paid = 0;
  double owed = 0;  // still owed after the last month
};
std::vector<CreditorPayoff> CreditorPayoffs(const PlanRun& run);

// The figures of one run as the profile gives them, with the months in the calendar.
struct RunFigures {
  bool plan_known = false;           // every debt cleared by the last month
  bool baseline_known = false;       // minimum payments clear every debt within 1000 months
  int debt_free_month = 0;           // schedule month; 0 when not plan_known
  int baseline_debt_free_month = 0;  // may lie beyond the last month; 0 when not known
  double owed = 0;                   // still owed after the last month
};
RunFigures FiguresOf(const PlanRun& run);

// The run of `runs` with the largest savings in whole cents among those that clear every debt
// in time; fewer months break a tie, then the order of `runs`.
std::optional<std::size_t> BestRun(const std::vector<const PlanRun*>& runs);

// The calendar month "YYYY-MM" of schedule month m (beyond 72 too), by the reports' year rule.
std::string MonthOf(const engine::Plan& plan, const base::Date& today, int month);

// An amount as the profile writes it (two decimals, thousands separated), or in words when it
// is not a finite number.
std::string Amount(double value);
// A rate with two decimals, or in words.
std::string Rate(double value);

// The plan's own settings, one "Label  value" line each: file, start month, plan, pledge
// money and, when given, the strategy.
std::string SettingsText(const std::string& plan_path, const engine::Plan& plan,
                         const base::Date& today, const StrategyChoice* choice);

// A table for an 80-column terminal: each column as wide as its widest cell, two blanks
// between columns (one when two do not fit). A table wider still is cut into blocks of columns
// one below the other, each with the first column again.
class TextTable {
 public:
  struct Column {
    std::string title;
    bool left = false;  // names are left-aligned, figures right-aligned
  };
  explicit TextTable(std::vector<Column> columns) : columns_(std::move(columns)) {}
  void AddRow(std::vector<std::string> cells) { rows_.push_back(std::move(cells)); }
  std::string Render(std::size_t max_width = 80) const;

 private:
  std::vector<Column> columns_;
  std::vector<std::vector<std::string>> rows_;
};

// JSON documents keep their keys in the order written.
using Json = nlohmann::ordered_json;

// JSON: an amount rounded to cents, null when not a finite number.
Json JsonAmount(double value);
// The plan's settings as the JSON outputs share them.
Json JsonSettings(const std::string& plan_path, const engine::Plan& plan, const base::Date& today);
Json JsonStrategy(const StrategyChoice& choice);
// One document, indented, ending in a line feed; text that is not UTF-8 is replaced.
std::string JsonText(const Json& document);

// The items of a comma-separated list, blanks at either end removed; "" gives one empty item.
std::vector<std::string> ListItems(std::string_view list);

// `head` and then the items separated by commas, in lines of at most 80 columns; the lines
// after the first are indented by `indent` blanks.
std::string ListLines(std::string head, const std::vector<std::string>& items, std::size_t indent);

// Text without blanks at either end.
std::string Trimmed(std::string_view text);
// Right-aligned in `width` columns; longer text is kept whole.
std::string RightAligned(std::string_view text, std::size_t width);
// Text for a message on a terminal: control characters and bytes that are not UTF-8 written
// as \xHH, so that a name from a file or an argument cannot act on the terminal.
std::string Escaped(std::string_view text);

}  // namespace planner::commands
