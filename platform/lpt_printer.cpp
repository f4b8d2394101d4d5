#include "platform/lpt_printer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/system_clock.h"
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

bool LptPrinter::WaitWritable(long long deadline,
                              const std::function<void()>& while_waiting) const {
  pollfd ready{fd_, POLLOUT, 0};
  for (;;) {
    const long long left = deadline - MonotonicMilliseconds();
    if (left <= 0) return false;
    const int n = ::poll(&ready, 1, static_cast<int>(std::min(left, 60'000LL)));
    if (n < 0 && errno == EINTR) {
      if (while_waiting) while_waiting();
      continue;
    }
    if (n == 0) continue;  // the deadline is checked again
    return n > 0 && (ready.revents & POLLOUT) != 0;
  }
}

void LptPrinter::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool LptPrinter::Write(std::string_view bytes) {
  return WritePart(bytes, stall_ms_, {}) == bytes.size();
}

std::size_t LptPrinter::WritePart(std::string_view bytes, int wait_ms,
                                  const std::function<void()>& while_waiting) {
  // A printout file the user removed or moved away between prints is started afresh, so
  // that later printouts do not vanish into the old file.
  if (fd_ >= 0 && regular_ && !StillAtPath()) Close();
  if (fd_ < 0 && !Open()) return 0;
  const WriteSignalGuard guard;
  std::size_t done = 0;
  long long deadline = MonotonicMilliseconds() + std::max(wait_ms, 0);
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      deadline = MonotonicMilliseconds() + std::max(wait_ms, 0);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) &&
        WaitWritable(deadline, while_waiting)) {
      continue;
    }
    // What the device took stays taken: the caller sends only the rest.
    Close();
    return done;
  }
  return done;
}

}  // namespace platform
