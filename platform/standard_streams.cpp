#include "platform/standard_streams.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/write_signal_guard.h"

namespace platform {

StreamWrite WriteStandardOutput(std::string_view bytes) {
  if (WriteAllGuarded(STDOUT_FILENO, bytes)) return StreamWrite::kOk;
  return errno == EPIPE ? StreamWrite::kClosed : StreamWrite::kFailed;
}

void WriteStandardError(std::string_view bytes) {
  WriteAllGuarded(STDERR_FILENO, bytes);
}

std::optional<std::string> ReadStandardInput(std::size_t max_bytes) {
  std::string bytes;
  char buffer[8192];
  while (bytes.size() < max_bytes) {
    const std::size_t want = std::min(sizeof buffer, max_bytes - bytes.size());
    const ssize_t got = ::read(STDIN_FILENO, buffer, want);
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  return bytes;
}

bool StandardOutputIsTerminal() {
  return ::isatty(STDOUT_FILENO) == 1;
}

}  // namespace platform
