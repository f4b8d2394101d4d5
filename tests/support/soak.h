// A soak: a long seeded run of random keys through a whole program on the virtual console,
// with a printer that fails at random and files that appear, vanish and change. After every
// key the program's own rules are checked, and the screen's: every window closed in reverse
// order of opening, no write off the screen. Run under the sanitizers, it also finds what
// crashes or reads out of bounds.
//
// A program plugs in with an entry that runs it once on the world's devices, the keys its
// screens use with their weights, and what it changes in the directory:
//
//   const testsupport::SoakProgram kPlanner{"planner", RunPlannerOnce, PlannerKeys(), Churn};
//   TEST(PlannerSoak, ...) { testsupport::ExpectSoakHolds(kPlanner, 20261220); }
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "config/configuration.h"
#include "platform/keys.h"
#include "tests/support/memory_file_store.h"
#include "tests/support/recording_printer.h"
#include "tests/support/virtual_console.h"
#include "tui/console.h"

namespace testsupport {

struct WeightedKey {
  platform::Key key;
  int weight = 1;
};

// Each character of text as its key, all with one weight.
std::vector<WeightedKey> KeysOf(std::string_view text, int weight);
// The keys the toolkit's menus, pickers and field editors take: Enter and Esc most often,
// then F1..F10, the arrows, PgUp/PgDn, Home/End, Tab/Shift-Tab, Ins/Del, Backspace, Alt-P and
// Alt-F1. A program adds the digits and letters of its own screens.
std::vector<WeightedKey> ToolkitKeys();

// What lasts from one run of the program to the next: the devices and the directory, so that
// what one run saved the next one finds.
struct SoakWorld {
  VirtualConsole vc;
  RecordingPrinter printer;
  MemoryFileStore files;
  std::mt19937_64 random;
  // A fresh console for each run of the program.
  std::unique_ptr<tui::Console> console;
  // Set by the entry for the state its run holds: adds a line for every rule broken now.
  std::function<void(std::vector<std::string>&)> check;
  // Set by the entry for the files its run writes: adds a line for every rule a file the
  // program wrote breaks (called with the file's name and its whole content).
  std::function<void(const std::string&, const std::string&, std::vector<std::string>&)> written;
  // Rules an entry found broken by itself (at its exit, say); a fault as soon as it is seen.
  std::vector<std::string> broken;

  // Hands every file the program wrote since the last call (or since the last churn) to
  // `written`. The soak calls it at every key; an entry calls it once more before its state
  // goes at its exit.
  void CheckWrittenFiles();
  // Takes the directory as it stands as known, after the soak itself changed it.
  void NoteFiles() {
    known_files_ = files.files();
    known_writes_ = files.writes_attempted;
  }

  // A whole number in lo..hi.
  int Uniform(int lo, int hi);
  // True percent times in a hundred.
  bool Chance(int percent);
  // Random bytes, text or binary.
  std::string Bytes(std::size_t count);

 private:
  std::map<std::string, std::string> known_files_;
  int known_writes_ = 0;
};

struct SoakProgram {
  std::string name;
  // Runs the program once on *world.console, from its start-up to its own exit.
  std::function<void(SoakWorld&)> run;
  std::vector<WeightedKey> keys;
  // Changes the directory between two keys; called for about churn_percent of the keys.
  std::function<void(SoakWorld&)> churn;
  int churn_percent = 2;
  // How many inputs in a hundred are the mouse's: clicks anywhere (past the screen's edge
  // too), other buttons, wheel turns.
  int mouse_percent = 8;
};

struct SoakReport {
  std::uint64_t seed = 0;
  long keys = 0;   // inputs fed, the mouse's among them
  long mouse = 0;  // of those, mouse reports
  int starts = 0;  // runs of the program begun
  int exits = 0;   // runs the program ended by itself
  int printer_changes = 0;
  int file_changes = 0;
  std::vector<std::string> faults;  // the first rule broken, with the keys that led to it
};

// Feeds key_count keys, restarting the program whenever it exits. Stops at the first fault.
SoakReport RunSoak(const SoakProgram& program, std::uint64_t seed, long key_count);

// One line of figures for a report: seed, keys, starts and exits, disturbances.
std::string Describe(const SoakReport& report);

// Runs the soak as a test: SOAK_KEYS keys (20,000 unless set) from SOAK_SEED (the given seed
// unless set); it must end without a fault and take the program through more than one run.
// The figures are printed.
void ExpectSoakHolds(const SoakProgram& program, std::uint64_t seed);

// Replaces, damages or removes the configuration file: both programs read it at start-up.
void ChurnConfigFile(SoakWorld& world);

// A configuration file a program wrote holds the record of its configuration: the colours
// and the printer definition the printer menu edits.
void CheckConfigWritten(const config::Configuration& config, const std::string& name,
                        const std::string& content, std::vector<std::string>& broken);

}  // namespace testsupport
