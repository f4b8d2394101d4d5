// The narrow device interfaces every screen is built on. The real realisations talk to
// the terminal and POSIX; the virtual console in tests/support realises them in memory.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keys.h"
#include "platform/screen_buffer.h"

namespace platform {

struct Date {
  int year = 2000;
  int month = 1;  // 1..12
  int day = 1;
};

struct TimeOfDay {
  int hour = 0;  // 0..23
  int minute = 0;
  int second = 0;
};

class Display {
 public:
  virtual ~Display() = default;
  // Shows the buffer (cells, cursor position and shape) to the user.
  virtual void Present(const ScreenBuffer& screen) = 0;
  // The monochrome display: a terminal without colours (or with NO_COLOR set).
  virtual bool IsMonochrome() const = 0;
};

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // Blocks until a key arrives or timeout_ms has passed; never busy-waits.
  virtual std::optional<Key> ReadKey(int timeout_ms) = 0;
  virtual bool KeyAvailable() = 0;
  virtual bool CapsLock() const = 0;
  virtual bool NumLock() const = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual Date Today() const = 0;
  virtual TimeOfDay Now() const = 0;
  // Milliseconds until the time of day next changes its second (1..1000).
  virtual int MillisecondsToNextSecond() const = 0;
};

class Speaker {
 public:
  virtual ~Speaker() = default;
  // A tone of hz for ms milliseconds; blocks for its duration.
  virtual void Tone(int hz, int ms) = 0;
  // Silence for ms milliseconds; blocks for its duration.
  virtual void Wait(int ms) = 0;
};

// The printer device (LPT1). One blocking attempt to write bytes unchanged.
class Printer {
 public:
  virtual ~Printer() = default;
  virtual bool Write(std::string_view bytes) = 0;
};

struct DirectoryEntry {
  std::string name;
  bool is_regular_file = false;  // a symbolic link to a regular file counts as one
};

// Files of the current directory.
class FileStore {
 public:
  virtual ~FileStore() = default;
  // The whole content of a file, or nothing when it cannot be opened or read.
  virtual std::optional<std::string> ReadFile(const std::string& name) = 0;
  // Replaces the file atomically: the old content stays intact unless the whole
  // new content reached the disk.
  virtual bool WriteFileAtomic(const std::string& name, std::string_view content) = 0;
  virtual bool Exists(const std::string& name) = 0;
  virtual std::vector<DirectoryEntry> ListDirectory() = 0;
};

}  // namespace platform
