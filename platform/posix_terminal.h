// The program's screen, keyboard and speaker on the Linux terminal it runs in.
//
//   std::string error;
//   auto terminal = platform::TerminalSession::Open(error);
//   if (!terminal) { std::fprintf(stderr, "%s\n", error.c_str()); return 1; }
//   tui::Console console({*terminal, *terminal, terminal->clock(), *terminal});
//
// The session owns the terminal from Open until it is destroyed: raw mode (Ctrl-C is an
// ordinary key), the alternate screen, mouse reporting where the terminal has it, and signal
// handlers that give the terminal back however the program ends.
#pragma once

#include <termios.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/devices.h"
#include "platform/key_decoder.h"
#include "platform/presenter.h"
#include "platform/system_clock.h"

namespace platform {

struct TerminalOptions {
  // Mouse reporting (presses and the wheel) on a terminal that has it, unless NO_MOUSE is
  // set. Off, the terminal selects text with the mouse as it does for the shell.
  bool mouse = true;
};

// Takes --no-mouse out of a program's arguments into the options.
TerminalOptions TakeTerminalOptions(std::vector<std::string>& args);

class TerminalSession final : public Display, public Keyboard, public Speaker {
 public:
  // On the terminal of standard input and output. Nothing, with the reason in error, when
  // they are not a terminal or another session holds it.
  static std::unique_ptr<TerminalSession> Open(std::string& error, TerminalOptions options = {});
  static std::unique_ptr<TerminalSession> Open(int in_fd, int out_fd, std::string& error,
                                               TerminalOptions options = {});
  ~TerminalSession() override;

  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  Clock& clock() { return clock_; }
  const TerminalProfile& profile() const { return profile_; }
  bool mouse() const { return mouse_; }

  // Display. A terminal smaller than 80x25 shows only a notice of the size needed; the
  // frame is drawn when it has grown.
  void Present(const ScreenBuffer& screen) override;
  bool IsMonochrome() const override { return profile_.colours == ColourMode::kMonochrome; }

  // Keyboard. Blocks in poll() on the terminal and the signal pipe; a resize redraws
  // while waiting. Keys typed and clicks made while the terminal is too small are dropped.
  std::optional<Key> ReadKey(int timeout_ms) override;
  std::optional<InputEvent> ReadInput(int timeout_ms) override;
  // Whether a key or a mouse event waits to be read.
  bool KeyAvailable() override;
  // The keyboard LEDs of a Linux virtual console; off where the terminal cannot tell.
  bool CapsLock() const override;
  bool NumLock() const override;

  // Speaker: one terminal bell per tone (on the Linux console at the tone's pitch and
  // length), then the tone's duration passes. Keys typed meanwhile wait to be read.
  void Tone(int hz, int ms) override;
  void Wait(int ms) override;

 private:
  TerminalSession(int in_fd, int out_fd, const termios& saved, TerminalProfile profile, bool mouse,
                  int wake_read, int wake_write);
  void EnterScreen();
  void WriteAll(const std::string& bytes);
  // Reads what the terminal and the signal pipe have, waiting at most wait_ms (-1: no
  // limit); decodes complete keys and mouse events into ready_.
  void Pump(int wait_ms);
  // Blocks for ms milliseconds, pumping what arrives meanwhile.
  void PassTime(int ms);
  void HandleWake();
  void CheckSize();
  void Redraw();
  [[noreturn]] void TerminalLost();
  int LockFlags() const;

  int in_fd_;
  int out_fd_;
  termios raw_;
  TerminalProfile profile_;
  bool mouse_;
  int wake_read_;
  int wake_write_;
  SystemClock clock_;
  KeyDecoder decoder_;
  std::deque<InputEvent> ready_;
  PresenterState presenter_;
  ScreenBuffer last_;
  bool has_frame_ = false;
  int columns_ = 80;
  int rows_ = 25;
  bool too_small_ = false;
};

}  // namespace platform
