// planner compare: minimum payments only and every strategy side by side.
#include <array>

#include "planner/command.h"
#include "planner/commands.h"
#include "planner/financial_profile.h"

namespace planner::commands {

namespace {

std::string CompareText(const engine::Plan& loaded) {
  constexpr std::size_t kNameWidth = 32, kFigureWidth = 16;
  std::array<std::unique_ptr<PlanRun>, std::size(kStrategies)> runs;
  for (std::size_t i = 0; i < runs.size(); ++i)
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

class CompareCommand : public Command {
 public:
  explicit CompareCommand(CLI::App& planner)
      : Command(planner, "compare", "Minimum payments and the three strategies side by side") {
    AddPlanArgument(*this);
  }

  Outcome Run(CommandLineDevices& devices) override {
    std::string error;
    const std::optional<engine::Plan> plan = LoadPlan(devices.files, plan_path, error);
    if (!plan) return Failed(kExitFileProblem, error);
    return {kExitSuccess, CompareText(*plan), {}};
  }
};

}  // namespace

std::unique_ptr<Command> DefineCompareCommand(CLI::App& planner) {
  return std::make_unique<CompareCommand>(planner);
}

}  // namespace planner::commands
