#include "planner/command.h"

#include <algorithm>
#include <chrono>

#include "planfiles/plan_file.h"

namespace planner::commands {

Outcome Failed(int status, std::string error) {
  return {status, {}, std::move(error)};
}

Command::Command(CLI::App& planner, std::string name, std::string description)
    : app(*planner.add_subcommand(std::move(name), std::move(description))) {}

void AddPlanArgument(Command& command) {
  command.app.add_option("PLAN.TDF", command.plan_path, "The plan data file")->required();
}

CLI::Option* AddOutputOption(Command& command, std::string_view what) {
  return command.app.add_option(
      "-o,--output", command.output_path,
      "Write " + std::string(what) + " to this file, not standard output (- for standard output)");
}

bool ToStandardOutput(const Command& command) {
  return command.output_path.empty() || command.output_path == "-";
}

namespace {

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

}  // namespace

std::optional<std::string> FindPlan(platform::FileStore& files, const std::string& path,
                                    std::string& error) {
  const std::vector<std::string> found = planfiles::FindPlanFiles(files, path);
  if (found.size() <= 1) return found.empty() ? path : found.front();
  std::string names;
  for (const std::string& name : found) names += (names.empty() ? "" : " and ") + name;
  error = path + ": more than one plan file matches: " + names;
  return std::nullopt;
}

std::string OpenProblem(platform::FileStore& files, const std::string& path) {
  switch (files.KindOfPath(path)) {
    case platform::PathKind::kMissing:
      return "no such file";
    case platform::PathKind::kDirectory:
      return "is a directory";
    case platform::PathKind::kOther:
      return "not a regular file";
    case platform::PathKind::kRegularFile:
      break;
  }
  return "cannot be opened";
}

std::optional<engine::Plan> LoadPlan(platform::FileStore& files, const std::string& path,
                                     std::string& error) {
  const platform::FileRead read = files.ReadPathStart(path, planfiles::kPlanRecordSize);
  if (read.status == platform::ReadStatus::kCannotOpen) {
    error = path + ": " + OpenProblem(files, path);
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

void StrategyOptions::Add(CLI::App& command) {
  std::vector<std::string> names;
  for (const StrategyName& s : kStrategies) names.emplace_back(s.option);
  command.add_option("--strategy", name, "rate (default), charge or quick")
      ->check(CLI::IsMember(names));
}

const StrategyName& StrategyOptions::Chosen() const {
  for (const StrategyName& s : kStrategies)
    if (s.option == name) return s;
  return kStrategies[0];
}

std::unique_ptr<PlanRun> RunStrategy(const engine::Plan& loaded, engine::Strategy strategy) {
  auto run = std::make_unique<PlanRun>();
  run->plan = loaded;
  run->plan.Strategy = strategy;
  engine::RunEngine(run->plan, run->schedule);
  return run;
}

void AddDateOption(CLI::App& command, std::string& date, std::string_view what) {
  CLI::Validator date_check(
      [](std::string& text) {
        return ParseDate(text) ? std::string() : "not a date of the form YYYY-MM-DD";
      },
      "YYYY-MM-DD");
  command.add_option("--date", date, std::string(what))->check(date_check);
}

base::Date DayOf(const std::string& date, const platform::Clock& clock) {
  if (date.empty()) return clock.Today();
  return ParseDate(date).value_or(clock.Today());
}

void AddFormatOption(CLI::App& command, std::string& format,
                     std::initializer_list<std::string_view> formats) {
  std::vector<std::string> names(formats.begin(), formats.end());
  std::string help;
  for (const std::string& name : names)
    help += (help.empty() ? "" : name == names.back() ? " or " : ", ") + name;
  format = names.front();
  command.add_option("--format", format, help.insert(names.front().size(), " (default)"))
      ->check(CLI::IsMember(names));
}

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string RightAligned(std::string_view text, std::size_t width) {
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + std::string(text);
}

}  // namespace planner::commands
