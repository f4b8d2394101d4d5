// The file store over POSIX files of one directory (the current one in the programs).
#pragma once

#include <string>

#include "platform/devices.h"

namespace platform {

class PosixFileStore : public FileStore {
 public:
  explicit PosixFileStore(std::string directory = ".");

  std::optional<std::string> ReadFile(const std::string& name) override;
  // Follows a symbolic link to a regular file; anything else is refused without blocking.
  FileRead ReadFileStart(const std::string& name, std::size_t max_bytes) override;
  // Writes a hidden temporary file beside the target, flushes it to disk and renames it over
  // the target; on any failure the temporary file is removed and the target is untouched. A
  // read-only target (no write permission, or none for anyone) is refused and kept.
  bool WriteFileAtomic(const std::string& name, std::string_view content) override;
  bool Exists(const std::string& name) override;
  std::vector<DirectoryEntry> ListDirectory() override;

 private:
  std::string PathOf(const std::string& name) const;
  std::string directory_;
};

}  // namespace platform
