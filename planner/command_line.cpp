/*
 * Turns an argument list into one command's run and an exit status. The constructor registers the
 * subcommands on one parser; a run screens the first argument, parses, resolves the plan path and
 * runs the command, and results and failures leave through one writer that picks the -o file,
 * standard output or standard error. Two further functions serve the full-screen start: one
 * decides whether the arguments ask for it, the other locates the plan.
 */
#include "planner/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <memory>
#include <optional>

#include "planfiles/file_names.h"
#include "planfiles/plan_file.h"
#include "planner/command.h"
#include "planner/commands.h"

#ifndef PLANNER_VERSION
#define PLANNER_VERSION "unknown"
#endif

namespace planner {

namespace {

using commands::Command;
using commands::Failed;
using commands::Outcome;

class CommandLine {
 public:
  explicit CommandLine(CommandLineDevices& devices) : devices_(devices) {
    app_.description(
        "Debt-liquidation planner. Without arguments (or with only --no-mouse, which "
        "leaves the mouse to the terminal) it runs full-screen, and with a plan file alone "
        "it runs full-screen with that plan loaded; with a command it answers from a plan "
        "file (.TDF) on standard output.");
    app_.set_help_flag("-h,--help", "Print this usage and exit");
    app_.set_version_flag("--version", std::string("planner ") + PLANNER_VERSION,
                          "Print the version and exit");
    app_.require_subcommand(1);
    app_.footer(
        "Strategies: rate = Highest Annual Percentage Rate (the default; also avalanche), "
        "charge = Highest Monthly Finance Charge, quick = Quick Elimination, snowball = "
        "Smallest Balance First, order = your own order (--order LIST).\nSee planner(1).");
    for (const auto define : commands::kCommandDefinitions) commands_.push_back(define(app_));
  }

  int Run(const std::vector<std::string>& args) {
    // CLI11 asks only for "a subcommand" where a mistyped one should be named.
    if (!args.empty()) {
      const std::string& first = args[0];
      // Help and version are the only options accepted before a command; others are refused here
      // by name, before CLI11 can complain of a missing command instead.
      if (first.starts_with("-") && first != "-h" && first != "--help" && first != "--version") {
        return Emit(Failed(kExitUsage, first + ": no such option"), nullptr);
      }
      if (!first.starts_with("-") && Named(first) == nullptr) {
        std::string names;
        for (const auto& command : commands_)
          names += (names.empty() ? "" : ", ") + command->app.get_name();
        return Emit(Failed(kExitUsage, first + ": no such command (" + names + ")"), nullptr);
      }
    }
    std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them so
    try {
      // The handlers go from specific to general: the help, version and extras exceptions derive
      // from ParseError, so its handler has to stay last.
      app_.parse(reversed);
    } catch (const CLI::CallForHelp&) {
      // CLI11 gives the help of a subcommand already parsed, so export --help describes export.
      // With no command passed on, the text goes to standard output whatever -o says.
      return Emit({kExitSuccess, app_.help(), {}}, nullptr);
    } catch (const CLI::CallForAllHelp&) {
      return Emit({kExitSuccess, app_.help("", CLI::AppFormatMode::All), {}}, nullptr);
    } catch (const CLI::CallForVersion&) {
      return Emit({kExitSuccess, std::string("planner ") + PLANNER_VERSION + "\n", {}}, nullptr);
    } catch (const CLI::ExtrasError&) {
      // CLI11 lists the extras backwards; they are named here as typed, with their command.
      std::string extras;
      for (const std::string& arg : app_.remaining(true))
        extras += (extras.empty() ? "" : " ") + arg;
      const std::vector<CLI::App*> parsed = app_.get_subcommands();
      const std::string by = parsed.empty() ? "planner" : parsed.front()->get_name();
      return Emit(Failed(kExitUsage, extras + ": not expected by " + by), nullptr);
    } catch (const CLI::ParseError& e) {
      std::string message = e.what();
      std::replace(message.begin(), message.end(), '\n', ' ');  // one line, whatever CLI11 says
      return Emit(Failed(kExitUsage, message), nullptr);
    }
    Command* command = nullptr;
    for (const auto& c : commands_)
      if (c->app.parsed()) command = c.get();
    if (command == nullptr) return Emit(Failed(kExitUsage, "no command given"), nullptr);
    if (!command->plan_path.empty()) {
      std::string error;
      const std::optional<std::string> plan =
          commands::FindPlan(devices_.files, command->plan_path, error);
      // Fails only on an ambiguous name; a path without a match comes back as given, and the load
      // then reports it.
      if (!plan) return Emit(Failed(kExitFileProblem, error), nullptr);
      // Stored before the comparison below, so that a plan named as DEBTS and found as DEBTS.TDF
      // is recognised when -o names DEBTS.TDF.
      command->plan_path = *plan;
    }
    // The plan would be lost under its own output.
    if (!commands::ToStandardOutput(*command) && !command->plan_path.empty() &&
        devices_.files.SameFile(command->output_path, command->plan_path)) {
      return Emit(Failed(kExitUsage, command->output_path + ": is the plan file itself"), nullptr);
    }
    return Emit(command->Run(devices_), command);
  }

