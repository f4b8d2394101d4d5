// Standard output and standard error for the planner's command-line use.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class StreamWrite {
  kOk,
  kClosed,  // the reader went away (a closed pipe): the output ends quietly
  kFailed,
};

// Writes all bytes to standard output. A reader that went away fails the write rather than
// ending the program.
StreamWrite WriteStandardOutput(std::string_view bytes);
void WriteStandardError(std::string_view bytes);
// Reads standard input to its end, but no more than max_bytes of it; nothing when the read
// fails.
std::optional<std::string> ReadStandardInput(std::size_t max_bytes);

// Standard output is a terminal, not a pipe or a file.
bool StandardOutputIsTerminal();

}  // namespace platform
