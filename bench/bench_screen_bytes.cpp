// The bytes the terminal is sent for what the user does on the real screens: one line down,
// a page down, End and Home in the payment schedule of an 8-creditor plan, help page turns
// and the main menu's bar moving one item. Each is shown on a terminal with every operation
// the presenter can use (as xterm has them), on one without the scrolling operations (the
// output before they were used) and by ncurses given the same frames to show on the same
// terminal: ncurses' own optimiser finds the rows that moved and scrolls them where it can.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "config/colour_scheme.h"
#include "config/config_file.h"
#include "engine/plan.h"
#include "planner/app.h"
#include "planner/help_screens.h"
#include "planner/startup.h"
#include "platform/cp437.h"
#include "platform/devices.h"
#include "platform/presenter.h"
#include "printer/printer_definition.h"
#include "reports/report_sink.h"
#include "reports/viewer.h"
#include "tui/console.h"
#include "tui/help.h"
#include "tui/printer_channel.h"

// curses.h defines many short macros; it comes last.
#define NCURSES_WIDECHAR 1
#include <curses.h>

namespace {

using platform::Key;
using platform::ScreenBuffer;
namespace keys = platform::keys;

// Thrown when the script has run out: the program is left where it stands.
struct ScriptDone {};

// Scripted keys, a clock that stands still, silent tones; keeps the frame the program waits
// on each time it reads a key.
class ScriptedDevices final : public platform::Display,
                              public platform::Keyboard,
                              public platform::Clock,
                              public platform::Speaker,
                              public platform::Printer,
                              public platform::FileStore {
 public:
  explicit ScriptedDevices(std::vector<Key> script) : script_(script.begin(), script.end()) {}
  std::vector<ScreenBuffer> waits;  // the frame shown at each read of a key, the last at the end

  void Present(const ScreenBuffer& screen) override { shown_ = screen; }
  bool IsMonochrome() const override { return false; }
  std::optional<Key> ReadKey(int) override {
    waits.push_back(shown_);
    if (script_.empty()) throw ScriptDone{};
    const Key key = script_.front();
    script_.pop_front();
    return key;
  }
  bool KeyAvailable() override { return false; }
  bool CapsLock() const override { return false; }
  bool NumLock() const override { return false; }
  base::Date Today() const override { return {2027, 1, 15}; }
  platform::TimeOfDay Now() const override { return {10, 28, 45}; }
  int MillisecondsToNextSecond() const override { return 1000; }
  void Tone(int, int) override {}
  void Wait(int) override {}
  bool Write(std::string_view) override { return true; }
  std::optional<std::string> ReadFile(const std::string& name) override {
    const auto it = files_.find(name);
    if (it == files_.end()) return std::nullopt;
    return it->second;
  }
  bool WriteFileAtomic(const std::string& name, std::string_view content) override {
    files_[name] = std::string(content);
    return true;
  }
  bool Exists(const std::string& name) override { return files_.contains(name); }
  std::vector<platform::DirectoryEntry> ListDirectory() override {
    std::vector<platform::DirectoryEntry> entries;
    for (const auto& [name, content] : files_) entries.push_back({name, true});
    return entries;
  }

 private:
  std::deque<Key> script_;
  ScreenBuffer shown_;
  std::map<std::string, std::string> files_;
};

// The frames a program waits on while it is given the keys; the first is the one before the
// first key.
std::vector<ScreenBuffer> Frames(std::vector<Key> script,
                                 const std::function<void(ScriptedDevices&, tui::Console&)>& run) {
  ScriptedDevices devices(std::move(script));
  tui::Console console(tui::Devices{devices, devices, devices, devices});
  try {
    run(devices, console);
  } catch (const ScriptDone&) {
  }
  return devices.waits;
}

std::vector<ScreenBuffer> ViewerFrames() {
  // A page down from the top, a line down among the creditors' rows, then End and Home (the
  // viewer's last and first columns).
  return Frames({keys::kPgDn, keys::kDown, keys::kEnd, keys::kHome},
                [](ScriptedDevices& devices, tui::Console& console) {
                  engine::Plan plan;
                  plan.StartMonth = 1;
                  plan.PledgeMoney = 150;
                  const char* names[] = {"Visa",       "MasterCard", "Discover", "Car Loan",
                                         "Store Card", "Student",    "Dentist",  "Furniture"};
                  for (int i = 0; i < 8; ++i) {
                    engine::Creditor& creditor = plan.Creditors[plan.CreditorCount++];
                    creditor.Name = names[i];
                    creditor.Name.resize(engine::kNameLength, ' ');
                    creditor.Apr = 9.5 + 2.25 * i;
                    creditor.Balance = 800 + 650.0 * i;
                    creditor.MinimumPayment = 25 + 7.5 * i;
                  }
                  engine::PayoffSchedule schedule;
                  engine::RunEngine(plan, schedule);
                  config::ColourScheme colours;
                  config::SetFactoryColours(colours);
                  tui::PrinterChannel channel(devices, console);
                  reports::ReportSink sink(channel);
                  const printer::PrinterDefinition printer = printer::FactoryPrinter();
                  reports::ReportContext context{console, colours, sink, plan, schedule, printer};
                  reports::ShowReports(context, reports::ReportKind::kPaymentSchedule);
                });
}

std::vector<ScreenBuffer> HelpFrames() {
  return Frames({keys::kPgDn, keys::kPgUp}, [](ScriptedDevices&, tui::Console& console) {
    for (const planner::HelpEntry& entry : planner::HelpCatalogue()) {
      if (entry.Screen.Second != nullptr) {
        tui::ShowHelp(console, &entry.Screen);
        return;
      }
    }
  });
}

std::vector<ScreenBuffer> MainMenuFrames() {
  return Frames({keys::kDown}, [](ScriptedDevices& devices, tui::Console& console) {
    config::ColourScheme colours;
    config::SetFactoryColours(colours);
    devices.WriteFileAtomic(config::kConfigFileName,
                            config::MakeConfigRecord(colours, printer::FactoryPrinter()).View());
    planner::App app(console, devices, devices);
    planner::RunPlanner(app);
  });
}

// The UTF-8 bytes of the cells that differ between two frames, and how many cells they are.
std::pair<std::size_t, int> ChangedCells(const ScreenBuffer& from, const ScreenBuffer& to) {
  std::size_t bytes = 0;
  int cells = 0;
  for (int i = 0; i < platform::kScreenCells; ++i) {
    if (from.cells[i] != to.cells[i]) {
      bytes += platform::Cp437ToUtf8(to.cells[i].ch).size();
      ++cells;
    }
  }
  return {bytes, cells};
}

// The bytes of each step from one frame to the next by the presenter.
std::vector<std::size_t> PresenterBytes(const std::vector<ScreenBuffer>& frames,
                                        const platform::TerminalProfile& profile) {
  platform::PresenterState state;
  platform::RenderFrame(state, frames[0], profile);
  std::vector<std::size_t> bytes;
  for (std::size_t i = 1; i < frames.size(); ++i) {
    bytes.push_back(platform::RenderFrame(state, frames[i], profile).size());
  }
  return bytes;
}

// ncurses showing the same frames on an 80x25 xterm: every cell put into its screen, then
// one refresh per frame; the bytes of each refresh after the first.
std::vector<std::size_t> NcursesBytes(const std::vector<ScreenBuffer>& frames) {
  setenv("LINES", "25", 1);
  setenv("COLUMNS", "80", 1);
  FILE* out = std::tmpfile();
  FILE* in = std::fopen("/dev/null", "r");
  std::vector<std::size_t> bytes;
  if (out == nullptr || in == nullptr) return bytes;
  char type[] = "xterm-256color";
  SCREEN* screen = newterm(type, out, in);
  if (screen == nullptr) return bytes;
  start_color();
  for (int attr = 0; attr < 256; ++attr) {
    const auto curses_colour = [](int pc) {
      return static_cast<short>(platform::AnsiColour(pc) + (pc & 8));
    };
    init_pair(static_cast<short>(attr + 1), curses_colour(attr & 15), curses_colour(attr >> 4));
  }
  curs_set(0);
  long before = 0;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    for (int row = 1; row <= platform::kScreenRows; ++row) {
      for (int column = 1; column <= platform::kScreenColumns; ++column) {
        const platform::Cell& cell = frames[i].at(column, row);
        const wchar_t glyph[2] = {static_cast<wchar_t>(platform::Cp437ToUnicode(cell.ch)), 0};
        cchar_t wide;
        setcchar(&wide, glyph, A_NORMAL, static_cast<short>(cell.attr + 1), nullptr);
        mvadd_wch(row - 1, column - 1, &wide);
      }
    }
    refresh();
    std::fflush(out);
    const long now = std::ftell(out);
    if (i > 0) bytes.push_back(static_cast<std::size_t>(now - before));
    before = now;
  }
  endwin();
  delscreen(screen);
  std::fclose(out);
  std::fclose(in);
  return bytes;
}

