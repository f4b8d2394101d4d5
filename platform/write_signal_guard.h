// Keeps the signals a refused write raises (SIGPIPE: the reader went away; SIGXFSZ: past
// the file-size limit) from ending the program while the guard lives, so that the write
// fails with EPIPE or EFBIG and is reported like any other failed write.
#pragma once

#include <signal.h>

namespace platform {

class WriteSignalGuard {
 public:
  WriteSignalGuard();
  // Takes the signals raised meanwhile off the pending set, then unblocks them.
  ~WriteSignalGuard();
  WriteSignalGuard(const WriteSignalGuard&) = delete;
  WriteSignalGuard& operator=(const WriteSignalGuard&) = delete;

 private:
  sigset_t guarded_{};
  sigset_t old_{};
  sigset_t pending_before_{};
};

}  // namespace platform
