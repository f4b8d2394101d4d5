// What every command of the shell is given: the exit statuses and the devices it answers with.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/devices.h"
#include "platform/standard_streams.h"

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

}  // namespace planner