const platform::TerminalProfile kXterm{.colours = platform::ColourMode::kSixteen,
                                       .scroll_region = true,
                                       .scroll_by_count = true,
                                       .insert_delete_line = true,
                                       .repeat_character = true,
                                       .erase_in_colour = true};
const platform::TerminalProfile kWithoutScrolling{.colours = platform::ColourMode::kSixteen};

// One step of a case: its bytes here, without the scrolling operations and by ncurses, and
// the changed cells.
void ReportStep(benchmark::State& state, const std::vector<ScreenBuffer>& frames,
                std::size_t step) {
  if (frames.size() <= step + 1) {
    state.SkipWithError("the screens did not show the frames");
    return;
  }
  std::vector<std::size_t> bytes;
  for (auto _ : state) {
    bytes = PresenterBytes(frames, kXterm);
    benchmark::DoNotOptimize(bytes.data());
  }
  const std::vector<std::size_t> plain = PresenterBytes(frames, kWithoutScrolling);
  const std::vector<std::size_t> curses = NcursesBytes(frames);
  const auto [cell_bytes, cells] = ChangedCells(frames[step], frames[step + 1]);
  state.counters["bytes"] = static_cast<double>(bytes[step]);
  state.counters["without_scrolling"] = static_cast<double>(plain[step]);
  state.counters["ncurses"] = curses.size() > step ? static_cast<double>(curses[step]) : 0;
  state.counters["changed_cells"] = cells;
  state.counters["per_cell"] = static_cast<double>(bytes[step]) / cells;
  state.counters["of_before"] = static_cast<double>(bytes[step]) / static_cast<double>(plain[step]);
  state.counters["cell_bytes"] = static_cast<double>(cell_bytes);
}

void BM_ViewerLineDown(benchmark::State& state) {
  ReportStep(state, ViewerFrames(), 1);
}
void BM_ViewerPageDown(benchmark::State& state) {
  ReportStep(state, ViewerFrames(), 0);
}
void BM_ViewerEnd(benchmark::State& state) {
  ReportStep(state, ViewerFrames(), 2);
}
void BM_ViewerHome(benchmark::State& state) {
  ReportStep(state, ViewerFrames(), 3);
}
void BM_HelpPageDown(benchmark::State& state) {
  ReportStep(state, HelpFrames(), 0);
}
void BM_HelpPageUp(benchmark::State& state) {
  ReportStep(state, HelpFrames(), 1);
}
void BM_MainMenuBarMove(benchmark::State& state) {
  ReportStep(state, MainMenuFrames(), 0);
}
BENCHMARK(BM_ViewerLineDown);
BENCHMARK(BM_ViewerPageDown);
BENCHMARK(BM_ViewerEnd);
BENCHMARK(BM_ViewerHome);
BENCHMARK(BM_HelpPageDown);
BENCHMARK(BM_HelpPageUp);
BENCHMARK(BM_MainMenuBarMove);

}  // namespace

BENCHMARK_MAIN();
