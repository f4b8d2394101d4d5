#include "platform/terminal_restore.h"

#include <errno.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cstring>

namespace platform {

namespace {

// Every signal whose default action ends the program, besides the real-time ones (whose
// range is known only at run time) and SIGPIPE and SIGXFSZ, which are ignored.
constexpr int kFatalSignals[] = {SIGTERM, SIGHUP,    SIGINT,  SIGQUIT, SIGSEGV, SIGBUS,   SIGFPE,
                                 SIGILL,  SIGABRT,   SIGTRAP, SIGSYS,  SIGXCPU, SIGUSR1,  SIGUSR2,
                                 SIGALRM, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSTKFLT};
constexpr int kWakeSignals[] = {SIGWINCH, SIGCONT};
constexpr int kStopSignals[] = {SIGTSTP, SIGTTIN, SIGTTOU};
// A write to a reader that went away or past the file-size limit fails with EPIPE or EFBIG
// instead, and the writer reports the failure.
constexpr int kIgnoredSignals[] = {SIGPIPE, SIGXFSZ};
constexpr int kHandled = NSIG;

// Everything a handler reads is prepared before the handlers are installed.
struct Prepared {
  volatile sig_atomic_t armed = 0;
  int tty_fd = -1;
  int out_fd = -1;
  int wake_fd = -1;
  termios saved{};
  char bytes[512] = {};
  std::size_t length = 0;
  struct Previous {
    int signal = 0;
    struct sigaction action {};
  };
  std::array<Previous, kHandled> previous{};
  int previous_count = 0;
  // The fatal handlers run here, so that a stack overflow still restores the terminal.
  alignas(16) char stack[64 * 1024] = {};
  stack_t previous_stack{};
  bool stack_set = false;
};

Prepared g_prepared;

void WriteAll(int fd, const char* data, std::size_t length) {
  while (length > 0) {
    const ssize_t n = write(fd, data, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    data += n;
    length -= static_cast<std::size_t>(n);
  }
}

void Restore() {
  WriteAll(g_prepared.out_fd, g_prepared.bytes, g_prepared.length);
  tcsetattr(g_prepared.tty_fd, TCSANOW, &g_prepared.saved);
}

void OnFatal(int sig) {
  const int saved_errno = errno;
  if (g_prepared.armed) Restore();
  // Die as the signal would have killed us.
  signal(sig, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
  errno = saved_errno;
}

void OnWake(int sig) {
  const int saved_errno = errno;
  const char byte = sig == SIGWINCH ? 'w' : 'c';
  if (g_prepared.armed) (void)!write(g_prepared.wake_fd, &byte, 1);
  errno = saved_errno;
}

// A stop from the keyboard or sent by kill, including the terminal stops SIGTTIN and SIGTTOU.
// The kernel sends those two itself to a program in the background that reads or sets the
// terminal: then the terminal belongs to another job, and is left to it.
void OnStop(int sig) {
  const int saved_errno = errno;
  const pid_t foreground = tcgetpgrp(g_prepared.tty_fd);
  const bool background = sig != SIGTSTP && foreground != -1 && foreground != getpgrp();
  if (g_prepared.armed && !background) Restore();
  kill(getpid(), SIGSTOP);
  // Continued: SIGCONT tells the session to take the terminal over again.
  errno = saved_errno;
}

// The blocked set of every handler: a terminating signal during a wake, a stop or another
// terminating signal must not interleave its bytes.
void AddFatalSignals(sigset_t& set) {
  for (int s : kFatalSignals) sigaddset(&set, s);
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) sigaddset(&set, s);
  for (int s : kStopSignals) sigaddset(&set, s);
}

void Install(int sig, void (*handler)(int), int flags) {
  struct sigaction old {};
  if (sigaction(sig, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) return;
  if (g_prepared.previous_count >= kHandled) return;
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  if (handler != SIG_IGN) AddFatalSignals(action.sa_mask);
  if (sigaction(sig, &action, nullptr) != 0) return;
  g_prepared.previous[g_prepared.previous_count++] = {sig, old};
}

}  // namespace

bool ArmTerminalRestore(int tty_fd, int out_fd, const termios& saved, std::string_view bytes,
                        int wake_fd) {
  if (g_prepared.armed || bytes.size() > sizeof g_prepared.bytes) return false;
  g_prepared.tty_fd = tty_fd;
  g_prepared.out_fd = out_fd;
  g_prepared.wake_fd = wake_fd;
  g_prepared.saved = saved;
  std::memcpy(g_prepared.bytes, bytes.data(), bytes.size());
  g_prepared.length = bytes.size();
  g_prepared.previous_count = 0;
  g_prepared.armed = 1;
  stack_t stack{};
  stack.ss_sp = g_prepared.stack;
  stack.ss_size = sizeof g_prepared.stack;
  g_prepared.stack_set = sigaltstack(&stack, &g_prepared.previous_stack) == 0;
  for (int s : kFatalSignals) Install(s, OnFatal, SA_ONSTACK);
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) Install(s, OnFatal, SA_ONSTACK);
  for (int s : kIgnoredSignals) Install(s, SIG_IGN, 0);
  for (int s : kWakeSignals) Install(s, OnWake, SA_RESTART);
  for (int s : kStopSignals) Install(s, OnStop, SA_RESTART);
  return true;
}

void DisarmTerminalRestore() {
  if (!g_prepared.armed) return;
  for (int i = g_prepared.previous_count - 1; i >= 0; --i) {
    sigaction(g_prepared.previous[i].signal, &g_prepared.previous[i].action, nullptr);
  }
  g_prepared.previous_count = 0;
  if (g_prepared.stack_set) sigaltstack(&g_prepared.previous_stack, nullptr);
  g_prepared.stack_set = false;
  g_prepared.armed = 0;
}

void RestoreTerminalNow() {
  if (g_prepared.armed) Restore();
}

}  // namespace platform
