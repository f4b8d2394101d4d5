// The subcommands of the command line, each defined in a file of its own.
#pragma once

#include <memory>

#include "planner/command.h"

namespace planner::commands {

std::unique_ptr<Command> DefineProfileCommand(CLI::App& planner);
std::unique_ptr<Command> DefineCompareCommand(CLI::App& planner);
std::unique_ptr<Command> DefinePayoffCommand(CLI::App& planner);
std::unique_ptr<Command> DefineWhatIfCommand(CLI::App& planner);
std::unique_ptr<Command> DefineReportCommand(CLI::App& planner);
std::unique_ptr<Command> DefineChartCommand(CLI::App& planner);
std::unique_ptr<Command> DefineImportCommand(CLI::App& planner);
std::unique_ptr<Command> DefineExportCommand(CLI::App& planner);

// The subcommands in the order the usage lists them.
inline constexpr std::unique_ptr<Command> (*kCommandDefinitions[])(CLI::App&) = {
    DefineProfileCommand, DefineCompareCommand, DefinePayoffCommand, DefineWhatIfCommand,
    DefineReportCommand,  DefineChartCommand,   DefineImportCommand, DefineExportCommand,
};

}  // namespace planner::commands
