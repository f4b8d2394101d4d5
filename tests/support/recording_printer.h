// A printer for tests: records every byte it accepts and refuses writes on demand.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/devices.h"

namespace testsupport {

class RecordingPrinter : public platform::Printer {
 public:
  bool Write(std::string_view bytes) override;
  // Records wait_ms, then takes part of the bytes when asked to (TakePartOnce), else as Write.
  std::size_t WritePart(std::string_view bytes, int wait_ms,
                        const std::function<void()>& while_waiting) override;

  // Every byte accepted so far, in order.
  const std::string& received() const { return received_; }
  void ClearReceived() { received_.clear(); }
  // Write calls so far, refused ones included.
  int attempts() const { return attempts_; }
  // The wait_ms of every WritePart call so far.
  const std::vector<int>& waits() const { return waits_; }

  // Refuses the next `count` writes, then accepts again.
  void FailNext(int count) { fail_next_ = count; }
  // Refuses every write while offline.
  void SetOffline(bool offline) { offline_ = offline; }
  // Goes offline after accepting `count` more writes.
  void OfflineAfter(int count) { offline_after_ = count; }
  // The next WritePart takes only the first `count` bytes and fails, as a printer that
  // stalls in the middle of a line.
  void TakePartOnce(std::size_t count) { take_part_ = count; }
  // Every WritePart is interrupted once while it waits, as by a resize.
  void InterruptEachWait() { interrupt_waits_ = true; }

 private:
  std::string received_;
  int attempts_ = 0;
  std::vector<int> waits_;
  std::optional<std::size_t> take_part_;
  bool interrupt_waits_ = false;
  int fail_next_ = 0;
  int offline_after_ = -1;
  bool offline_ = false;
};

}  // namespace testsupport
