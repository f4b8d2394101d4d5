#include "platform/lpt_printer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "platform/write_signal_guard.h"

namespace platform {

LptPrinter::~LptPrinter() {
  Close();
}

bool LptPrinter::Open() {
  // Non-blocking: a FIFO without a reader fails with ENXIO at once, and a printer that takes
  // no more bytes is waited for with a time limit (Write).
  const int fd =
      ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  struct stat info {};
  if (::fstat(fd, &info) < 0) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  regular_ = S_ISREG(info.st_mode);
  device_ = info.st_dev;
  inode_ = info.st_ino;
  return true;
}

bool LptPrinter::StillAtPath() const {
  struct stat info {};
  return ::stat(path_.c_str(), &info) == 0 && info.st_dev == device_ && info.st_ino == inode_;
}

bool LptPrinter::WaitWritable() const {
  pollfd ready{fd_, POLLOUT, 0};
  for (;;) {
    const int n = ::poll(&ready, 1, stall_ms_);
    if (n < 0 && errno == EINTR) continue;  // a resize or a clock tick: the wait starts again
    return n > 0;  // a time-out or a poll failure ends the write as a failure
  }
}

void LptPrinter::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool LptPrinter::Write(std::string_view bytes) {
  // A printout file the user removed or moved away between prints is started afresh, so
  // that later printouts do not vanish into the old file.
  if (fd_ >= 0 && regular_ && !StillAtPath()) Close();
  if (fd_ < 0 && !Open()) return false;
  // A regular file that fills up mid-write is cut back, so that a retry does not leave
  // the beginning of the text twice.
  off_t size_before = -1;
  if (regular_) {
    struct stat info {};
    if (::fstat(fd_, &info) == 0) size_before = info.st_size;
  }
  WriteSignalGuard guard;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && WaitWritable()) continue;
    if (size_before >= 0 && done > 0) {
      while (::ftruncate(fd_, size_before) < 0 && errno == EINTR) {
      }
    }
    Close();
    return false;
  }
  return true;
}

}  // namespace platform
