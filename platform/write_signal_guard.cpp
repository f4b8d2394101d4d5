/*
 * Holds back SIGPIPE and SIGXFSZ in the calling thread: the constructor records what was already
 * pending and blocks both, and the destructor takes off only the newly pending ones before it
 * restores the old mask.
 */
#include "platform/write_signal_guard.h"

#include <pthread.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {
constexpr int kWriteSignals[] = {SIGPIPE, SIGXFSZ};
}  // namespace

WriteSignalGuard::WriteSignalGuard() {
  sigemptyset(&guarded_);
  for (int s : kWriteSignals) sigaddset(&guarded_, s);
  sigpending(&pending_before_);
  pthread_sigmask(SIG_BLOCK, &guarded_, &old_);
}

WriteSignalGuard::~WriteSignalGuard() {
  sigset_t pending;
  sigpending(&pending);
  for (int s : kWriteSignals) {
    // One that was pending before the guard belongs to someone else and stays.
    if (sigismember(&pending, s) != 1 || sigismember(&pending_before_, s) == 1) continue;
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, s);
    const timespec zero{0, 0};
    // The zero timeout makes this a poll, repeated only when a handler interrupts it.
    while (sigtimedwait(&one, nullptr, &zero) == -1 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &old_, nullptr);
}

}  // namespace platform
