#include "tests/support/recording_printer.h"

namespace testsupport {

bool RecordingPrinter::Write(std::string_view bytes) {
  ++attempts_;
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

}  // namespace testsupport
