// planner export: a plan's creditors as CSV, or its settings and creditors as JSON, as import
// reads them back.
#include "planfiles/plan_text.h"
#include "planner/command.h"
#include "planner/commands.h"

namespace planner::commands {

namespace {

class ExportCommand : public Command {
 public:
  explicit ExportCommand(CLI::App& planner)
      : Command(planner, "export",
                "The plan's creditors as CSV, or with its settings as JSON, for import") {
    AddPlanArgument(*this);
    AddFormatOption(app, format_, {"csv", "json"});
    AddOutputOption(*this, "the list");
  }

  Outcome Run(CommandLineDevices& devices) override {
    std::string error;
    const std::optional<engine::Plan> plan = LoadPlan(devices.files, plan_path, error);
    if (!plan) return Failed(kExitFileProblem, error);
    return {kExitSuccess,
            format_ == "json" ? planfiles::PlanJson(*plan) : planfiles::PlanCsv(*plan),
            {}};
  }

 private:
  std::string format_;
};

}  // namespace

std::unique_ptr<Command> DefineExportCommand(CLI::App& planner) {
  return std::make_unique<ExportCommand>(planner);
}

}  // namespace planner::commands
