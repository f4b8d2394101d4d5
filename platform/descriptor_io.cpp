/*
 * Loops over write and read because either may move fewer bytes than asked. An interrupted call is
 * repeated; another error ends the loop with false, and the bytes already moved stay moved.
 */
#include "platform/descriptor_io.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/write_signal_guard.h"

namespace platform {

bool WriteAllGuarded(int fd, std::string_view bytes) {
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

bool ReadUpTo(int fd, std::size_t max_bytes, std::string& out) {
  char buffer[8192];
  while (out.size() < max_bytes) {
    // The limit covers what `out` held on entry: with 100 bytes there and a limit of 150, at most
    // 50 are read.
    const std::size_t want = std::min(sizeof buffer, max_bytes - out.size());
    const ssize_t got = ::read(fd, buffer, want);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (got == 0) break;
    out.append(buffer, static_cast<std::size_t>(got));
  }
  return true;
}

}  // namespace platform
