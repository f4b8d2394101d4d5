// The virtual console for screen tests: scripted keys, a fake clock, recorded tones and
// the 80x25 cells as the program last presented them. Every frame also goes through the
// presenter onto a model of the terminal, which must then show it exactly: a frame the
// terminal would show wrongly fails the test.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/devices.h"
#include "platform/presenter.h"
#include "tests/support/ansi_terminal.h"

namespace testsupport {

// A screen attribute from its colours, as the program composes it: fg + 16 x bg.
constexpr std::uint8_t MakeAttr(int fg, int bg) {
  return static_cast<std::uint8_t>(fg + 16 * bg);
}

// Reads the cells of a screen buffer as text (decoded to UTF-8) and attributes.
class ScreenView {
 public:
  explicit ScreenView(const platform::ScreenBuffer& screen) : screen_(&screen) {}

  // The 80 cells of a row (1..25) as UTF-8 text.
  std::string Row(int row) const;
  // count cells from (column, row) as UTF-8 text, running on into the next rows.
  std::string Text(int column, int row, int count) const;
  std::uint8_t Char(int column, int row) const { return screen_->at(column, row).ch; }
  std::uint8_t Attr(int column, int row) const { return screen_->at(column, row).attr; }
  // Whether every one of count cells from (column, row) has the attribute.
  bool AttrRun(int column, int row, int count, std::uint8_t attr) const;
  // The first column of row where text (UTF-8) starts, or 0 when the row does not hold it.
  int Find(int row, std::string_view text) const;
  int CursorColumn() const { return screen_->cursor_column; }
  int CursorRow() const { return screen_->cursor_row; }
  platform::CursorShape Cursor() const { return screen_->cursor_shape; }
  // The whole screen, one numbered line per row, for failure messages.
  std::string Dump() const;

 private:
  const platform::ScreenBuffer* screen_;
};

// Thrown when a screen waits for a key after the script has run out, so that a test
// fails instead of hanging.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the key script ran out while the program waited") {}
};

