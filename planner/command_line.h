// The planner from the shell: the dispatcher of the subcommands (each in its own
// *_command.cpp) that answer from a plan file without the terminal, and the usage and version
// texts.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "planner/command_devices.h"
#include "platform/devices.h"

namespace planner {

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

}  // namespace planner
