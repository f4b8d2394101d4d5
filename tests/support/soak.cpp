/*
 * Drives a program with seeded random input and stops at the first broken rule. The work hangs on
 * the console's script refill: when the program waits for a key, NextKey checks the state the last
 * input left, disturbs the devices and scripts the next input. Run starts the program again on a
 * fresh console after each normal exit, while printer, files and random generator carry over. One
 * generator makes the choices, so a seed repeats its sequence. The end comes as an exception
 * thrown through the program out of its key wait.
 */
#include "tests/support/soak.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <exception>
#include <string_view>

#include "config/colour_scheme.h"
#include "config/config_file.h"
#include "printer/printer_definition.h"

namespace testsupport {

namespace {

// Thrown from the key wait once the soak has fed all its keys.
struct SoakDone {};

// Printable ASCII stands for itself; other keys show both codes, so that a fault's key list stays
// readable.
std::string KeyName(platform::Key key) {
  if (key.ch >= 0x20 && key.ch < 0x7F) return std::string(1, static_cast<char>(key.ch));
  return "(" + std::to_string(key.ch) + "," + std::to_string(key.scan) + ")";
}

// The printer goes offline, comes back, refuses a few writes, stops after a few or takes
// only part of the next one.
void DisturbPrinter(SoakWorld& world) {
  // Five equal chances. Offline lasts until a later draw of case 1 brings the printer back.
  switch (world.Uniform(0, 4)) {
    case 0:
      world.printer.SetOffline(true);
      break;
    case 1:
      world.printer.SetOffline(false);
      break;
    case 2:
      world.printer.FailNext(world.Uniform(1, 8));
      break;
    case 3:
      world.printer.OfflineAfter(world.Uniform(0, 40));
      break;
    default:
      world.printer.TakePartOnce(static_cast<std::size_t>(world.Uniform(0, 100)));
      break;
  }
}

// The directory itself fails for a while: a full disk, files that cannot be opened or read.
void DisturbFileStore(SoakWorld& world) {
  // The first three cases toggle one flag each, so a failure lasts over many keys until the same
  // case or the default clears it.
  MemoryFileStore& files = world.files;
  switch (world.Uniform(0, 3)) {
    case 0:
      files.full_disk = !files.full_disk;
      break;
    case 1:
      files.fail_open = !files.fail_open;
      break;
    case 2:
      files.fail_read = !files.fail_read;
      break;
    default:
      files.full_disk = files.fail_open = files.fail_read = false;
      break;
  }
}

class Soak {
 public:
  // The refill lambda holds this, so the object must stay where it was built. The program is kept
  // by reference and must outlive the soak.
  Soak(const SoakProgram& program, std::uint64_t seed, long key_count)
      : program_(program), key_count_(key_count) {
    report_.seed = seed;
    world_.random.seed(seed);
    std::vector<int> weights;
    for (const WeightedKey& k : program.keys) weights.push_back(k.weight);
    // Draws an index into program.keys in proportion to its weight: 22 comes up twice as often as
    // 11. The key list must not be empty, as pick_ would still give index 0.
    pick_ = std::discrete_distribution<int>(weights.begin(), weights.end());
    world_.vc.SetScriptRefill([this] { NextKey(); });
  }

  SoakReport Run() {
    int runs_without_keys = 0;
    while (report_.keys < key_count_ && report_.faults.empty()) {
      tui::Console& console = *(world_.console = std::make_unique<tui::Console>(
                                    tui::Devices{world_.vc, world_.vc, world_.vc, world_.vc}));
      // CheckScreen compares the screen's counts with the last ones seen, so these start over with
      // the new console.
      order_faults_ = off_screen_ = 0;
      // Both callbacks may refer to state of the run that set them, so none is carried into the
      // next run.
      world_.check = nullptr;
      world_.written = nullptr;
      // Now and then a monochrome display, with its fixed colours.
      world_.vc.SetMonochrome(world_.Chance(15));
      ++report_.starts;
      const long keys_before = report_.keys;
      try {
        program_.run(world_);
      } catch (const SoakDone&) {
        // SoakDone is not a std::exception, so a handler for those in the program lets it through.
        // The run was cut short, so it counts as no exit and its open windows are no fault.
        break;
      } catch (const std::exception& e) {
        Fault(std::string("the program threw: ") + e.what());
        break;
      }
      ++report_.exits;
      world_.check = nullptr;
      world_.written = nullptr;
      CheckScreen();
      for (const std::string& rule : world_.broken) Fault(rule + " at the exit");
      if (!console.screen().OpenWindows().empty()) {
        Fault("the program exited with " + std::to_string(console.screen().OpenWindows().size()) +
              " windows open");
      }
      // Counts runs in a row that used no input. Three are let pass and the fourth is a fault;
      // otherwise a program that exits at once would keep this loop going forever, as the key
      // count would never rise.
      runs_without_keys = report_.keys == keys_before ? runs_without_keys + 1 : 0;
      if (runs_without_keys > 3) Fault("the program exits without waiting for a key");
    }
    world_.console.reset();
    return report_;
  }

