// The terminal session on a pseudo-terminal: raw mode, keys, resizing, and the terminal
// given back on every way out.
#include "platform/posix_terminal.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::TerminalSession;

constexpr std::string_view kMouseOn = "\x1b[?1000h\x1b[?1006h";
constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1000l";
// The terminal's own setting of "Meta sends Esc" is saved, the mode set, and the saved
// setting restored on the way out.
constexpr std::string_view kMetaSendsEscOn = "\x1b[?1036s\x1b[?1036h";
constexpr std::string_view kMetaSendsEscBack = "\x1b[?1036r";

// The terminal given back after it was taken: the mouse and Meta as they were, the alternate
// screen left last.
void ExpectGivenBack(const std::string& output, bool mouse, const std::string& label) {
  EXPECT_EQ(output.find(kMouseOff) != std::string::npos, mouse) << label;
  const std::size_t meta_on = output.rfind(kMetaSendsEscOn);
  const std::size_t meta_back = output.rfind(kMetaSendsEscBack);
  EXPECT_NE(meta_back, std::string::npos) << label;
  if (meta_on != std::string::npos) {
    EXPECT_GT(meta_back, meta_on) << label;
  }
  EXPECT_TRUE(output.ends_with("\x1b[?1049l")) << label;
}

class Pty {
 public:
  Pty(int columns = 80, int rows = 25) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    EXPECT_EQ(openpty(&master_, &slave_, nullptr, nullptr, &size), 0);
  }
  ~Pty() {
    if (master_ >= 0) close(master_);
    close(slave_);
  }
  int master() const { return master_; }
  int slave() const { return slave_; }
  void CloseMaster() {
    close(master_);
    master_ = -1;
  }

  void Resize(int columns, int rows) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    ioctl(master_, TIOCSWINSZ, &size);
  }
  void Type(std::string_view bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  // What the program has written, read until it has been quiet for a while.
  std::string Output(int quiet_ms = 100) {
    std::string out;
    char buffer[4096];
    pollfd fd{master_, POLLIN, 0};
    while (poll(&fd, 1, quiet_ms) > 0 && (fd.revents & POLLIN)) {
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) break;
      out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
};

// The session reads TERM and NO_COLOR; each test sets them and puts them back.
class TerminalSessionTest : public testing::Test {
 protected:
  void SetUp() override {
    if (const char* term = std::getenv("TERM")) term_ = term;
    if (const char* no_color = std::getenv("NO_COLOR")) no_color_ = no_color;
    if (const char* no_mouse = std::getenv("NO_MOUSE")) no_mouse_ = no_mouse;
    setenv("TERM", "xterm-256color", 1);
    unsetenv("NO_COLOR");
    unsetenv("NO_MOUSE");
  }
  void TearDown() override {
    if (term_) {
      setenv("TERM", term_->c_str(), 1);
    } else {
      unsetenv("TERM");
    }
    if (no_color_) setenv("NO_COLOR", no_color_->c_str(), 1);
    if (no_mouse_) {
      setenv("NO_MOUSE", no_mouse_->c_str(), 1);
    } else {
      unsetenv("NO_MOUSE");
    }
  }
  std::optional<std::string> term_, no_color_, no_mouse_;
};

// A row of the frame of `fill`: the letter and its lower case by turns, so that no run of one
// character is shortened by a terminal that repeats characters.
std::string Line(char fill) {
  std::string line;
  for (int column = 0; column < 80; ++column) line += column % 2 ? fill | 0x20 : fill;
  return line;
}

platform::ScreenBuffer Frame(char fill) {
  platform::ScreenBuffer frame;
  const std::string line = Line(fill);
  for (int i = 0; i < platform::kScreenCells; ++i) {
    frame.cells[i] = {static_cast<std::uint8_t>(line[i % 80]), 0x1E};
  }
  frame.cursor_shape = platform::CursorShape::kHidden;
  return frame;
}

// Forks a child that takes the pty's terminal, shows a frame of `fill` (none for 0) and then
// runs `then`; the child never returns into the test. Returns the child's pid. The child
// starts as from an interactive shell, no signal ignored or blocked: a suite run under nohup
// inherits an ignored SIGHUP, which the session rightly leaves ignored.
pid_t StartSessionChild(Pty& pty, char fill, const std::function<void(TerminalSession&)>& then) {
  const pid_t child = fork();
  if (child != 0) return child;
  close(pty.master());
  for (int sig = 1; sig <= SIGRTMAX; ++sig) {
    struct sigaction action {};
    if (sigaction(sig, nullptr, &action) == 0 && action.sa_handler == SIG_IGN) {
      signal(sig, SIG_DFL);
    }
  }
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  const rlimit no_core{0, 0};
  setrlimit(RLIMIT_CORE, &no_core);
  std::string error;
  auto session = TerminalSession::Open(pty.slave(), pty.slave(), error);
  if (!session) _exit(2);
  if (fill != 0) session->Present(Frame(fill));
  then(*session);
  _exit(3);
}

void WaitForKeysForever(TerminalSession& session) {
  for (;;) session.ReadKey(60'000);
}

TEST_F(TerminalSessionTest, TakesTheTerminalReadsKeysAndGivesItBack) {
  Pty pty;
  termios before{};
  tcgetattr(pty.slave(), &before);
  std::string error;
  auto session = TerminalSession::Open(pty.slave(), pty.slave(), error);
  ASSERT_TRUE(session) << error;
  EXPECT_FALSE(session->IsMonochrome());
  EXPECT_FALSE(session->CapsLock()) << "a pseudo-terminal cannot tell: off";

  termios raw{};
  tcgetattr(pty.slave(), &raw);
  EXPECT_EQ(raw.c_lflag & (ICANON | ECHO | ISIG), 0u) << "raw, Ctrl-C an ordinary key";
  const std::string entered = pty.Output();
  EXPECT_NE(entered.find("\x1b[?1049h"), std::string::npos) << "the alternate screen";
  EXPECT_NE(entered.find(kMetaSendsEscOn), std::string::npos) << "Alt+letter as Esc, letter";

  session->Present(Frame('A'));
  EXPECT_EQ(pty.Output().size(), std::string("\x1b[0m\x1b[2J\x1b[H\x1b[93;44m").size() + 2000 +
                                     24 * 2 + std::string("\x1b[?25l").size());

  pty.Type("\x03\x1b[6~");
  EXPECT_EQ(session->ReadKey(1000), (platform::Key{3, 46}));
  EXPECT_TRUE(session->KeyAvailable());
  EXPECT_EQ(session->ReadKey(1000), platform::keys::kPgDn);
  EXPECT_EQ(session->ReadKey(20), std::nullopt) << "the timeout ends the wait";
  pty.Type("\x1b");
  EXPECT_EQ(session->ReadKey(1000), platform::keys::kEsc) << "a lone Esc";
  // Alt-P and Alt-F1 as xterm sends them with Meta sending Esc.
  pty.Type("\x1bp\x1b[1;3P");
  EXPECT_EQ(session->ReadKey(1000), platform::keys::kAltP);
  EXPECT_EQ(session->ReadKey(1000), platform::keys::kAltF1);

  pty.Type("ls\r");
  pollfd typed_ahead{pty.slave(), POLLIN, 0};
  ASSERT_EQ(poll(&typed_ahead, 1, 1000), 1) << "typed while the program ends";
  session.reset();
  typed_ahead.revents = 0;
  EXPECT_EQ(poll(&typed_ahead, 1, 0), 0) << "keys typed ahead are not left for the shell";
  const std::string restored = pty.Output();
  EXPECT_NE(restored.find("\x1b[?25h"), std::string::npos);
  ExpectGivenBack(restored, true, "the end");
  termios after{};
  tcgetattr(pty.slave(), &after);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
}

// Mouse reporting only where terminfo knows the terminal sends reports, never on the Linux
// console, and not when the user turned it off; off again on the way out.
TEST_F(TerminalSessionTest, MouseReportingWhereTheTerminalHasIt) {
  struct Case {
    const char* term;
    bool no_mouse_variable;
    bool mouse_option;
    bool on;
  };
  const Case cases[] = {
      {"xterm-256color", false, true, true},
      {"tmux-256color", false, true, true},
      {"xterm-256color", true, true, false},
      {"xterm-256color", false, false, false},
      {"linux", false, true, false},
      {"vt100", false, true, false},
      {"no-such-terminal", false, true, false},
  };
  for (const Case& c : cases) {
    const std::string label = std::string(c.term) + (c.no_mouse_variable ? " NO_MOUSE" : "") +
                              (c.mouse_option ? "" : " --no-mouse");
    setenv("TERM", c.term, 1);
    if (c.no_mouse_variable) setenv("NO_MOUSE", "", 1);
    Pty pty;
    std::string error;
    auto session =
        TerminalSession::Open(pty.slave(), pty.slave(), error, {.mouse = c.mouse_option});
    unsetenv("NO_MOUSE");
    ASSERT_TRUE(session) << label << ": " << error;
    EXPECT_EQ(session->mouse(), c.on) << label;
    EXPECT_EQ(pty.Output().find(kMouseOn) != std::string::npos, c.on) << label;

    pty.Type("\x1b[<0;80;25M\x1b[<65;1;1Mq");
    if (c.on) {
      const platform::MouseEvent click{.column = 80, .row = 25};
      EXPECT_EQ(session->ReadInput(1000), (platform::InputEvent{click})) << label;
      EXPECT_TRUE(session->KeyAvailable());
    } else {
      EXPECT_EQ(session->ReadInput(1000), (platform::InputEvent{platform::Key{'q', 16}}))
          << label << ": reports not asked for are dropped";
      pty.Type("q");
    }
    EXPECT_EQ(session->ReadKey(1000), (platform::Key{'q', 16})) << "ReadKey skips the mouse";
    EXPECT_EQ(session->ReadInput(20), std::nullopt) << "and what it skipped is gone";

    session.reset();
    const std::string restored = pty.Output();
    EXPECT_EQ(restored.find(kMouseOff) != std::string::npos, c.on) << label;
    EXPECT_TRUE(restored.ends_with("\x1b[?1049l")) << label;
    // The Linux console sends Esc for Alt itself and has no such mode.
    EXPECT_EQ(restored.find(kMetaSendsEscBack) == std::string::npos,
              std::string_view(c.term) == "linux")
        << label;
  }
}

TEST_F(TerminalSessionTest, TheNoMouseOptionIsTakenFromTheArguments) {
  std::vector<std::string> args{"--no-mouse", "report", "--no-mouse"};
  EXPECT_FALSE(platform::TakeTerminalOptions(args).mouse);
  EXPECT_EQ(args, std::vector<std::string>{"report"});
  EXPECT_TRUE(platform::TakeTerminalOptions(args).mouse);
  EXPECT_EQ(args, std::vector<std::string>{"report"});
}

TEST_F(TerminalSessionTest, TooSmallATerminalShowsTheSizeNeededAndIgnoresKeys) {
  Pty pty;
  std::string error;
  auto session = TerminalSession::Open(pty.slave(), pty.slave(), error);
  ASSERT_TRUE(session) << error;
  session->Present(Frame('A'));
  pty.Output();

  pty.Resize(60, 20);
  kill(getpid(), SIGWINCH);
  pty.Type("x");
  EXPECT_EQ(session->ReadKey(200), std::nullopt) << "keys typed blind are dropped";
  EXPECT_NE(pty.Output().find("at least 80x25 (it is 60x20)"), std::string::npos);
  session->Present(Frame('B'));
  EXPECT_EQ(pty.Output(), "") << "nothing drawn while too small";

  pty.Resize(100, 30);
  kill(getpid(), SIGWINCH);
  EXPECT_EQ(session->ReadKey(200), std::nullopt);
  const std::string redraw = pty.Output();
  EXPECT_TRUE(redraw.starts_with("\x1b[0m\x1b[40m\x1b[2J")) << "redrawn in full, black around";
  EXPECT_NE(redraw.find(Line('B')), std::string::npos) << "the latest frame";
  pty.Type("y");
  EXPECT_EQ(session->ReadKey(1000), (platform::Key{'y', 21}));
}

// In a terminal larger than the screen the screen sits in the middle, black around it, and
// clicks are told in the screen's cells.
TEST_F(TerminalSessionTest, ALargerTerminalShowsTheScreenInTheMiddle) {
  Pty pty(101, 30);
  std::string error;
  auto session = TerminalSession::Open(pty.slave(), pty.slave(), error);
  ASSERT_TRUE(session) << error;
  pty.Output();
  session->Present(Frame('A'));
  const std::string frame = pty.Output();
  EXPECT_TRUE(frame.starts_with("\x1b[0m\x1b[40m\x1b[2J\x1b[3;11H\x1b[93;44m" + Line('A') +
                                "\n\x1b[80D" + Line('A')))
      << "erased in black, the first row at column 11 of row 3, the next beneath it";
  pty.Type("\x1b[<0;11;3M\x1b[<0;91;27M\x1b[<0;5;1M");
  const auto click = [](int column, int row) {
    return platform::InputEvent{platform::MouseEvent{.column = column, .row = row}};
  };
  EXPECT_EQ(session->ReadInput(1000), click(1, 1));
  EXPECT_EQ(session->ReadInput(1000), click(81, 25)) << "past the screen's last column";
  EXPECT_EQ(session->ReadInput(1000), click(-5, -1)) << "in the margin: on nothing";

  // Text fields show the cursor: its shape is sent the first time, whatever the terminal's.
  platform::ScreenBuffer field = Frame('A');
  field.cursor_shape = platform::CursorShape::kNormal;
  field.cursor_column = 2;
  field.cursor_row = 1;
  session->Present(field);
  EXPECT_EQ(pty.Output(), "\x1b[3;12H\x1b[3 q\x1b[?25h");
}

TEST_F(TerminalSessionTest, NoColorMakesTheDisplayMonochrome) {
  Pty pty;
  setenv("NO_COLOR", "1", 1);
  std::string error;
  auto session = TerminalSession::Open(pty.slave(), pty.slave(), error);
  ASSERT_TRUE(session) << error;
  EXPECT_TRUE(session->IsMonochrome());
  std::string second_error;
  EXPECT_FALSE(TerminalSession::Open(pty.slave(), pty.slave(), second_error));
  EXPECT_FALSE(second_error.empty()) << "one session at a time";
}

// Neither a pipe nor a terminal that cannot move its cursor is drawn into; the terminal
// is left as it was.
TEST_F(TerminalSessionTest, NoFullScreenTerminalIsAClearError) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::string error;
  EXPECT_FALSE(TerminalSession::Open(fds[0], fds[1], error));
  EXPECT_NE(error.find("needs a full-screen terminal"), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
  close(fds[0]);
  close(fds[1]);

  setenv("TERM", "dumb", 1);
  Pty pty;
  termios before{};
  tcgetattr(pty.slave(), &before);
  error.clear();
  EXPECT_FALSE(TerminalSession::Open(pty.slave(), pty.slave(), error));
  EXPECT_NE(error.find("needs a full-screen terminal"), std::string::npos) << error;
  EXPECT_EQ(pty.Output(), "");
  termios after{};
  tcgetattr(pty.slave(), &after);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
}

TEST_F(TerminalSessionTest, EachToneIsOneBellAndLastsItsDuration) {
  for (const char* term : {"xterm-256color", "linux"}) {
    setenv("TERM", term, 1);
    Pty pty;
    std::string error;
    auto session = TerminalSession::Open(pty.slave(), pty.slave(), error);
    ASSERT_TRUE(session) << error;
    pty.Output();
    const auto start = std::chrono::steady_clock::now();
    session->Tone(777, 50);
    session->Wait(25);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(75));
    const bool console = std::string_view(term) == "linux";
    EXPECT_EQ(session->profile().linux_console, console);
    EXPECT_EQ(pty.Output(), console ? "\x1b[10;777]\x1b[11;50]\a" : "\a") << term;
  }
}

// Keys typed during a tone are taken as they arrive: an Esc before it and a key typed while
// it sounds are two keys, not Alt with the key.
TEST_F(TerminalSessionTest, KeysTypedDuringAToneKeepTheirOwnTimes) {
  Pty pty;
  std::string error;
  auto session = TerminalSession::Open(pty.slave(), pty.slave(), error);
  ASSERT_TRUE(session) << error;
  pty.Output();
  pty.Type("\x1b");
  std::thread typist([&pty] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    pty.Type("x");
  });
  session->Tone(777, 600);
  typist.join();
  EXPECT_EQ(session->ReadKey(1000), platform::keys::kEsc);
  EXPECT_EQ(session->ReadKey(1000), (platform::Key{'x', 45}));
  pty.Type("\x1b");
  typist = std::thread([&pty] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    pty.Type("q");
  });
  session->Wait(600);
  typist.join();
  EXPECT_EQ(session->ReadKey(1000), platform::keys::kEsc) << "and during a pause";
  EXPECT_EQ(session->ReadKey(1000), (platform::Key{'q', 16}));
}

