// The debt-liquidation planner.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "planner/command_line.h"
#include "planner/startup.h"
#include "platform/lpt_printer.h"
#include "platform/posix_file_store.h"
#include "platform/posix_terminal.h"
#include "platform/standard_streams.h"
#include "platform/system_clock.h"
#include "tui/console.h"

namespace {

// A command from the shell: no terminal, no configuration written, no keys read.
int RunCommand(const std::vector<std::string>& args, platform::FileStore& files) {
  platform::SystemClock clock;
  platform::LptPrinter printer;
  planner::CommandLineDevices devices{clock,
                                      printer,
                                      files,
                                      platform::WriteStandardOutput,
                                      platform::WriteStandardError,
                                      platform::StandardOutputIsTerminal(),
                                      platform::ReadStandardInput};
  return planner::RunCommandLine(args, devices);
}

}  // namespace

int main(int argc, char* argv[]) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const platform::TerminalOptions terminal_options = platform::TakeTerminalOptions(args);
  platform::PosixFileStore files;
  if (!planner::StartsFullScreen(args, files)) return RunCommand(args, files);
  std::string error;
  std::optional<planner::PlanLocation> plan;
  if (!args.empty() && !(plan = planner::FindFullScreenPlan(files, args.front(), error))) {
    std::fprintf(stderr, "planner: %s\n", error.c_str());
    return planner::kExitFileProblem;
  }
  platform::PosixFileStore plan_files(plan ? plan->directory : ".");

  // Nothing opens LPT1 here: the printer opens it on the first byte printed, and since it
  // hands every byte on unchanged there is no raw mode to set. The terminal session opens
  // the terminal (raw mode, the alternate screen); the console's status line comes with it.
  platform::LptPrinter printer;
  auto terminal = platform::TerminalSession::Open(error, terminal_options);
  if (!terminal) {
    std::fprintf(stderr, "planner: %s\n", error.c_str());
    return 1;
  }
  tui::Console console({*terminal, *terminal, terminal->clock(), *terminal});
  planner::App app(console, printer, files);
  planner::StartUp(app);
  planner::RunPlanner(
      app, plan ? planner::StartingPlan{&plan_files, plan->name} : planner::StartingPlan{});
  return 0;
}
