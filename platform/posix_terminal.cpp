#include "platform/posix_terminal.h"

#include <errno.h>
#include <fcntl.h>
#include <linux/kd.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "platform/terminal_restore.h"
#include "platform/terminfo.h"

namespace platform {

namespace {

constexpr std::string_view kEnterScreen = "\x1b[?1049h";
// Button presses and the wheel (1000), reported with SGR coordinates (1006), which reach
// past column 95 and stay apart from typed bytes.
constexpr std::string_view kMouseOn = "\x1b[?1000h\x1b[?1006h";
constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1000l";
// Alt with a letter as Esc and the letter, where the terminal would send the letter with its
// eighth bit set (xterm's default): xterm's "Meta sends Esc", the terminal's own setting
// saved first and restored on the way out. The Linux console sends Esc for Alt itself.
constexpr std::string_view kMetaSendsEscOn = "\x1b[?1036s\x1b[?1036h";
constexpr std::string_view kMetaSendsEscBack = "\x1b[?1036r";

// Written on every way out: cancel any sequence cut short, mouse reporting off, Meta as the
// terminal had it, default colours, the cursor shown in the terminal's own shape, the screen
// cleared and the alternate screen left.
std::string RestoreBytes(const TerminalProfile& profile, bool mouse) {
  std::string bytes = "\x18";
  if (mouse) bytes += kMouseOff;
  if (!profile.linux_console) bytes += kMetaSendsEscBack;
  // A scroll region cut short by the exit is the whole screen again.
  if (profile.scroll_region) bytes += "\x1b[r";
  bytes += "\x1b[0m\x1b[?25h";
  bytes += profile.linux_console ? "\x1b[?0c\x1b[10]\x1b[11]" : "\x1b[0 q";
  bytes += "\x1b[H\x1b[2J\x1b[?1049l";
  return bytes;
}

termios RawMode(const termios& saved) {
  termios raw = saved;
  raw.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
  raw.c_oflag &= ~OPOST;
  raw.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  return raw;
}

}  // namespace

TerminalOptions TakeTerminalOptions(std::vector<std::string>& args) {
  TerminalOptions options;
  const auto no_mouse = std::remove(args.begin(), args.end(), "--no-mouse");
  if (no_mouse != args.end()) options.mouse = false;
  args.erase(no_mouse, args.end());
  return options;
}

std::unique_ptr<TerminalSession> TerminalSession::Open(std::string& error,
                                                       TerminalOptions options) {
  return Open(STDIN_FILENO, STDOUT_FILENO, error, options);
}

std::unique_ptr<TerminalSession> TerminalSession::Open(int in_fd, int out_fd, std::string& error,
                                                       TerminalOptions options) {
  termios saved{};
  if (!isatty(in_fd) || !isatty(out_fd) || tcgetattr(in_fd, &saved) != 0) {
    error = "This program needs a full-screen terminal for input and output.";
    return nullptr;
  }
  // A terminal terminfo does not know is taken for one that can; a known one that cannot
  // place the cursor (TERM=dumb) would show the screen as a stream of escape sequences.
  const std::optional<TerminfoEntry> terminfo = LookUpTerminfo(out_fd);
  if (terminfo && !terminfo->moves_cursor) {
    error = "This program needs a full-screen terminal that can move its cursor.";
    return nullptr;
  }
  int pipe_fds[2];
  if (pipe2(pipe_fds, O_NONBLOCK | O_CLOEXEC) != 0) {
    error = "The terminal could not be set up.";
    return nullptr;
  }
  TerminalProfile profile = DetectProfile(std::getenv("TERM"), std::getenv("NO_COLOR"),
                                          terminfo ? terminfo->colours : -1);
  if (terminfo) {
    profile.scroll_region = terminfo->scroll_region;
    profile.scroll_by_count = terminfo->scroll_by_count;
    profile.insert_delete_line = terminfo->insert_delete_line;
    profile.repeat_character = terminfo->repeat_character;
    profile.erase_in_colour = terminfo->erase_in_colour;
  }
  // The Linux console reports the mouse only through a daemon of its own.
  const bool mouse = options.mouse && std::getenv("NO_MOUSE") == nullptr && terminfo &&
                     terminfo->reports_mouse && !profile.linux_console;
  if (!ArmTerminalRestore(in_fd, out_fd, saved, RestoreBytes(profile, mouse), pipe_fds[1])) {
    close(pipe_fds[0]);
    close(pipe_fds[1]);
    error = "The terminal is already in use by this program.";
    return nullptr;
  }
  std::unique_ptr<TerminalSession> session(
      new TerminalSession(in_fd, out_fd, saved, profile, mouse, pipe_fds[0], pipe_fds[1]));
  session->EnterScreen();
  return session;
}

TerminalSession::TerminalSession(int in_fd, int out_fd, const termios& saved,
                                 TerminalProfile profile, bool mouse, int wake_read, int wake_write)
    : in_fd_(in_fd),
      out_fd_(out_fd),
      raw_(RawMode(saved)),
      profile_(profile),
      mouse_(mouse),
      wake_read_(wake_read),
      wake_write_(wake_write) {}

TerminalSession::~TerminalSession() {
  RestoreTerminalNow();
  // Keys typed ahead belong to the program, not to the shell that follows it.
  tcflush(in_fd_, TCIFLUSH);
  DisarmTerminalRestore();
  close(wake_read_);
  close(wake_write_);
}

void TerminalSession::EnterScreen() {
  tcsetattr(in_fd_, TCSANOW, &raw_);
  std::string enter(kEnterScreen);
  if (mouse_) enter += kMouseOn;
  if (!profile_.linux_console) enter += kMetaSendsEscOn;
  WriteAll(enter);
  presenter_ = PresenterState{};
  CheckSize();
  Redraw();
}

void TerminalSession::WriteAll(const std::string& bytes) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = write(out_fd_, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the terminal is gone; SIGHUP or the next read ends the program
    data += n;
    left -= static_cast<std::size_t>(n);
  }
}

