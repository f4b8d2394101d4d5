#include "platform/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/write_signal_guard.h"

namespace platform {

namespace {

// False with errno set when a write fails.
bool WriteAll(int fd, std::string_view bytes) {
  WriteSignalGuard guard;
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

}  // namespace

StreamWrite WriteStandardOutput(std::string_view bytes) {
  if (WriteAll(STDOUT_FILENO, bytes)) return StreamWrite::kOk;
  return errno == EPIPE ? StreamWrite::kClosed : StreamWrite::kFailed;
}

void WriteStandardError(std::string_view bytes) {
  WriteAll(STDERR_FILENO, bytes);
}

bool WriteFileAtPath(const std::string& path, std::string_view bytes, std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0644);
  bool ok = fd >= 0 && WriteAll(fd, bytes);
  if (!ok) error = std::strerror(errno);
  if (fd >= 0 && ::close(fd) != 0 && ok) {
    ok = false;
    error = std::strerror(errno);
  }
  return ok;
}

}  // namespace platform