 private:
  // Keeps the first fault only, since later ones may just follow from it.
  void Fault(const std::string& what) {
    if (!report_.faults.empty()) return;
    std::string keys;
    for (const std::string& input : recent_) keys += input + " ";
    report_.faults.push_back(what + " (" + program_.name + ", seed " +
                             std::to_string(report_.seed) + ", after key " +
                             std::to_string(report_.keys) + "; the last keys: " + keys + ")");
  }

  // Needs world_.console to be set. The counts are compared with those of the previous check,
  // which ties a fault to the input just handled.
  void CheckScreen() {
    const tui::Screen& screen = world_.console->screen();
    if (screen.WindowOrderFaults() != order_faults_) {
      order_faults_ = screen.WindowOrderFaults();
      Fault("a window was closed or opened out of turn");
    }
    if (screen.OffScreenWrites() != off_screen_) {
      off_screen_ = screen.OffScreenWrites();
      Fault("a write fell off the screen");
    }
  }

  // The program waits for a key: the state after the last one is checked, the world
  // disturbed, and the next key (or a pause, or a lock key) added to the script.
  void NextKey() {
    // Checks come before any disturbance, so what is found is the program's doing.
    // CheckWrittenFiles may add to world_.broken and therefore runs before that list is read.
    CheckScreen();
    world_.CheckWrittenFiles();
    for (const std::string& rule : world_.broken) Fault(rule);
    if (world_.check) {
      std::vector<std::string> broken;
      world_.check(broken);
      for (const std::string& rule : broken) Fault(rule);
    }
    // Thrown only after the checks, so the last input is judged too: with key_count_ 20,000 the
    // wait after input 20,000 checks its effect and then ends the soak.
    if (!report_.faults.empty() || report_.keys >= key_count_) throw SoakDone{};

    // Each disturbance is drawn on its own, so several can fall on one key. At 3 percent, 20,000
    // inputs bring about 600 printer changes.
    if (world_.Chance(3)) {
      DisturbPrinter(world_);
      ++report_.printer_changes;
    }
    if (world_.Chance(1)) {
      DisturbFileStore(world_);
      ++report_.file_changes;
    }
    if (program_.churn && world_.Chance(program_.churn_percent)) {
      program_.churn(world_);
      // Takes the churned directory as known; otherwise the next write by the program would have
      // the soak's own changes handed to `written` as well.
      world_.NoteFiles();
      ++report_.file_changes;
    }
    // Keeps the recorded sounds and printer bytes from growing through a long soak.
    if (report_.keys % 1000 == 0) {
      world_.vc.ClearSounds();
      world_.printer.ClearReceived();
    }
    // Pauses and lock keys are neither counted as inputs nor remembered, so a fault's key list
    // leaves them out.
    if (world_.Chance(2)) world_.vc.Idle(world_.Uniform(1, 3000));
    if (world_.Chance(1)) world_.vc.PressCapsLock();
    if (world_.Chance(1)) world_.vc.PressNumLock();

    // Counted before the choice between mouse and key, so report_.mouse is a part of report_.keys.
    ++report_.keys;
    if (world_.Chance(program_.mouse_percent)) {
      const platform::MouseEvent event = RandomMouse();
      world_.vc.Mouse(event);
      ++report_.mouse;
      Remember("mouse(" + std::to_string(static_cast<int>(event.action)) + "," +
               std::to_string(event.button) + "@" + std::to_string(event.column) + "," +
               std::to_string(event.row) + ")");
      return;
    }
    const platform::Key key = program_.keys[pick_(world_.random)].key;
    world_.vc.Press(key);
    Remember(KeyName(key));
  }

