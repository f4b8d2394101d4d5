// The planner from the shell: the dispatcher of the subcommands (each in its own
// *_command.cpp) that answer from a plan file without the terminal, and the usage and version
// texts.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/devices.h"
#include "platform/standard_streams.h"
#include "printer/printer_definition.h"

namespace planner {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFileProblem = 1;  // a plan, output file or the printer failed
inline constexpr int kExitUsage = 2;        // a bad option or value

// What a command needs of the outside world; main passes the real ones, tests their own.
struct CommandLineDevices {
  const platform::Clock& clock;  // today's date, unless --date fixes it
  platform::Printer& printer;    // LPT1, written only by report --print
  platform::FileStore& files;    // the current directory: plans, -o and the configuration
  std::function<platform::StreamWrite(std::string_view)> write_out;
  std::function<void(std::string_view)> write_err;
  // Standard output is a terminal: the text reports go to it as the screen shows them.
  bool out_is_terminal = false;
  // Standard input up to its end, but no more than the bytes asked; nothing when it fails.
  std::function<std::optional<std::string>(std::size_t)> read_in;
};

// The program started without arguments is the full-screen planner, and so is the program
// started with a plan file alone: not a command or an option, and a path the plan lookup
// finds in files or one ending in .TDF.
bool StartsFullScreen(const std::vector<std::string>& args, platform::FileStore& files);

// A plan file to open full-screen: the directory it is in, its name there, the path the
// messages name it by.
struct PlanLocation {
  std::string directory;  // "." for the directory of files
  std::string name;
  std::string path;
};

// The plan file a lone argument asks the full-screen program to open, found as the commands
// find a plan; nothing, with the reason in error, when no file of that name can be opened or
// more than one matches.
std::optional<PlanLocation> FindFullScreenPlan(platform::FileStore& files,
                                               const std::string& argument, std::string& error);

// Runs the command the arguments (without the program name) ask for and returns the exit
// status. Never touches the terminal, the configuration or the plan file.
int RunCommandLine(const std::vector<std::string>& args, CommandLineDevices& devices);

// The printer definition report --print frames the reports with: the configuration file's,
// or the factory printer when there is none to read.
printer::PrinterDefinition CommandLinePrinter(platform::FileStore& files);

}  // namespace planner