// A stop gives the terminal back; continuing takes it again and redraws.
void ExpectStopGivesTheTerminalBack(int sig) {
  Pty pty;
  const pid_t child = StartSessionChild(pty, 'D', WaitForKeysForever);
  ASSERT_GE(child, 0);
  EXPECT_NE(pty.Output(300).find(Line('D')), std::string::npos);
  kill(child, sig);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
  EXPECT_TRUE(WIFSTOPPED(status));
  const std::string stopped_output = pty.Output();
  ExpectGivenBack(stopped_output, true, "the shell gets its screen, mouse and Meta back");
  termios stopped{};
  tcgetattr(pty.slave(), &stopped);
  EXPECT_NE(stopped.c_lflag & ICANON, 0u) << "and its modes";

  kill(child, SIGCONT);
  const std::string again = pty.Output(300);
  EXPECT_NE(again.find("\x1b[?1049h"), std::string::npos);
  EXPECT_NE(again.find(kMouseOn), std::string::npos);
  EXPECT_NE(again.find(kMetaSendsEscOn), std::string::npos);
  EXPECT_NE(again.find(Line('D')), std::string::npos) << "redrawn";
  termios resumed{};
  tcgetattr(pty.slave(), &resumed);
  EXPECT_EQ(resumed.c_lflag & ICANON, 0u);
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
}