  // Mostly left clicks on the screen, sometimes past its edge, another button, a release
  // alone or the wheel.
  platform::MouseEvent RandomMouse() {
    using Action = platform::MouseEvent::Action;
    platform::MouseEvent event;
    // Of ten kinds, 0 to 5 press, 6 releases, 7 turns the wheel up, 8 and 9 down. Kinds 0 to 4 are
    // left presses; 5 and 6 draw their button.
    const int kind = world_.Uniform(0, 9);
    event.action = kind < 6    ? Action::kPress
                   : kind == 6 ? Action::kRelease
                   : kind == 7 ? Action::kWheelUp
                               : Action::kWheelDown;
    event.button = kind < 5 ? platform::MouseEvent::kLeft : world_.Uniform(0, 3);
    if (event.action == Action::kWheelUp || event.action == Action::kWheelDown) {
      event.button = platform::MouseEvent::kLeft;
    }
    // Widens the range rather than forcing a miss: a column drawn from 1..200 can still lie on the
    // screen.
    const bool beyond = world_.Chance(5);
    event.column = world_.Uniform(1, beyond ? 200 : platform::kScreenColumns);
    event.row = world_.Uniform(1, beyond ? 60 : platform::kScreenRows);
    event.shift = world_.Chance(5);
    event.alt = world_.Chance(5);
    event.ctrl = world_.Chance(5);
    return event;
  }

  void Remember(std::string input) {
    recent_.push_back(std::move(input));
    // Forty inputs are kept for the fault message.
    if (recent_.size() > 40) recent_.pop_front();
  }

