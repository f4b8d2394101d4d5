// Standard output and standard error for the planner's command-line use.
#pragma once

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

// Creates or truncates the file at path and writes the bytes; on failure `error` says why.
bool WriteFileAtPath(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace platform
