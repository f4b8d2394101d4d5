// planner chart: an SVG picture of the debts vanishing month by month.
#include <array>

#include "planner/command.h"
#include "planner/commands.h"
#include "planner/financial_profile.h"
#include "reports/payoff_chart.h"

namespace planner::commands {

namespace {

class ChartCommand : public PlanCommand {
 public:
  explicit ChartCommand(CLI::App& planner)
      : PlanCommand(planner, "chart", "An SVG picture of the debts vanishing month by month",
                    "the SVG", {}) {}

  Outcome Answer(const Loaded& loaded, CommandLineDevices& /*devices*/) override {
    const StrategyName& strategy = *loaded.choice.name;
    const std::unique_ptr<PlanRun> run = RunStrategy(loaded.plan, loaded.choice);
    const std::array<std::string, 9> values = ProfileValues(run->plan, run->schedule);
    const std::string title = "Months required: " + Trimmed(values[7]) +
                              " \u00b7 Interest paid: " + Trimmed(values[5]) +
                              " \u00b7 Savings: " + Trimmed(values[8]);
    const std::string subtitle =
        std::string(strategy.title) + " \u00b7 total debts " + Trimmed(values[4]) +
        " \u00b7 dashed line: minimum payments only, months required: " + Trimmed(values[3]);
    return {kExitSuccess,
            reports::PayoffChartSvg(run->plan, run->schedule, loaded.today, title, subtitle),
            {}};
  }
};

}  // namespace

std::unique_ptr<Command> DefineChartCommand(CLI::App& planner) {
  return std::make_unique<ChartCommand>(planner);
}

}  // namespace planner::commands
