/*
 * Plays a test's script to the program and checks the frames it draws. The script-building calls
 * append steps to one queue, and nothing in it happens until the program reads input, which takes
 * steps from the front and runs queued actions on the way. Each presented frame is stored for the
 * test's checks and also rendered to bytes for a model terminal, whose cells must then match it.
 * Time is a millisecond counter that idle steps, tones and waits push forward, so no test really
 * sleeps.
 */
#include "tests/support/virtual_console.h"

#include <algorithm>
#include <cstdio>

#include <gtest/gtest.h>

#include "platform/cp437.h"

namespace testsupport {

namespace {
constexpr long long kDayMillis = 24LL * 3600 * 1000;
}

VirtualConsole::VirtualConsole() = default;

VirtualConsole& VirtualConsole::Press(platform::Key key, int times) {
  for (int i = 0; i < times; ++i) script_.push_back({Step::kKey, key, {}, {}, 0, {}});
  return *this;
}

VirtualConsole& VirtualConsole::Press(std::initializer_list<platform::Key> keys) {
  for (auto key : keys) Press(key);
  return *this;
}

VirtualConsole& VirtualConsole::Type(std::string_view text) {
  for (char c : text) Press(platform::KeyForChar(c));
  return *this;
}

VirtualConsole& VirtualConsole::Idle(int ms) {
  script_.push_back({Step::kIdle, {}, {}, {}, ms, {}});
  return *this;
}

VirtualConsole& VirtualConsole::Then(std::function<void()> action) {
  script_.push_back({Step::kAction, {}, {}, {}, 0, std::move(action)});
  return *this;
}

VirtualConsole& VirtualConsole::Mouse(const platform::MouseEvent& event) {
  script_.push_back({Step::kMouse, {}, event, {}, 0, {}});
  return *this;
}

// Queues two steps, so a program reading with ReadInput needs two calls to get past one click.
VirtualConsole& VirtualConsole::Click(int column, int row) {
  using Action = platform::MouseEvent::Action;
  Mouse({.action = Action::kPress, .column = column, .row = row});
  return Mouse({.action = Action::kRelease, .column = column, .row = row});
}

// Until ReadInput looks for the text, the event's column holds only the offset. Just the press is
// queued, with no release after it.
VirtualConsole& VirtualConsole::ClickText(int row, std::string_view text, int offset) {
  using Action = platform::MouseEvent::Action;
  script_.push_back({Step::kMouse,
                     {},
                     {.action = Action::kPress, .column = offset, .row = row},
                     std::string(text),
                     0,
                     {}});
  return *this;
}

VirtualConsole& VirtualConsole::WheelDown(int turns) {
  for (int i = 0; i < turns; ++i) {
    Mouse({.action = platform::MouseEvent::Action::kWheelDown, .column = 40, .row = 12});
  }
  return *this;
}

VirtualConsole& VirtualConsole::WheelUp(int turns) {
  for (int i = 0; i < turns; ++i) {
    Mouse({.action = platform::MouseEvent::Action::kWheelUp, .column = 40, .row = 12});
  }
  return *this;
}

void VirtualConsole::SetDate(int year, int month, int day) {
  date_ = {year, month, day};
}

void VirtualConsole::SetTime(int hour, int minute, int second, int millisecond) {
  // 60LL keeps the sum in long long. 23:59:59.500 becomes 86,399,500.
  millis_of_day_ = ((hour * 60LL + minute) * 60 + second) * 1000 + millisecond;
}

std::vector<VirtualConsole::Sound> VirtualConsole::Tones() const {
  std::vector<Sound> tones;
  for (const auto& s : sounds_)
    if (s.hz != 0) tones.push_back(s);
  return tones;
}

int VirtualConsole::CountTones(const Sound& tone) const {
  const std::vector<Sound> tones = Tones();
  return static_cast<int>(std::count(tones.begin(), tones.end(), tone));
}

// The state flips when the script reaches this step, not at the call. The step holds this, so the
// console must stay in place while it is queued.
VirtualConsole& VirtualConsole::PressCapsLock() {
  return Then([this] { caps_ = !caps_; });
}

VirtualConsole& VirtualConsole::PressNumLock() {
  return Then([this] { num_ = !num_; });
}

std::string ScreenView::Row(int row) const {
  return Text(1, row, platform::kScreenColumns);
}

// Cells outside the buffer are left out, so a run past the last cell comes back shorter. A glyph
// can take several bytes, so the string's size is no count of cells.
std::string ScreenView::Text(int column, int row, int count) const {
  std::string out;
  const int index = platform::ScreenBuffer::Index(column, row);
  for (int i = 0; i < count && index + i < platform::kScreenCells; ++i) {
    if (index + i >= 0) out += platform::Cp437ToUtf8(screen_->cells[index + i].ch);
  }
  return out;
}

// A run that leaves the buffer is false, and an empty one is true.
bool ScreenView::AttrRun(int column, int row, int count, std::uint8_t attr) const {
  const int index = platform::ScreenBuffer::Index(column, row);
  for (int i = 0; i < count; ++i) {
    if (index + i < 0 || index + i >= platform::kScreenCells) return false;
    if (screen_->cells[index + i].attr != attr) return false;
  }
  return true;
}

int ScreenView::Find(int row, std::string_view text) const {
  // Cells decode to one glyph each, so compare glyph by glyph.
  for (int column = 1; column <= platform::kScreenColumns; ++column) {
    std::string glyphs;
    // Sizes here are bytes while columns are cells: a three-byte line glyph followed by "A" fills
    // four bytes from two cells. The search stops at the row's end and does not run on into the
    // next.
    for (int c = column; c <= platform::kScreenColumns && glyphs.size() < text.size(); ++c)
      glyphs += platform::Cp437ToUtf8(screen_->at(c, row).ch);
    if (glyphs.size() >= text.size() && glyphs.compare(0, text.size(), text) == 0) return column;
  }
  return 0;
}

std::string ScreenView::Dump() const {
  std::string out;
  for (int row = 1; row <= platform::kScreenRows; ++row) {
    char label[8];
    std::snprintf(label, sizeof label, "%2d|", row);
    out += label + Row(row) + "|\n";
  }
  return out;
}

void VirtualConsole::Present(const platform::ScreenBuffer& screen) {
  screen_ = screen;
  ++presents_;
  const std::string bytes = platform::RenderFrame(presenter_, screen, profile_);
  terminal_bytes_ += bytes.size();
  // Counted before Apply, so that only this frame's faults are reported and the index below picks
  // the first new one.
  const std::size_t faults = terminal_.faults().size();
  terminal_.Apply(bytes);
  if (terminal_.faults().size() > faults) {
    ADD_FAILURE() << "the terminal was sent what it cannot show: " << terminal_.faults()[faults];
  } else if (!terminal_.Shows(screen)) {
    ADD_FAILURE() << "the terminal shows other cells than the frame\n" << Dump();
  }
}

// Presenter and terminal model start afresh together, since the presenter's state must describe
// what the terminal holds. The byte and frame counts run on.
void VirtualConsole::SetTerminal(const platform::TerminalProfile& profile, int columns, int rows) {
  profile_ = profile;
  presenter_ = platform::PresenterState{};
  platform::SetTerminalSize(presenter_, columns, rows);
  terminal_ = AnsiTerminal(presenter_.columns, presenter_.rows, profile.erase_in_colour);
}

void VirtualConsole::RunActions() {
  while (!script_.empty() && script_.front().kind == Step::kAction) {
    // The step is taken off the queue before its action runs, so the action may itself add steps
    // or read input without being started again.
    auto action = std::move(script_.front().action);
    script_.pop_front();
    action();
  }
}

// Mouse events are dropped until a key comes, but an idle slice ends the call with no key, as a
// timeout would.
std::optional<platform::Key> VirtualConsole::ReadKey(int timeout_ms) {
  for (;;) {
    const std::optional<platform::InputEvent> event = ReadInput(timeout_ms);
    if (!event) return std::nullopt;
    if (const auto* key = std::get_if<platform::Key>(&*event)) return *key;
  }
}

std::optional<platform::InputEvent> VirtualConsole::ReadInput(int timeout_ms) {
  RunActions();
  // The refill gets one chance per read. If the queue is still empty once its leading actions have
  // run, the read throws.
  if (script_.empty() && refill_) {
    refill_();
    RunActions();
  }
  if (script_.empty()) throw ScriptExhausted();
  Step& step = script_.front();
  if (step.kind == Step::kIdle) {
    // A timeout of zero or less counts as 1 ms, so polling still uses up the idle time. Idle(250)
    // read with a timeout of 100 takes three empty reads, of 100, 100 and 50 ms.
    const int slice = std::min(step.ms, std::max(timeout_ms, 1));
    Advance(slice);
    step.ms -= slice;
    if (step.ms <= 0) script_.pop_front();
    return std::nullopt;
  }
  const Step taken = script_.front();
  script_.pop_front();
  if (taken.kind == Step::kMouse) {
    platform::MouseEvent mouse = taken.mouse;
    if (!taken.find_text.empty()) {
      const int column = View().Find(mouse.row, taken.find_text);
      // Text found at column 30 with offset 3 gives column 33. Text that is absent gives 0
      // whatever the offset.
      mouse.column = column == 0 ? 0 : column + mouse.column;
    }
    return mouse;
  }
  return taken.key;
}

// Actions at the front run here too, so asking can change state. An idle step at the front means
// no key and stays queued, and the refill is not called.
bool VirtualConsole::KeyAvailable() {
  RunActions();
  return !script_.empty() &&
         (script_.front().kind == Step::kKey || script_.front().kind == Step::kMouse);
}

platform::TimeOfDay VirtualConsole::Now() const {
  const long long s = millis_of_day_ / 1000;
  return {static_cast<int>(s / 3600), static_cast<int>(s / 60 % 60), static_cast<int>(s % 60)};
}

// Ranges from 1 to 1000: on an exact second it gives the full 1000, never 0.
int VirtualConsole::MillisecondsToNextSecond() const {
  return static_cast<int>(1000 - millis_of_day_ % 1000);
}

void VirtualConsole::Tone(int hz, int ms) {
  sounds_.push_back({hz, ms});
  Advance(ms);
}

void VirtualConsole::Wait(int ms) {
  sounds_.push_back({0, ms});
  Advance(ms);
}

void VirtualConsole::Advance(int ms) {
  millis_of_day_ += ms;
  // Keeps the hour from Now below 24: 200 ms after 23:59:59.900 it is 00:00:00.100.
  if (millis_of_day_ >= kDayMillis) millis_of_day_ %= kDayMillis;  // the date stays as set
}

}  // namespace testsupport