// The keyboard's stop, and the terminal stops as kill sends them.
TEST_F(TerminalSessionTest, AStopGivesTheTerminalBackAndContinuingTakesItAgain) {
  for (int sig : {SIGTSTP, SIGTTIN, SIGTTOU}) {
    SCOPED_TRACE(sig);
    ExpectStopGivesTheTerminalBack(sig);
  }
}

// In a child: the session, then the signal. The terminal must be given back before the
// child dies of the signal.
TEST_F(TerminalSessionTest, EveryDeathSignalGivesTheTerminalBack) {
  for (int sig : {SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGABRT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM,
                  SIGPROF, SIGPWR, SIGSTKFLT, SIGIO, SIGRTMIN + 2, SIGRTMAX}) {
    Pty pty;
    termios before{};
    tcgetattr(pty.slave(), &before);
    const pid_t child = StartSessionChild(pty, 'C', [sig](TerminalSession&) { raise(sig); });
    ASSERT_GE(child, 0);
    int status = 0;
    const std::string output = pty.Output(300);
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "signal " << sig << " status " << status;
    EXPECT_EQ(WTERMSIG(status), sig);
    ExpectGivenBack(output, true, "signal " + std::to_string(sig));
    termios after{};
    tcgetattr(pty.slave(), &after);
    EXPECT_EQ(after.c_lflag, before.c_lflag) << "signal " << sig;
  }
}