void TerminalSession::CheckSize() {
  winsize size{};
  int columns = 80, rows = 25;
  if (ioctl(out_fd_, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    columns = size.ws_col;
    rows = size.ws_row;
  }
  if (columns != columns_ || rows != rows_) {
    // Terminals reflow or clear on a resize: what they show is no longer known.
    presenter_.valid = false;
  }
  columns_ = columns;
  rows_ = rows;
  const bool was_small = too_small_;
  too_small_ = columns < kScreenColumns || rows < kScreenRows;
  if (was_small && !too_small_) presenter_.valid = false;
  // The screen sits in the middle of a larger terminal.
  if (!too_small_) SetTerminalSize(presenter_, columns, rows);
}

void TerminalSession::Redraw() {
  if (too_small_) {
    WriteAll(RenderSizeNotice(presenter_, columns_, rows_));
  } else if (has_frame_ && !presenter_.valid) {
    WriteAll(RenderFrame(presenter_, last_, profile_));
  }
}

void TerminalSession::Present(const ScreenBuffer& screen) {
  last_ = screen;
  has_frame_ = true;
  if (too_small_) return;
  const std::string bytes = RenderFrame(presenter_, screen, profile_);
  if (!bytes.empty()) WriteAll(bytes);
}

void TerminalSession::HandleWake() {
  char bytes[64];
  bool resized = false, continued = false;
  for (;;) {
    const ssize_t n = read(wake_read_, bytes, sizeof bytes);
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i) {
      resized |= bytes[i] == 'w';
      continued |= bytes[i] == 'c';
    }
  }
  if (continued) {
    // Back from a stop: the shell had the terminal meanwhile.
    EnterScreen();
  } else if (resized) {
    CheckSize();
    presenter_.valid = false;  // a resize redraws everything
    Redraw();
  }
}

void TerminalSession::TerminalLost() {
  // No terminal to read keys from: the program cannot go on.
  RestoreTerminalNow();
  DisarmTerminalRestore();
  signal(SIGHUP, SIG_DFL);
  raise(SIGHUP);
  _exit(129);
}

