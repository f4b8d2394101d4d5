// planner chart: an SVG picture of the debts vanishing month by month.
#include "planner/command.h"
#include "planner/commands.h"
#include "reports/payoff_chart.h"

namespace planner::commands {

namespace {

class ChartCommand : public PlanCommand {
 public:
  explicit ChartCommand(CLI::App& planner)
      : PlanCommand(planner, "chart", "An SVG picture of the debts vanishing month by month",
                    "the SVG", {}) {}

  Outcome Answer(const Loaded& loaded, CommandLineDevices& /*devices*/) override {
    // The chart is drawn from the run's own copy of the plan, the one the engine worked on with
    // this strategy; loaded.plan stays as it was read. The run has to live until the SVG text has
    // been built.
    const std::unique_ptr<PlanRun> run = RunStrategy(loaded.plan, loaded.choice);
    return {
        kExitSuccess,
        reports::PayoffChartSvg(run->plan, run->schedule, loaded.today, loaded.choice.name->title),
        {}};
  }
};

}  // namespace

std::unique_ptr<Command> DefineChartCommand(CLI::App& planner) {
  return std::make_unique<ChartCommand>(planner);
}

}  // namespace planner::commands
