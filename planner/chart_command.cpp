// planner chart: an SVG picture of the debts vanishing month by month.
#include "planner/command.h"
#include "planner/commands.h"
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
    return {kExitSuccess,
            reports::PayoffChartSvg(run->plan, run->schedule, DayOf(date_, devices.clock),
                                    strategy.title),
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
