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
#include <string>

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
// then the cursor switched off at the frame's end.
bool AwaitFirstFrame(int master) {
  std::string seen;
  char buffer[8192];
  pollfd fd{master, POLLIN, 0};
  while (poll(&fd, 1, 5000) > 0) {
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) return false;
    seen.append(buffer, static_cast<std::size_t>(n));
    const auto clear = seen.find("\x1b[2J");
    if (clear != std::string::npos && seen.find("\x1b[?25l", clear) != std::string::npos &&
        seen.size() - clear > 2000) {
      return true;
    }
  }
  return false;
}

// From fork to the first full frame on the terminal. With KEYTEST naming the keytest
// program it is started (exec, dynamic loading and all); otherwise the child does in
// place what a program's main does: take the terminal and present a screen.
void BM_StartToFirstFrame(benchmark::State& state) {
  const char* program = std::getenv("KEYTEST");
  for (auto _ : state) {
    int master = -1;
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = forkpty(&master, nullptr, nullptr, &size);
    if (child < 0) {
      state.SkipWithError("forkpty failed");
      return;
    }
    if (child == 0) {
      setenv("TERM", "xterm-256color", 1);
      if (program != nullptr) {
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
      }
      std::string error;
      auto terminal = platform::TerminalSession::Open(error);
      if (!terminal) _exit(2);
      terminal->Present(Menu(7, 40));
      terminal->ReadKey(60'000);
      _exit(0);
    }
    const bool arrived = AwaitFirstFrame(master);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    close(master);
    if (!arrived) {
      state.SkipWithError("no first frame");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(elapsed).count());
  }
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