 private:
  Command* Named(const std::string& name) const {
    for (const auto& command : commands_)
      if (command->app.get_name() == name) return command.get();
    return nullptr;
  }

  // Writes the outcome where the command sends it; a reader that closed the pipe ends it
  // quietly. A message shows the names it echoes escaped, whatever bytes they hold.
  int Emit(const Outcome& outcome, const Command* command) {
    // A failed outcome writes just its error: any output it holds is dropped and the -o file is
    // not touched.
    if (outcome.status != kExitSuccess) {
      devices_.write_err("planner: " + commands::Escaped(outcome.error) + "\n");
      return outcome.status;
    }
    if (command != nullptr && !commands::ToStandardOutput(*command)) {
      std::string error;
      if (!devices_.files.WritePath(command->output_path, outcome.output, error)) {
        devices_.write_err("planner: " + commands::Escaped(command->output_path + ": " + error) +
                           "\n");
        return kExitFileProblem;
      }
      return kExitSuccess;
    }
    if (devices_.write_out(outcome.output) == platform::StreamWrite::kFailed) {
      devices_.write_err("planner: standard output: the output could not be written\n");
      return kExitFileProblem;
    }
    return kExitSuccess;
  }

  CommandLineDevices& devices_;
  CLI::App app_{"", "planner"};
  // Declared after app_, so the commands, which hold references into it, are destroyed first.
  std::vector<std::unique_ptr<Command>> commands_;
};

}  // namespace

// True for no arguments, or for a single one that is neither an option nor a command's name and
// either ends in .TDF or finds a plan: export.tdf qualifies, while export does not, even beside a
// file EXPORT.TDF.
bool StartsFullScreen(const std::vector<std::string>& args, platform::FileStore& files) {
  if (args.empty()) return true;
  const std::string& plan = args.front();
  if (args.size() > 1 || plan.empty() || plan.starts_with("-")) return false;
  // Needed for the names only and never parsed: each command is gone after its comparison, while
  // its options stay registered here.
  CLI::App app;
  for (const auto define : commands::kCommandDefinitions) {
    if (define(app)->app.get_name() == plan) return false;
  }
  // Two matches are found too: the full-screen start names them.
  return planfiles::UpperCaseName(plan).ends_with(planfiles::kPlanFileExtension) ||
         !planfiles::FindPlanFiles(files, plan).empty();
}

std::optional<PlanLocation> FindFullScreenPlan(platform::FileStore& files,
                                               const std::string& argument, std::string& error) {
  const std::optional<std::string> path = commands::FindPlan(files, argument, error);
  if (!path) return std::nullopt;
  // Reading one byte tests whether the file opens at all; a read error after opening does not stop
  // the start here.
  if (files.ReadPathStart(*path, 1).status == platform::ReadStatus::kCannotOpen) {
    error = *path + ": " + commands::OpenProblem(files, *path);
    return std::nullopt;
  }
  // x/DEBTS.TDF gives the directory x, /DEBTS.TDF gives /, and a bare name gives the current
  // directory as a dot.
  const std::size_t slash = path->rfind('/');
  if (slash == std::string::npos) return PlanLocation{".", *path, *path};
  return PlanLocation{slash == 0 ? "/" : path->substr(0, slash), path->substr(slash + 1), *path};
}

int RunCommandLine(const std::vector<std::string>& args, CommandLineDevices& devices) {
  // Each call builds a new parser, so no option value is carried from one run to the next.
  return CommandLine(devices).Run(args);
}

}  // namespace planner
