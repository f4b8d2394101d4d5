// The program's console: the screen, the keyboard with its status line, and the speaker.
// One per program run; screens receive it by reference.
#pragma once

#include <deque>
#include <memory>

#include "platform/devices.h"
#include "tui/click_map.h"
#include "tui/help_colours.h"
#include "tui/screen.h"

namespace tui {

struct Devices {
  platform::Display& display;
  platform::Keyboard& keyboard;
  platform::Clock& clock;
  platform::Speaker& speaker;
};

class StatusLine;  // the lock indicators and the clock

class Console {
 public:
  explicit Console(const Devices& devices);
  ~Console();

  Screen& screen() { return screen_; }
  const platform::Clock& clock() const { return devices_.clock; }

  // Presents the screen and blocks until a key arrives. With no_status false the lock
  // indicators and the clock are kept up to date while waiting; with no_status true
  // nothing on the screen changes. Every key is returned, Ins included. A click or a wheel
  // turn is taken as the keys it stands for in clicks, one per call, or ignored when it
  // stands for none; without clicks only the prompt line's captions count.
  platform::Key WaitKey(bool no_status);
  platform::Key WaitKey(bool no_status, const ClickMap& clicks);
  // Whether a key is waiting to be read (the screen is presented first); the keys of a
  // click count.
  bool KeyAvailable();
  // The Insert lock state, toggled by every Ins key read.
  bool InsertActive() const { return insert_active_; }
  void SetInsertActive(bool on) { insert_active_ = on; }
  bool CapsLock() const;
  bool NumLock() const;

  // Speaker; the screen is presented first.
  void Tone(int hz, int ms);
  void Wait(int ms);
  // The field editors' error beep: 1100 Hz for 15 ms. Keys refused while more input was
  // already waiting (a paste into a full field) get one beep for the whole burst.
  void ShortBeep();
  // The three beeps of every error box: 777 Hz for 50 ms, then 25 ms of silence.
  void ErrorBeeps();

  // The help colours every help screen uses.
  void SetHelpColours(const HelpColours& colours) { help_colours_ = colours; }
  const HelpColours& help_colours() const { return help_colours_; }

 private:
  platform::Key Delivered(platform::Key key);

  Devices devices_;
  Screen screen_;
  std::unique_ptr<StatusLine> status_;
  std::deque<platform::Key> clicked_;  // the keys of a click not yet read
  bool insert_active_ = false;
  // Keys delivered so far, and the count when a key was last refused with more input
  // waiting: the next key refused right after it belongs to the same burst and is silent.
  unsigned long long delivered_ = 0;
  unsigned long long burst_refused_at_ = 0;
  HelpColours help_colours_;
};

}  // namespace tui
