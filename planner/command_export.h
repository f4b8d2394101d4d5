// planner export: a plan's creditors as CSV, or its settings and creditors as JSON.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

#include "engine/plan.h"

namespace planner {

struct ExportOptions {
  std::string format = "csv";
};

// Adds the subcommand and its options; the plan file's name and -o go to the command line's
// own options, read and written as the other commands do.
CLI::App* AddExportCommand(CLI::App& app, ExportOptions& options, std::string& plan_path,
                           std::string& output);

// The text export writes for the loaded plan.
std::string ExportText(const ExportOptions& options, const engine::Plan& plan);

}  // namespace planner
