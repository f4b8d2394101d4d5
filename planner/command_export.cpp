/*
 * Binds the command's arguments to strings the caller owns, which must outlive the parse, and
 * renders a loaded plan as JSON or CSV text without touching a file.
 */
#include "planner/command_export.h"

#include "planfiles/plan_text.h"

namespace planner {

CLI::App* AddExportCommand(CLI::App& app, ExportOptions& options, std::string& plan_path,
                           std::string& output) {
  CLI::App* command = app.add_subcommand(
      "export", "The plan's creditors as CSV, or with its settings as JSON, for import");
  command->add_option("PLAN.TDF", plan_path, "The plan data file")->required();
  command->add_option("--format", options.format, "csv (default) or json")
      ->check(CLI::IsMember({"csv", "json"}));
  command->add_option("-o,--output", output, "Write to this file, not standard output");
  return command;
}

std::string ExportText(const ExportOptions& options, const engine::Plan& plan) {
  // Only csv and json pass the parser's check, so the second branch means csv.
  return options.format == "json" ? planfiles::PlanJson(plan) : planfiles::PlanCsv(plan);
}

}  // namespace planner
