#include "platform/standard_streams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/posix_file_store.h"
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

std::optional<std::string> ReadStandardInput(std::size_t max_bytes) {
  std::string bytes;
  if (!ReadUpTo(STDIN_FILENO, max_bytes, bytes)) return std::nullopt;
  return bytes;
}

bool StandardOutputIsTerminal() {
  return ::isatty(STDOUT_FILENO) == 1;
}

bool WriteFileAtPath(const std::string& path, std::string_view bytes, std::string& error) {
  struct stat st {};
  const bool exists = ::stat(path.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) {
    // A device, a FIFO or a terminal takes the bytes as they come.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    bool ok = fd >= 0 && WriteAll(fd, bytes);
    if (!ok) error = std::strerror(errno);
    if (fd >= 0 && ::close(fd) != 0 && ok) {
      ok = false;
      error = std::strerror(errno);
    }
    return ok;
  }
  // A regular file is replaced only once the new content is wholly on disk, so a full disk
  // leaves the old one as it was; a read-only one is refused, as the shell's > refuses it.
  // Through a symbolic link the file it points to is replaced. The file store's hidden
  // temporary, which a kill may leave, is cleared by the next write of the same file.
  const std::filesystem::path file(path);
  PosixFileStore store(file.has_parent_path() ? file.parent_path().string() : ".");
  if (!store.WriteFileAtomic(file.filename().string(), bytes)) {
    error = std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace platform
