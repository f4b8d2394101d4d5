// planner chart: an SVG picture of the debts vanishing month by month.
#include <array>

#include "planner/command.h"
#include "planner/commands.h"
#include "planner/financial_profile.h"
#include "reports/payoff_chart.h"

namespace planner::commands {

namespace {

class ChartCommand : public Command {
 public:
  explicit ChartCommand(CLI::App& planner)
      : Command(planner, "chart", "An SVG picture of the debts vanishing month by month") {
    AddPlanArgument(*this);
    strategy_.Add(app);
    AddDateOption(app, date_, "Date the reports as prepared on this day");
    AddOutputOption(*this, "the SVG");
  }

  Outcome Run(CommandLineDevices& devices) override {
    std::string error;
    const std::optional<engine::Plan> plan = LoadPlan(devices.files, plan_path, error);
    if (!plan) return Failed(kExitFileProblem, error);
    const StrategyName& strategy = strategy_.Chosen();
    const std::unique_ptr<PlanRun> run = RunStrategy(*plan, strategy.strategy);
    const std::array<std::string, 9> values = ProfileValues(run->plan, run->schedule);
    const std::string title = "Months required: " + Trimmed(values[7]) +
                              " \u00b7 Interest paid: " + Trimmed(values[5]) +
                              " \u00b7 Savings: " + Trimmed(values[8]);
    const std::string subtitle =
        std::string(strategy.title) + " \u00b7 total debts " + Trimmed(values[4]) +
        " \u00b7 dashed line: minimum payments only, months required: " + Trimmed(values[3]);
    return {kExitSuccess,
            reports::PayoffChartSvg(run->plan, run->schedule, DayOf(date_, devices.clock), title,
                                    subtitle),
            {}};
  }

 private:
  StrategyOptions strategy_;
  std::string date_;
};

}  // namespace

std::unique_ptr<Command> DefineChartCommand(CLI::App& planner) {
  return std::make_unique<ChartCommand>(planner);
}

}  // namespace planner::commands