void TerminalSession::Pump(int wait_ms) {
  pollfd fds[2] = {{in_fd_, POLLIN, 0}, {wake_read_, POLLIN, 0}};
  const int ready = poll(fds, 2, wait_ms);
  if (ready < 0) {
    if (errno == EINTR) return;
    TerminalLost();
  }
  if (fds[1].revents & POLLIN) HandleWake();
  if (fds[0].revents & POLLIN) {
    char bytes[512];
    const ssize_t n = read(in_fd_, bytes, sizeof bytes);
    if (n > 0) {
      decoder_.Feed(std::string_view(bytes, static_cast<std::size_t>(n)), MonotonicMilliseconds());
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      TerminalLost();
    }
  } else if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
    TerminalLost();
  }
  const long long now = MonotonicMilliseconds();
  while (const auto event = decoder_.NextEvent(now)) {
    if (too_small_) continue;  // nothing typed blind is acted on
    // Reports the terminal was not asked for are no clicks of the user's.
    if (!mouse_ && std::holds_alternative<MouseEvent>(*event)) continue;
    InputEvent input = *event;
    if (MouseEvent* mouse = std::get_if<MouseEvent>(&input)) {
      // From the terminal's cells to the screen's.
      mouse->column -= presenter_.ColumnOffset();
      mouse->row -= presenter_.RowOffset();
    }
    ready_.push_back(input);
  }
}

std::optional<Key> TerminalSession::ReadKey(int timeout_ms) {
  const long long deadline = MonotonicMilliseconds() + std::max(timeout_ms, 0);
  for (;;) {
    const int left = timeout_ms < 0
                         ? timeout_ms
                         : static_cast<int>(std::max(0LL, deadline - MonotonicMilliseconds()));
    const std::optional<InputEvent> event = ReadInput(left);
    if (!event) return std::nullopt;
    if (const Key* key = std::get_if<Key>(&*event)) return *key;
  }
}

std::optional<InputEvent> TerminalSession::ReadInput(int timeout_ms) {
  const long long deadline = MonotonicMilliseconds() + std::max(timeout_ms, 0);
  for (;;) {
    if (!ready_.empty()) {
      const InputEvent event = ready_.front();
      ready_.pop_front();
      return event;
    }
    const long long now = MonotonicMilliseconds();
    int wait = -1;
    if (timeout_ms >= 0) {
      if (now >= deadline) {
        Pump(0);
        if (ready_.empty()) return std::nullopt;
        continue;
      }
      wait = static_cast<int>(deadline - now);
    }
    const int resolve = decoder_.MillisecondsToResolve(now);
    if (resolve >= 0 && (wait < 0 || resolve < wait)) wait = std::max(resolve, 1);
    Pump(wait);
  }
}

bool TerminalSession::KeyAvailable() {
  if (ready_.empty()) Pump(0);
  return !ready_.empty();
}

int TerminalSession::LockFlags() const {
  // KDGKBLED gives the lock states, KDGETLED the LEDs; both only on a virtual console.
  char flags = 0;
  if (ioctl(in_fd_, KDGKBLED, &flags) == 0) {
    return (flags & K_CAPSLOCK ? 1 : 0) | (flags & K_NUMLOCK ? 2 : 0);
  }
  char leds = 0;
  if (ioctl(in_fd_, KDGETLED, &leds) == 0) {
    return (leds & LED_CAP ? 1 : 0) | (leds & LED_NUM ? 2 : 0);
  }
  return 0;
}

bool TerminalSession::CapsLock() const {
  return (LockFlags() & 1) != 0;
}

bool TerminalSession::NumLock() const {
  return (LockFlags() & 2) != 0;
}

void TerminalSession::Tone(int hz, int ms) {
  if (hz > 0 && ms > 0) {
    std::string bell;
    if (profile_.linux_console) {
      bell = "\x1b[10;" + std::to_string(std::clamp(hz, 21, 32767)) + "]\x1b[11;" +
             std::to_string(std::clamp(ms, 1, 2000)) + "]";
    }
    bell += '\a';
    WriteAll(bell);
  }
  PassTime(ms);
}

void TerminalSession::Wait(int ms) {
  PassTime(ms);
}

void TerminalSession::PassTime(int ms) {
  // The time passes in the same wait as reading keys: what is typed meanwhile is taken with
  // the time it came, so that keys typed apart stay apart.
  const long long deadline = MonotonicMilliseconds() + std::max(ms, 0);
  for (long long now = MonotonicMilliseconds(); now < deadline; now = MonotonicMilliseconds()) {
    int wait = static_cast<int>(deadline - now);
    const int resolve = decoder_.MillisecondsToResolve(now);
    if (resolve >= 0 && resolve < wait) wait = std::max(resolve, 1);
    Pump(wait);
  }
}

}  // namespace platform
