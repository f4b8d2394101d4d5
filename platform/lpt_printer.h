// LPT1 on Linux: the file named LPT1 in the current directory, which may be a regular file
// that collects the printouts, a symbolic link to a printer device, or a FIFO that a print
// command reads. Every byte is written unchanged. A printer that stops taking bytes (a full
// FIFO whose reader has stalled, a busy device) fails the write after a while, as a real
// printer times out, instead of holding the program for ever.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>

#include "platform/devices.h"

namespace platform {

class LptPrinter : public Printer {
 public:
  static constexpr int kDefaultStallMs = 5000;

  explicit LptPrinter(std::string path = "LPT1", int stall_ms = kDefaultStallMs)
      : path_(std::move(path)), stall_ms_(stall_ms) {}
  ~LptPrinter() override;
  LptPrinter(const LptPrinter&) = delete;
  LptPrinter& operator=(const LptPrinter&) = delete;

  // Opens the path for appending on the first write (never blocking: a FIFO without a
  // reader is a failure) and keeps it open. A failed write closes it, so that the next
  // attempt opens it afresh; so does a regular file no longer found at the path. A write
  // that makes no progress for stall_ms fails.
  bool Write(std::string_view bytes) override;
  // The stall is measured on the monotonic clock from the last byte taken; a signal neither
  // restarts nor ends it.
  std::size_t WritePart(std::string_view bytes, int wait_ms,
                        const std::function<void()>& while_waiting) override;

 private:
  bool Open();
  void Close();
  bool StillAtPath() const;
  // Until the device takes bytes again or the deadline (monotonic milliseconds) passes.
  bool WaitWritable(long long deadline, const std::function<void()>& while_waiting) const;

  std::string path_;
  int stall_ms_;
  int fd_ = -1;
  bool regular_ = false;
  dev_t device_ = 0;
  ino_t inode_ = 0;
};

}  // namespace platform
