/*
 * Plays one flat directory from two containers: files_ maps a name to its content, others_ holds
 * names that exist but are no regular file. Existence looks in both, reads see files_ alone, and
 * reads and writes look at the failure flags on each call, so a test can switch them in between.
 */
#include "tests/support/memory_file_store.h"

#include <algorithm>

namespace testsupport {

// Ignores the failure flags, so a test can inspect a file while reads are failing.
std::optional<std::string> MemoryFileStore::Content(const std::string& name) const {
  const auto it = files_.find(name);
  if (it == files_.end()) return std::nullopt;
  return it->second;
}

std::optional<std::string> MemoryFileStore::ReadFile(const std::string& name) {
  if (fail_open || fail_read) return std::nullopt;
  return Content(name);
}

platform::FileRead MemoryFileStore::ReadFileStart(const std::string& name, std::size_t max_bytes) {
  const auto it = files_.find(name);
  if (fail_open || it == files_.end()) return {platform::ReadStatus::kCannotOpen, {}};
  if (fail_read) return {platform::ReadStatus::kReadError, {}};
  // substr stops at the end of the content: 5 bytes with max_bytes 100 give 5.
  return {platform::ReadStatus::kOk, it->second.substr(0, max_bytes)};
}

bool MemoryFileStore::WriteFileAtomic(const std::string& name, std::string_view content) {
  // Counted before any refusal, so failed writes show too.
  ++writes_attempted;
  if (full_disk || others_.count(name) != 0) return false;
  files_[name] = std::string(content);
  return true;
}

bool MemoryFileStore::Exists(const std::string& name) {
  return files_.count(name) != 0 || others_.count(name) != 0;
}

platform::PathKind MemoryFileStore::KindOfPath(const std::string& path) {
  if (files_.count(path) != 0) return platform::PathKind::kRegularFile;
  return others_.count(path) != 0 ? platform::PathKind::kOther : platform::PathKind::kMissing;
}

std::vector<platform::DirectoryEntry> MemoryFileStore::ListDirectory() {
  std::vector<platform::DirectoryEntry> entries;
  for (const auto& [name, content] : files_) entries.push_back({name, true});
  for (const std::string& name : others_) entries.push_back({name, false});
  // A real directory lists in no particular order.
  std::reverse(entries.begin(), entries.end());
  return entries;
}

}  // namespace testsupport
