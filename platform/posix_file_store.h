// The file store over POSIX files of one directory (the current one in the programs).
#pragma once

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <string>

#include "platform/devices.h"

namespace platform {

// The system calls a save makes on its temporary file, the target and their directory, one
// each, so that a test can watch their order.
class FileSystemCalls {
 public:
  virtual ~FileSystemCalls() = default;
  virtual int Open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
  virtual ssize_t Write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
  }
  virtual int Fsync(int fd) { return ::fsync(fd); }
  virtual int Close(int fd) { return ::close(fd); }
  virtual int Rename(const char* from, const char* to) { return ::rename(from, to); }
};

class PosixFileStore : public FileStore {
 public:
  explicit PosixFileStore(std::string directory = ".");
  // Saves through calls instead of the system calls themselves; calls outlives the store.
  PosixFileStore(std::string directory, FileSystemCalls& calls);

  std::optional<std::string> ReadFile(const std::string& name) override;
  // Follows a symbolic link to a regular file; anything else is refused without blocking.
  FileRead ReadFileStart(const std::string& name, std::size_t max_bytes) override;
  // Writes a hidden temporary file beside the target, flushes it to disk and renames it over
  // the target; on any failure the temporary file is removed and the target is untouched. A
  // read-only target (no write permission, or none for anyone) is refused and kept. A symbolic
  // link to a regular file is written through and stays; a dangling one is replaced. Before
  // that, temporaries of the same file that saves of processes no longer running left behind
  // are removed. On failure errno tells why.
  bool WriteFileAtomic(const std::string& name, std::string_view content) override;
  bool WriteFileAtomicThroughLink(const std::string& name, std::string_view content,
                                  const LinkTargetCheck& may_replace) override;
  bool Exists(const std::string& name) override;
  std::vector<DirectoryEntry> ListDirectory() override;

  PathKind KindOfPath(const std::string& path) override;
  FileRead ReadPathStart(const std::string& path, std::size_t max_bytes) override;
  // As WriteFileAtPath.
  bool WritePath(const std::string& path, std::string_view content, std::string& error) override;
  // A store of the path's directory writes it, through the same system calls.
  bool WritePathAtomicThroughLink(const std::string& path, std::string_view content,
                                  const LinkTargetCheck& may_replace) override;
  bool SameFile(const std::string& path, const std::string& other) override;
  std::vector<DirectoryEntry> ListPathDirectory(const std::string& path) override;

 private:
  std::vector<DirectoryEntry> ListDirectoryAt(const std::string& directory);
  std::string PathOf(const std::string& name) const;
  // A path as the user gave it, taken from the store's directory unless it is absolute.
  std::string Resolve(const std::string& path) const;
  bool Replace(const std::string& name, std::string_view content,
               const LinkTargetCheck* may_replace);
  FileSystemCalls& Calls() { return calls_ != nullptr ? *calls_ : system_calls_; }

  std::string directory_;
  FileSystemCalls system_calls_;
  FileSystemCalls* calls_ = nullptr;
};

// Writes the bytes to the file at path: a regular file (new, or the one a link points to) is
// replaced atomically through a hidden temporary beside it, keeping its permissions; one
// without write permission is refused. Anything else (a device, a FIFO) is written to
// directly. On failure `error` says why and a regular file is left as it was.
bool WriteFileAtPath(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace platform
