/*
 * Records the bytes it accepts or refuses a write, as the switches set beforehand decide.
 */
#include "tests/support/recording_printer.h"

#include <algorithm>

namespace testsupport {

bool RecordingPrinter::Write(std::string_view bytes) {
  ++attempts_;
  // OfflineAfter(2) lets two writes through; the third finds 0 and goes offline. The count then
  // returns to -1, so a later SetOffline(false) holds.
  if (offline_after_ == 0) {
    offline_ = true;
    offline_after_ = -1;
  }
  if (offline_) return false;
  if (fail_next_ > 0) {
    --fail_next_;
    return false;
  }
  if (offline_after_ > 0) --offline_after_;
  received_.append(bytes);
  return true;
}

std::size_t RecordingPrinter::WritePart(std::string_view bytes, int wait_ms,
                                        const std::function<void()>& while_waiting) {
  waits_.push_back(wait_ms);
  if (interrupt_waits_ && while_waiting) while_waiting();
  // Bypasses Write, leaving its countdowns alone.
  if (take_part_) {
    ++attempts_;
    const std::size_t count = std::min(*take_part_, bytes.size());
    take_part_.reset();
    received_.append(bytes.substr(0, count));
    return count;
  }
  return Write(bytes) ? bytes.size() : 0;
}

}  // namespace testsupport
