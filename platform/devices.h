// The narrow device interfaces every screen is built on. The real realisations talk to
// the terminal and POSIX; the virtual console in tests/support realises them in memory.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/date.h"
#include "platform/keys.h"
#include "platform/mouse.h"
#include "platform/screen_buffer.h"

namespace platform {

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
  // As ReadKey, with the mouse's events beside the keys; a keyboard without a mouse gives
  // only keys. ReadKey skips the mouse's events.
  virtual std::optional<InputEvent> ReadInput(int timeout_ms) {
    if (const std::optional<Key> key = ReadKey(timeout_ms)) return InputEvent{*key};
    return std::nullopt;
  }
  virtual bool KeyAvailable() = 0;
  virtual bool CapsLock() const = 0;
  virtual bool NumLock() const = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual base::Date Today() const = 0;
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

// The printer device (LPT1).
class Printer {
 public:
  virtual ~Printer() = default;
  // One blocking attempt to write bytes unchanged.
  virtual bool Write(std::string_view bytes) = 0;
  // One attempt that gives up once the device has taken nothing for wait_ms, calling
  // while_waiting (when set) each time a signal interrupts the wait, so that the screen can
  // follow a resize. The count of leading bytes the device took, all of them on success: a
  // retry sends only the rest.
  virtual std::size_t WritePart(std::string_view bytes, int wait_ms,
                                const std::function<void()>& while_waiting) {
    (void)wait_ms;
    (void)while_waiting;
    return Write(bytes) ? bytes.size() : 0;
  }
};

struct DirectoryEntry {
  std::string name;
  bool is_regular_file = false;  // a symbolic link to a regular file counts as one
};

enum class ReadStatus { kOk, kCannotOpen, kReadError };

// What a path leads to, following symbolic links.
enum class PathKind { kMissing, kRegularFile, kDirectory, kOther };

struct FileRead {
  ReadStatus status = ReadStatus::kCannotOpen;
  std::string bytes;  // the asked length, or fewer when the file ended first
};

// Files of the current directory.
class FileStore {
 public:
  virtual ~FileStore() = default;
  // The whole content of a file, or nothing when it cannot be opened or read.
  virtual std::optional<std::string> ReadFile(const std::string& name) = 0;
  // Up to max_bytes from the start of a file, as a file of fixed-length records is read: a
  // file longer than the record still gives it, and a failed open is told from a failed read.
  virtual FileRead ReadFileStart(const std::string& name, std::size_t max_bytes) {
    std::optional<std::string> content = ReadFile(name);
    if (!content) return {ReadStatus::kCannotOpen, {}};
    content->resize(std::min(content->size(), max_bytes));
    return {ReadStatus::kOk, std::move(*content)};
  }
  // Replaces the file atomically: the old content stays intact unless the whole
  // new content reached the disk.
  virtual bool WriteFileAtomic(const std::string& name, std::string_view content) = 0;
  // Decides from the name and the start of the content of the file a symbolic link leads to
  // whether a save under the link's name may replace that file.
  using LinkTargetCheck =
      std::function<bool(std::string_view target_name, std::string_view content)>;
  // As WriteFileAtomic, but a symbolic link to an existing entry is written through only when
  // that entry is a regular file may_replace accepts; anything else fails the write and stays
  // as it was. A store without symbolic links writes as WriteFileAtomic does.
  virtual bool WriteFileAtomicThroughLink(const std::string& name, std::string_view content,
                                          const LinkTargetCheck& may_replace) {
    (void)may_replace;
    return WriteFileAtomic(name, content);
  }
  virtual bool Exists(const std::string& name) = 0;
  virtual std::vector<DirectoryEntry> ListDirectory() = 0;

  // Files the user names from the shell: a path, absolute or relative to the store's
  // directory, wherever it leads. A store without directories takes the path as a name.
  virtual PathKind KindOfPath(const std::string& path) {
    return Exists(path) ? PathKind::kRegularFile : PathKind::kMissing;
  }
  virtual FileRead ReadPathStart(const std::string& path, std::size_t max_bytes) {
    return ReadFileStart(path, max_bytes);
  }
  // Writes the bytes where the path leads: a regular file is replaced only once the new
  // content is wholly written, a device or a pipe takes them as they come. On failure `error`
  // says why, and a regular file is left as it was.
  virtual bool WritePath(const std::string& path, std::string_view content, std::string& error) {
    if (WriteFileAtomic(path, content)) return true;
    error = "cannot be written";
    return false;
  }
  // As WriteFileAtomicThroughLink, onto the file a path names: a plan saved from the shell.
  virtual bool WritePathAtomicThroughLink(const std::string& path, std::string_view content,
                                          const LinkTargetCheck& may_replace) {
    return WriteFileAtomicThroughLink(path, content, may_replace);
  }
  // Both paths lead to the same file.
  virtual bool SameFile(const std::string& path, const std::string& other) { return path == other; }
  // The entries of the directory a path names, as ListDirectory lists its own; empty when it
  // cannot be read. A store without directories has only its own, named "" or ".".
  virtual std::vector<DirectoryEntry> ListPathDirectory(const std::string& path) {
    if (path.empty() || path == ".") return ListDirectory();
    return {};
  }
};

}  // namespace platform
