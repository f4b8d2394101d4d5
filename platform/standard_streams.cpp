/*
 * Wraps the process's three standard descriptors for command-line use, turning low-level failures
 * into a status or an empty optional, except on standard error, where they are dropped.
 */
#include "platform/standard_streams.h"

#include <unistd.h>

#include <cerrno>

#include "platform/descriptor_io.h"

namespace platform {

StreamWrite WriteStandardOutput(std::string_view bytes) {
  if (WriteAllGuarded(STDOUT_FILENO, bytes)) return StreamWrite::kOk;
  // Read errno straight after the failed write, before another call can overwrite it.
  return errno == EPIPE ? StreamWrite::kClosed : StreamWrite::kFailed;
}

void WriteStandardError(std::string_view bytes) {
  WriteAllGuarded(STDERR_FILENO, bytes);
}

std::optional<std::string> ReadStandardInput(std::size_t max_bytes) {
  std::string bytes;
  if (!ReadUpTo(STDIN_FILENO, max_bytes, bytes)) return std::nullopt;
  return bytes;
}

bool StandardOutputIsTerminal() {
  return ::isatty(STDOUT_FILENO) == 1;
}

}  // namespace platform
