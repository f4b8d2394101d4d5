#include "tui/console.h"

#include <algorithm>

#include "tui/status_line.h"

namespace tui {

namespace {
// The longest a wait without a status line blocks before it asks the keyboard again.
constexpr int kQuietWaitMs = 60'000;
}  // namespace

Console::Console(const Devices& devices)
    : devices_(devices), screen_(devices.display), status_(std::make_unique<StatusLine>()) {}

Console::~Console() = default;

bool Console::CapsLock() const {
  return devices_.keyboard.CapsLock();
}

bool Console::NumLock() const {
  return devices_.keyboard.NumLock();
}

platform::Key Console::WaitKey(bool no_status) {
  return WaitKey(no_status, ClickMap{});
}

platform::Key Console::WaitKey(bool no_status, const ClickMap& clicks) {
  bool dirty = true;  // the caller's drawing is not yet on the display
  for (;;) {
    if (!clicked_.empty()) {
      const platform::Key key = clicked_.front();
      clicked_.pop_front();
      return Delivered(key);
    }
    if (!no_status) {
      const LockStates locks{insert_active_, CapsLock(), NumLock()};
      if (status_->Poll(screen_, locks, devices_.clock.Now())) dirty = true;
    }
    if (dirty) {
      screen_.Present();
      dirty = false;
    }
    // With the status line the wait ends at the next second at the latest, so that the
    // clock ticks; the keyboard device blocks meanwhile.
    const int timeout =
        no_status ? kQuietWaitMs : std::max(1, devices_.clock.MillisecondsToNextSecond());
    const std::optional<platform::InputEvent> event = devices_.keyboard.ReadInput(timeout);
    if (!event) continue;
    if (const auto* mouse = std::get_if<platform::MouseEvent>(&*event)) {
      const std::vector<platform::Key> keys = clicks.KeysFor(*mouse, screen_.buffer());
      clicked_.insert(clicked_.end(), keys.begin(), keys.end());
      continue;
    }
    return Delivered(std::get<platform::Key>(*event));
  }
}

platform::Key Console::Delivered(platform::Key key) {
  ++delivered_;
  if (key == platform::keys::kIns) insert_active_ = !insert_active_;
  return key;
}

bool Console::KeyAvailable() {
  screen_.Present();
  return !clicked_.empty() || devices_.keyboard.KeyAvailable();
}

void Console::Tone(int hz, int ms) {
  screen_.Present();
  devices_.speaker.Tone(hz, ms);
}

void Console::Wait(int ms) {
  screen_.Present();
  devices_.speaker.Wait(ms);
}

void Console::ShortBeep() {
  // A paste into a full field refuses key after key with the rest already waiting: one beep
  // for the burst, not a blocking beep for each key.
  const bool same_burst = burst_refused_at_ != 0 && burst_refused_at_ + 1 == delivered_;
  if (!same_burst) Tone(1100, 15);
  burst_refused_at_ = KeyAvailable() ? delivered_ : 0;
}

void Console::ErrorBeeps() {
  for (int beep = 0; beep < 3; ++beep) {
    Tone(777, 50);
    Wait(25);
  }
}

}  // namespace tui
