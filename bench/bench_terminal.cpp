// The terminal layer's costs: bytes written when a highlight bar moves, the time to render
// a frame, and the time from a program's start to its first full frame on a terminal.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "config/colour_scheme.h"
#include "config/config_file.h"
#include "printer/printer_definition.h"

#include "platform/cp437.h"
#include "platform/posix_terminal.h"
#include "platform/presenter.h"

namespace {

using platform::ScreenBuffer;

// A menu screen: a backdrop, a framed box of menu items, one of them highlighted.
ScreenBuffer Menu(int highlighted_row, int bar_width) {
  ScreenBuffer frame;
  for (auto& cell : frame.cells) cell = {0xB1, 0x17};
  for (int row = 5; row <= 16; ++row) {
    for (int column = 20; column < 20 + bar_width + 4; ++column) {
      frame.at(column, row) = {' ', 0x1F};
    }
    const std::string item = " [" + std::to_string(row - 4) + "] Menu item number " +
                             std::to_string(row - 4) + std::string(80, ' ');
    for (int i = 0; i < bar_width; ++i) {
      frame.at(22 + i, row) = {static_cast<std::uint8_t>(item[i]),
                               static_cast<std::uint8_t>(row == highlighted_row ? 0x4E : 0x1F)};
    }
  }
  frame.cursor_shape = platform::CursorShape::kHidden;
  return frame;
}

// Bytes written for moving the bar one row down, against the UTF-8 bytes of the cells
// that changed.
void BM_HighlightBarMove(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const platform::TerminalProfile profile{platform::ColourMode::kSixteen, false};
  const ScreenBuffer frames[2] = {Menu(7, width), Menu(8, width)};
  std::size_t changed_bytes = 0;
  for (int i = 0; i < platform::kScreenCells; ++i) {
    if (frames[0].cells[i] != frames[1].cells[i]) {
      changed_bytes += platform::Cp437ToUtf8(frames[1].cells[i].ch).size();
    }
  }
  platform::PresenterState presenter;
  platform::RenderFrame(presenter, frames[0], profile);
  std::size_t written = 0, moves = 0;
  for (auto _ : state) {
    const std::string bytes = platform::RenderFrame(presenter, frames[++moves % 2], profile);
    written += bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  const double per_move = static_cast<double>(written) / static_cast<double>(moves);
  state.counters["bytes"] = per_move;
  state.counters["changed_cell_bytes"] = static_cast<double>(changed_bytes);
  state.counters["ratio"] = per_move / static_cast<double>(changed_bytes);
}
// 40 cells: the main menu bar; 37: the creditor list; 76: a report line; 20: a narrow bar.
BENCHMARK(BM_HighlightBarMove)->Arg(20)->Arg(37)->Arg(40)->Arg(76);

void BM_FullFrame(benchmark::State& state) {
  const platform::TerminalProfile profile{platform::ColourMode::kSixteen, false};
  const ScreenBuffer frame = Menu(7, 40);
  std::size_t bytes = 0;
  for (auto _ : state) {
    platform::PresenterState presenter;
    const std::string out = platform::RenderFrame(presenter, frame, profile);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_FullFrame);

// Reads the terminal's side until the first full frame has arrived: the cleared screen,
// then the cursor switched on or off at the frame's end. Gives the frame's bytes, or
// nothing.
std::optional<std::size_t> AwaitFirstFrame(int master) {
  std::string seen;
  char buffer[8192];
  pollfd fd{master, POLLIN, 0};
  while (poll(&fd, 1, 5000) > 0) {
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) return std::nullopt;
    seen.append(buffer, static_cast<std::size_t>(n));
    const auto clear = seen.find("\x1b[2J");
    if (clear == std::string::npos || seen.size() - clear < 2000) continue;
    for (const char* cursor : {"\x1b[?25l", "\x1b[?25h"}) {
      const auto end = seen.find(cursor, clear);
      if (end != std::string::npos) return end + 6 - clear;
    }
  }
  return std::nullopt;
}

// The directory of this benchmark program, where the programs it starts were built.
std::string ProgramDirectory() {
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return ".";
  const std::string self(path, static_cast<std::size_t>(n));
  return self.substr(0, self.rfind('/'));
}

// A working directory with the factory configuration, so that the planner starts straight
// into its main screen; removed when the benchmark ends.
class PlannerDirectory {
 public:
  PlannerDirectory() {
    char name[] = "/tmp/planner-start-XXXXXX";
    if (mkdtemp(name) == nullptr) return;
    path_ = name;
    config::ColourScheme colours;
    config::SetFactoryColours(colours);
    const config::ConfigRecord record =
        config::MakeConfigRecord(colours, printer::FactoryPrinter());
    std::ofstream(path_ + "/" + config::kConfigFileName, std::ios::binary) << record.View();
  }
  ~PlannerDirectory() {
    if (!path_.empty()) std::filesystem::remove_all(path_);
  }
  PlannerDirectory(const PlannerDirectory&) = delete;
  PlannerDirectory& operator=(const PlannerDirectory&) = delete;

  // Runs in the child: the planner in this directory.
  void Exec() const {
    const std::string program = ProgramDirectory() + "/planner";
    if (chdir(path_.c_str()) != 0) return;
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
  }

 private:
  std::string path_;
};

// From fork to the first full frame on an 80x25 terminal of the program started in the
// child; its frame's size, or nothing.
std::optional<std::size_t> StartOnce(const std::function<void()>& child_main,
                                     std::chrono::steady_clock::duration& elapsed) {
  int master = -1;
  winsize size{};
  size.ws_col = 80;
  size.ws_row = 25;
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = forkpty(&master, nullptr, nullptr, &size);
  if (child < 0) return std::nullopt;
  if (child == 0) {
    setenv("TERM", "xterm-256color", 1);
    child_main();
    _exit(127);
  }
  const std::optional<std::size_t> frame = AwaitFirstFrame(master);
  elapsed = std::chrono::steady_clock::now() - start;
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  close(master);
  return frame;
}

void TimeStarts(benchmark::State& state, const std::function<void()>& child_main) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::chrono::steady_clock::duration elapsed{};
    const std::optional<std::size_t> frame = StartOnce(child_main, elapsed);
    if (!frame) {
      state.SkipWithError("no first frame");
      return;
    }
    bytes = *frame;
    state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
  }
  state.counters["frame_bytes"] = static_cast<double>(bytes);
}

