// planner import: a plan file made from a list of debts in CSV or JSON.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

#include "planner/command_line.h"

namespace planner {

struct ImportOptions {
  std::string input;    // a file, or "-" for standard input
  std::string output;   // the plan file to write
  std::string pledge;   // empty: from the file, or 0
  int start_month = 0;  // 0: from the file, or this month
  int plan = 0;         // 0: from the file, or Plan 1
  bool force = false;   // an existing plan file may be replaced
};

// Adds the subcommand and its options to the command line.
CLI::App* AddImportCommand(CLI::App& app, ImportOptions& options);

// Reads the list, checks every creditor by the entry form's rules and writes the plan file, or
// names every problem on standard error and writes nothing. Answers the exit status.
int RunImport(const ImportOptions& options, CommandLineDevices& devices);

}  // namespace planner