class VirtualConsole : public platform::Display,
                       public platform::Keyboard,
                       public platform::Clock,
                       public platform::Speaker {
 public:
  VirtualConsole();

  // --- The script, consumed in order by ReadKey.
  VirtualConsole& Press(platform::Key key, int times = 1);
  VirtualConsole& Press(std::initializer_list<platform::Key> keys);
  // Each character as the key that types it (Enter for '\r').
  VirtualConsole& Type(std::string_view text);
  // Texts typed and keys pressed, in order: Script("4", "Visa", keys::kEnter).
  template <typename... Steps>
  VirtualConsole& Script(const Steps&... steps) {
    (AddStep(steps), ...);
    return *this;
  }
  // Mouse reports: a left click (press and release) on a cell, wheel turns anywhere.
  VirtualConsole& Click(int column, int row);
  VirtualConsole& WheelDown(int turns = 1);
  VirtualConsole& WheelUp(int turns = 1);
  VirtualConsole& Mouse(const platform::MouseEvent& event);
  // A left click on the cell offset cells on from where text starts on the row, found on
  // the screen when the program reads the click (column 0, on nothing, when not there).
  VirtualConsole& ClickText(int row, std::string_view text, int offset = 0);
  // The user presses a lock key: the lock state flips, no key is delivered.
  VirtualConsole& PressCapsLock();
  VirtualConsole& PressNumLock();
  // Lets time pass while the program waits, without a key.
  VirtualConsole& Idle(int ms);
  // Runs a check (or any action) when the program next waits for a key.
  VirtualConsole& Then(std::function<void()> action);
  bool ScriptDone() const { return script_.empty(); }
  // Called when the program waits for a key after the script has run out, to add what comes
  // next (a long run of random keys feeds a program this way); without it the wait throws.
  void SetScriptRefill(std::function<void()> refill) { refill_ = std::move(refill); }

  // --- The fake clock. Time advances only through Idle, tones and waits.
  // The clock starts at 10:00:00.000 on 20 December 2026.
  void SetDate(int year, int month, int day);
  void SetTime(int hour, int minute, int second, int millisecond = 0);

  // --- Lock states and display kind.
  void SetCapsLock(bool on) { caps_ = on; }
  void SetNumLock(bool on) { num_ = on; }
  void SetMonochrome(bool on) { monochrome_ = on; }

  // --- What the program did.
  struct Sound {
    int hz;  // 0 for a silent wait
    int ms;
    friend bool operator==(const Sound&, const Sound&) = default;
  };
  const std::vector<Sound>& sounds() const { return sounds_; }
  // Only the tones, without the silent waits.
  std::vector<Sound> Tones() const;
  // How many of the tones were this one.
  int CountTones(const Sound& tone) const;
  void ClearSounds() { sounds_.clear(); }
  int presents() const { return presents_; }

  // --- The terminal the frames are shown on: by default 80x25 with every operation the
  // presenter can use; a new terminal starts from nothing.
  void SetTerminal(const platform::TerminalProfile& profile, int columns, int rows);
  const AnsiTerminal& terminal() const { return terminal_; }
  // The bytes the presenter has sent to the terminal.
  std::size_t terminal_bytes() const { return terminal_bytes_; }

  // --- The screen as last presented (a Then check sees the frame the program waits on).
  const platform::ScreenBuffer& screen() const { return screen_; }
  ScreenView View() const { return ScreenView(screen_); }
  std::string Row(int row) const { return View().Row(row); }
  std::string Text(int column, int row, int count) const { return View().Text(column, row, count); }
  std::uint8_t Char(int column, int row) const { return screen_.at(column, row).ch; }
  std::uint8_t Attr(int column, int row) const { return screen_.at(column, row).attr; }
  bool AttrRun(int column, int row, int count, std::uint8_t attr) const {
    return View().AttrRun(column, row, count, attr);
  }
  int Find(int row, std::string_view text) const { return View().Find(row, text); }
  std::string Dump() const { return View().Dump(); }

  // --- Device interfaces.
  void Present(const platform::ScreenBuffer& screen) override;
  bool IsMonochrome() const override { return monochrome_; }
  // ReadKey skips the mouse's events, as a terminal does.
  std::optional<platform::Key> ReadKey(int timeout_ms) override;
  std::optional<platform::InputEvent> ReadInput(int timeout_ms) override;
  bool KeyAvailable() override;
  bool CapsLock() const override { return caps_; }
  bool NumLock() const override { return num_; }
  base::Date Today() const override { return date_; }
  platform::TimeOfDay Now() const override;
  int MillisecondsToNextSecond() const override;
  void Tone(int hz, int ms) override;
  void Wait(int ms) override;

 private:
  struct Step {
    enum Kind { kKey, kIdle, kAction, kMouse } kind;
    platform::Key key;
    platform::MouseEvent mouse;
    std::string find_text;  // a click whose column is found on the screen
    int ms = 0;
    std::function<void()> action;
  };
  void AddStep(std::string_view text) { Type(text); }
  void AddStep(const char* text) { Type(text); }
  void AddStep(platform::Key key) { Press(key); }
  void Advance(int ms);
  void RunActions();

  std::deque<Step> script_;
  std::function<void()> refill_;
  platform::ScreenBuffer screen_;
  base::Date date_{2026, 12, 20};
  long long millis_of_day_ = 10LL * 3600 * 1000;  // 10:00:00.000
  bool caps_ = false;
  bool num_ = false;
  bool monochrome_ = false;
  std::vector<Sound> sounds_;
  int presents_ = 0;
  platform::TerminalProfile profile_{.scroll_region = true,
                                     .scroll_by_count = true,
                                     .insert_delete_line = true,
                                     .repeat_character = true,
                                     .erase_in_colour = true};
  platform::PresenterState presenter_;
  AnsiTerminal terminal_;
  std::size_t terminal_bytes_ = 0;
};

}  // namespace testsupport