// The planner program, started (exec, dynamic loading and all) in a directory with a
// configuration file, to its main screen.
void BM_StartToFirstFramePlanner(benchmark::State& state) {
  const PlannerDirectory directory;
  TimeStarts(state, [&] { directory.Exec(); });
}

// The reference: the bare program, writing a frame of the planner's size.
void BM_StartToFirstFrameBareReference(benchmark::State& state) {
  static const std::size_t planner_bytes = [] {
    const PlannerDirectory directory;
    std::chrono::steady_clock::duration elapsed{};
    return StartOnce([&] { directory.Exec(); }, elapsed).value_or(5000);
  }();
  const std::string program = ProgramDirectory() + "/bare_frame";
  const std::string bytes = std::to_string(planner_bytes);
  TimeStarts(state, [&] {
    execl(program.c_str(), program.c_str(), bytes.c_str(), static_cast<char*>(nullptr));
  });
}

// With KEYTEST naming the keytest program it is started; otherwise the child does in place
// what a program's main does: take the terminal and present a screen.
void BM_StartToFirstFrame(benchmark::State& state) {
  const char* program = std::getenv("KEYTEST");
  TimeStarts(state, [program] {
    if (program != nullptr) {
      execl(program, program, static_cast<char*>(nullptr));
      return;
    }
    std::string error;
    auto terminal = platform::TerminalSession::Open(error);
    if (!terminal) _exit(2);
    terminal->Present(Menu(7, 40));
    terminal->ReadKey(60'000);
    _exit(0);
  });
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_StartToFirstFramePlanner)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);
BENCHMARK(BM_StartToFirstFrameBareReference)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
