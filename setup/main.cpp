// The set-up program for the planner's colours and printer.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/lpt_printer.h"
#include "platform/posix_file_store.h"
#include "platform/posix_terminal.h"
#include "setup/startup.h"
#include "tui/console.h"

int main(int argc, char* argv[]) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  // Messages name the program as it was started: "install" in the build tree, the installed
  // name on the PATH.
  const std::string name =
      argc > 0 ? std::filesystem::path(argv[0]).filename().string() : std::string("install");
  const platform::TerminalOptions terminal_options = platform::TakeTerminalOptions(args);

  // Nothing opens LPT1 here: the printer opens it on the first byte printed, and since it
  // hands every byte on unchanged there is no raw mode to set. The terminal session opens
  // the terminal (raw mode, the alternate screen); the console's status line comes with it.
  std::string error;
  auto terminal = platform::TerminalSession::Open(error, terminal_options);
  if (!terminal) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
    return 1;
  }
  tui::Console console({*terminal, *terminal, terminal->clock(), *terminal});
  platform::LptPrinter printer;
  platform::PosixFileStore files;
  setup::SetupApp app(console, printer, files);
  setup::StartUp(app);
  setup::RunInstall(app);
  return 0;
}