  const SoakProgram& program_;
  const long key_count_;
  SoakWorld world_;
  SoakReport report_;
  std::discrete_distribution<int> pick_;
  std::deque<std::string> recent_;
  // The screen's counts as CheckScreen last saw them.
  int order_faults_ = 0;
  int off_screen_ = 0;
};

}  // namespace

// The weight goes to each character, not to the text: ten digits at weight 3 add 30 in all. A
// character given twice is drawn twice as often.
std::vector<WeightedKey> KeysOf(std::string_view text, int weight) {
  std::vector<WeightedKey> keys;
  for (char c : text) keys.push_back({platform::KeyForChar(c), weight});
  return keys;
}

// Weights are relative, not percentages. They add up to 89 here, so Enter is about a quarter of
// the draws until a program adds its own keys.
std::vector<WeightedKey> ToolkitKeys() {
  namespace keys = platform::keys;
  return {
      {keys::kEnter, 22}, {keys::kEsc, 10},     {keys::kF1, 3},        {keys::kF2, 2},
      {keys::kF3, 1},     {keys::kF4, 1},       {keys::kF5, 1},        {keys::kF6, 2},
      {keys::kF7, 3},     {keys::kF8, 2},       {keys::kF9, 2},        {keys::kF10, 2},
      {keys::kUp, 4},     {keys::kDown, 4},     {keys::kLeft, 3},      {keys::kRight, 3},
      {keys::kPgUp, 3},   {keys::kPgDn, 3},     {keys::kHome, 2},      {keys::kEnd, 2},
      {keys::kTab, 3},    {keys::kShiftTab, 2}, {keys::kIns, 1},       {keys::kDel, 2},
      {keys::kAltP, 2},   {keys::kAltF1, 1},    {keys::kBackspace, 3},
  };
}

// The write counter spares comparing the directory at each key. It counts refused writes too;
// those lead to a comparison that finds nothing new. Only files that are new or differ from the
// known copy are handed over, so a rewrite with the same content is not.
void SoakWorld::CheckWrittenFiles() {
  if (files.writes_attempted == known_writes_) return;  // nothing written since
  for (const auto& [name, content] : files.files()) {
    const auto known = known_files_.find(name);
    if (written && (known == known_files_.end() || known->second != content)) {
      written(name, content, broken);
    }
  }
  NoteFiles();
}

// Both ends can come up; lo must not exceed hi.
int SoakWorld::Uniform(int lo, int hi) {
  return std::uniform_int_distribution<int>(lo, hi)(random);
}

bool SoakWorld::Chance(int percent) {
  // 3 percent is true for 0, 1 and 2 out of 0..99; 0 is never true and 100 is always true.
  return Uniform(0, 99) < percent;
}

std::string SoakWorld::Bytes(std::size_t count) {
  std::string bytes(count, ' ');
  // Chosen once for the whole string, so it is either all printable ASCII or made of any byte
  // values, zero included.
  const bool text = Chance(50);
  for (char& b : bytes) b = static_cast<char>(text ? Uniform(0x20, 0x7E) : Uniform(0, 255));
  return bytes;
}

SoakReport RunSoak(const SoakProgram& program, std::uint64_t seed, long key_count) {
  return Soak(program, seed, key_count).Run();
}

std::string Describe(const SoakReport& report) {
  return "seed " + std::to_string(report.seed) + ": " + std::to_string(report.keys) + " inputs (" +
         std::to_string(report.mouse) + " of the mouse), " + std::to_string(report.starts) +
         " starts, " + std::to_string(report.exits) + " exits, " +
         std::to_string(report.printer_changes) + " printer changes, " +
         std::to_string(report.file_changes) + " file changes";
}

namespace {

// A variable set to nothing counts as unset.
long FromEnvironment(const char* name, long fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::strtol(value, nullptr, 10) : fallback;
}

}  // namespace

void ExpectSoakHolds(const SoakProgram& program, std::uint64_t seed) {
  const long key_count = FromEnvironment("SOAK_KEYS", 20'000);
  // The environment wins over the seed in the test, so a reported seed can be replayed without a
  // rebuild.
  seed = static_cast<std::uint64_t>(FromEnvironment("SOAK_SEED", static_cast<long>(seed)));
  const SoakReport report = RunSoak(program, seed, key_count);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(report.faults.empty()) << report.faults.front();
  EXPECT_EQ(report.keys, key_count);
  // The keys go through the program again and again, not only through its first screen.
  EXPECT_GT(report.starts, 1);
  std::printf("%s soak, %s\n", program.name.c_str(), Describe(report).c_str());
}

// Works through Put and Remove, which leave writes_attempted alone, so the change does not pass
// for a write by the program.
void ChurnConfigFile(SoakWorld& world) {
  MemoryFileStore& files = world.files;
  const std::string name = config::kConfigFileName;
  switch (world.Uniform(0, 5)) {
    case 0:
      files.Remove(name);
      break;
    case 1:
      // An intact record with default colours. The string copies the view before the temporary
      // record is gone.
      files.Put(name, std::string(config::MakeConfigRecord({}, printer::FactoryPrinter()).View()));
      break;
    case 2: {
      // Any colours and any printer strings, as another program could have saved them.
      config::ColourScheme colours;
      for (int n = 1; n <= config::kColourSlots; ++n)
        config::Slot(colours, n) = static_cast<std::uint8_t>(world.Uniform(0, 255));
      // Braces evaluate their elements from left to right, so a seed gives the same four strings
      // each time.
      const printer::PrinterDefinition printer{
          world.Bytes(world.Uniform(0, 12)), world.Bytes(world.Uniform(0, 90)),
          world.Bytes(world.Uniform(0, 140)), world.Bytes(world.Uniform(0, 140))};
      files.Put(name, std::string(config::MakeConfigRecord(colours, printer).View()));
      break;
    }
    case 3: {
      // A record with some bytes changed, the length bytes among them.
      std::string bytes(config::MakeConfigRecord({}, printer::FactoryPrinter()).View());
      // Up to 20 positions, which may repeat or get their old value back, so fewer bytes may
      // really change.
      for (int n = world.Uniform(1, 20); n > 0; --n)
        bytes[world.Uniform(0, static_cast<int>(bytes.size()) - 1)] =
            static_cast<char>(world.Uniform(0, 255));
      files.Put(name, bytes);
      break;
    }
    case 4:
      // Ranges from an empty file to one 20 bytes longer than a record.
      files.Put(name, world.Bytes(world.Uniform(0, config::kConfigRecordSize + 20)));
      break;
    default:
      files.Remove(name);
      // WriteFileAtomic now refuses this name until a Remove takes the entry out again.
      files.PutOther(name);  // a directory of that name
      break;
  }
}

// Builds the record anew from config and compares it byte for byte, so config must still be as it
// was when the file was written. A wrong name is reported without looking at the contents.
void CheckConfigWritten(const config::Configuration& config, const std::string& name,
                        const std::string& content, std::vector<std::string>& broken) {
  if (name != config::kConfigFileName) {
    broken.push_back("a file was written that is no configuration file: " + name);
  } else if (content != config::MakeConfigRecord(config.Colours, config.WorkingPrinter).View()) {
    broken.push_back(
        "the configuration file was written with other contents than the "
        "configuration (" +
        std::to_string(content.size()) + " bytes)");
  }
}

}  // namespace testsupport