// A write to a closed pipe or past the file-size limit fails as a write; it does not end
// the program.
TEST_F(TerminalSessionTest, PipeAndFileSizeSignalsAreIgnored) {
  Pty pty;
  const pid_t child = StartSessionChild(pty, 0, [](TerminalSession&) {
    raise(SIGPIPE);
    raise(SIGXFSZ);
  });
  ASSERT_GE(child, 0);
  pty.Output(200);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << status;
}

// Deeper and deeper until the stack runs out.
[[gnu::noinline]] int Descend(volatile int& depth) {
  volatile char frame[512];
  frame[depth % 512] = static_cast<char>(depth);
  depth = depth + 1;
  if (depth < 0) return 0;
  return Descend(depth) + frame[0];
}

TEST_F(TerminalSessionTest, AStackOverflowGivesTheTerminalBack) {
  Pty pty;
  const pid_t child = StartSessionChild(pty, 'S', [](TerminalSession&) {
    volatile int depth = 0;
    _exit(Descend(depth));
  });
  ASSERT_GE(child, 0);
  int status = 0;
  const std::string output = pty.Output(1000);
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSEGV) << status;
  ExpectGivenBack(output, true, "the handler ran on its own stack");
}

TEST_F(TerminalSessionTest, AVanishedTerminalEndsTheWait) {
  Pty pty;
  const pid_t child = StartSessionChild(pty, 0, WaitForKeysForever);
  ASSERT_GE(child, 0);
  pty.Output(200);
  pty.CloseMaster();
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGHUP) << status;
}

}  // namespace
