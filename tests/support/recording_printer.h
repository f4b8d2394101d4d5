// A printer for tests: records every byte it accepts and refuses writes on demand.
#pragma once

#include <string>
#include <string_view>

#include "platform/devices.h"

namespace testsupport {

class RecordingPrinter : public platform::Printer {
 public:
  bool Write(std::string_view bytes) override;

  // Every byte accepted so far, in order.
  const std::string& received() const { return received_; }
  void ClearReceived() { received_.clear(); }
  // Write calls so far, refused ones included.
  int attempts() const { return attempts_; }

  // Refuses the next `count` writes, then accepts again.
  void FailNext(int count) { fail_next_ = count; }
  // Refuses every write while offline.
  void SetOffline(bool offline) { offline_ = offline; }
  // Goes offline after accepting `count` more writes.
  void OfflineAfter(int count) { offline_after_ = count; }

 private:
  std::string received_;
  int attempts_ = 0;
  int fail_next_ = 0;
  int offline_after_ = -1;
  bool offline_ = false;
};

}  // namespace testsupport
