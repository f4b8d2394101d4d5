// An in-memory file store for tests: regular files and other entries of one directory, and
// failures on demand (a full disk, a failing open or read).
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/devices.h"

namespace testsupport {

class MemoryFileStore : public platform::FileStore {
 public:
  // A regular file with its content.
  void Put(const std::string& name, std::string content) { files_[name] = std::move(content); }
  // An entry that is not a regular file (a directory, a device): listed, never read.
  void PutOther(const std::string& name) { others_.insert(name); }
  void Remove(const std::string& name) {
    files_.erase(name);
    others_.erase(name);
  }
  std::optional<std::string> Content(const std::string& name) const;
  const std::map<std::string, std::string>& files() const { return files_; }

  // Every write fails, as on a full disk; the files stay as they were.
  bool full_disk = false;
  // Opening any file for reading fails.
  bool fail_open = false;
  // Reading fails after the open succeeded.
  bool fail_read = false;
  int writes_attempted = 0;

  std::optional<std::string> ReadFile(const std::string& name) override;
  platform::FileRead ReadFileStart(const std::string& name, std::size_t max_bytes) override;
  bool WriteFileAtomic(const std::string& name, std::string_view content) override;
  bool Exists(const std::string& name) override;
  std::vector<platform::DirectoryEntry> ListDirectory() override;
  // A path is a name here; the entries that are not regular files are "other".
  platform::PathKind KindOfPath(const std::string& path) override;

 private:
  std::map<std::string, std::string> files_;
  std::set<std::string> others_;
};

}  // namespace testsupport
