#include "platform/posix_file_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

#include "platform/descriptor_io.h"
#include "platform/write_signal_guard.h"

namespace platform {

namespace {

// Only plain names of the directory itself: never a path that leads out of it.
bool IsPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\0", 2)) == std::string::npos;
}

// Opens a regular file for reading. O_NONBLOCK keeps a FIFO put in the file's place from
// blocking the open; the regular-file check then refuses it.
int OpenRegularForReading(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

FileRead ReadRegularStart(const std::string& path, std::size_t max_bytes) {
  const int fd = OpenRegularForReading(path);
  if (fd < 0) return {};
  FileRead read;
  read.status = ReadUpTo(fd, max_bytes, read.bytes) ? ReadStatus::kOk : ReadStatus::kReadError;
  ::close(fd);
  if (read.status != ReadStatus::kOk) read.bytes.clear();
  return read;
}

bool WriteAll(FileSystemCalls& calls, int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t put = calls.Write(fd, content.data(), content.size());
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    content.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

// The start of the names of a file's temporaries, "." stem ".tmp", followed by the saving
// process's id, "-" and the attempt. A name too long to leave room for that within NAME_MAX
// gives its stem as its start and a hash of the whole name.
std::string TemporaryPrefix(const std::string& file_name) {
  constexpr std::size_t kNumbersRoom = 10 + 1 + 2;  // pid, "-", attempt
  constexpr std::size_t kStemRoom = NAME_MAX - 1 - 4 - kNumbersRoom;
  std::string stem = file_name;
  if (stem.size() > kStemRoom) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (const char c : file_name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", hash);
    stem = file_name.substr(0, kStemRoom - 9) + "~" + hex;
  }
  return "." + stem + ".tmp";
}

// The process id in the name of one of the temporaries that start with prefix, or 0 for
// any other name.
pid_t TemporaryOwner(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix)) return 0;
  const std::string_view numbers = name.substr(prefix.size());
  const std::size_t dash = numbers.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash + 1 == numbers.size()) return 0;
  const auto digits = [](std::string_view text) {
    return text.find_first_not_of("0123456789") == std::string_view::npos;
  };
  if (!digits(numbers.substr(0, dash)) || !digits(numbers.substr(dash + 1)) || dash > 9) return 0;
  return static_cast<pid_t>(std::stol(std::string(numbers.substr(0, dash))));
}

// A save killed before its rename leaves its temporary file; the next save of the same file
// removes it. Hidden files of other names are left alone, whatever they look like.
void RemoveStaleTemporaries(const std::string& directory, std::string_view prefix) {
  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) return;
  const int dir_fd = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    const pid_t owner = TemporaryOwner(entry->d_name, prefix);
    if (owner <= 0 || owner == ::getpid()) continue;
    // A process that still runs may be saving; only one that no longer exists has left it.
    if (::kill(owner, 0) == 0 || errno != ESRCH) continue;
    struct stat st {};
    if (::fstatat(dir_fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)) {
      ::unlinkat(dir_fd, entry->d_name, 0);
    }
  }
  ::closedir(dir);
}

// How much of a link's target the check is shown: enough for any record this system saves.
constexpr std::size_t kLinkTargetShown = 64 * 1024;

}  // namespace

PosixFileStore::PosixFileStore(std::string directory) : directory_(std::move(directory)) {}

PosixFileStore::PosixFileStore(std::string directory, FileSystemCalls& calls)
    : directory_(std::move(directory)), calls_(&calls) {}

std::string PosixFileStore::PathOf(const std::string& name) const {
  return directory_ + "/" + name;
}

std::string PosixFileStore::Resolve(const std::string& path) const {
  return path.starts_with('/') ? path : PathOf(path);
}

PathKind PosixFileStore::KindOfPath(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::stat(Resolve(path).c_str(), &st) != 0) return PathKind::kMissing;
  if (S_ISREG(st.st_mode)) return PathKind::kRegularFile;
  return S_ISDIR(st.st_mode) ? PathKind::kDirectory : PathKind::kOther;
}

FileRead PosixFileStore::ReadPathStart(const std::string& path, std::size_t max_bytes) {
  if (path.empty()) return {};
  return ReadRegularStart(Resolve(path), max_bytes);
}

bool PosixFileStore::WritePath(const std::string& path, std::string_view content,
                               std::string& error) {
  return WriteFileAtPath(Resolve(path), content, error);
}

bool PosixFileStore::WritePathAtomicThroughLink(const std::string& path, std::string_view content,
                                                const LinkTargetCheck& may_replace) {
  const std::string full = Resolve(path);
  const std::size_t slash = full.find_last_of('/');
  PosixFileStore directory(slash == 0 ? "/" : full.substr(0, slash), Calls());
  return directory.WriteFileAtomicThroughLink(full.substr(slash + 1), content, may_replace);
}

bool PosixFileStore::SameFile(const std::string& path, const std::string& other) {
  struct stat a {
  }, b{};
  return ::stat(Resolve(path).c_str(), &a) == 0 && ::stat(Resolve(other).c_str(), &b) == 0 &&
         a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::optional<std::string> PosixFileStore::ReadFile(const std::string& name) {
  if (!IsPlainName(name)) return std::nullopt;
  const int fd = OpenRegularForReading(PathOf(name));
  if (fd < 0) return std::nullopt;
  std::string content;
  const bool ok = ReadUpTo(fd, static_cast<std::size_t>(-1), content);
  ::close(fd);
  if (!ok) return std::nullopt;
  return content;
}

FileRead PosixFileStore::ReadFileStart(const std::string& name, std::size_t max_bytes) {
  if (!IsPlainName(name)) return {};
  return ReadRegularStart(PathOf(name), max_bytes);
}

bool PosixFileStore::WriteFileAtomic(const std::string& name, std::string_view content) {
  return Replace(name, content, nullptr);
}

bool PosixFileStore::WriteFileAtomicThroughLink(const std::string& name, std::string_view content,
                                                const LinkTargetCheck& may_replace) {
  return Replace(name, content, &may_replace);
}

bool PosixFileStore::Replace(const std::string& name, std::string_view content,
                             const LinkTargetCheck* may_replace) {
  if (!IsPlainName(name)) {
    errno = EINVAL;
    return false;
  }
  std::string target = PathOf(name);

  // A link to a regular file is saved through: the file the user linked is the one replaced,
  // beside itself, and the link stays. A dangling link is replaced by the file.
  struct stat old {};
  bool replaces_file = ::lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  if (::lstat(target.c_str(), &old) == 0 && S_ISLNK(old.st_mode)) {
    char resolved[PATH_MAX];
    const bool leads_somewhere =
        ::realpath(target.c_str(), resolved) != nullptr && ::stat(resolved, &old) == 0;
    if (leads_somewhere && S_ISREG(old.st_mode)) {
      target = resolved;
      replaces_file = true;
    }
    if (leads_somewhere && may_replace != nullptr) {
      std::string start;
      const int fd = OpenRegularForReading(target);
      const bool read = fd >= 0 && ReadUpTo(fd, kLinkTargetShown, start);
      if (fd >= 0) ::close(fd);
      if (!replaces_file || !read ||
          !(*may_replace)(std::filesystem::path(target).filename().string(), start)) {
        errno = EACCES;
        return false;
      }
    }
  }
  // The rename would replace a file that may not be written; such a file stays as it is.
  if (replaces_file && ((old.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0)) {
    errno = EACCES;
    return false;
  }
  const std::filesystem::path target_path(target);
  const std::string target_dir =
      target_path.has_parent_path() ? target_path.parent_path().string() : directory_;
  const std::string prefix = TemporaryPrefix(target_path.filename().string());

  RemoveStaleTemporaries(target_dir, prefix);

  // A hidden name beside the target, so that the rename stays within one file system and no
  // file list shows it.
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = (std::filesystem::path(target_dir) /
                 (prefix + std::to_string(::getpid()) + "-" + std::to_string(attempt)))
                    .string();
    fd = Calls().Open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;

  // A replaced file keeps its permissions.
  if (replaces_file) ::fchmod(fd, old.st_mode & 07777);

  int failure = 0;  // the errno of the first step that failed
  {
    const WriteSignalGuard guard;
    if (!WriteAll(Calls(), fd, content) || Calls().Fsync(fd) != 0) failure = errno;
  }
  if (Calls().Close(fd) != 0 && failure == 0) failure = errno;
  if (failure == 0 && Calls().Rename(temporary.c_str(), target.c_str()) != 0) failure = errno;
  if (failure != 0) {
    ::unlink(temporary.c_str());
    errno = failure;
    return false;
  }
  // The rename itself reaches the disk with the directory.
  const int dir_fd = Calls().Open(target_dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (dir_fd >= 0) {
    Calls().Fsync(dir_fd);
    Calls().Close(dir_fd);
  }
  return true;
}

bool PosixFileStore::Exists(const std::string& name) {
  if (!IsPlainName(name)) return false;
  struct stat st {};
  return ::lstat(PathOf(name).c_str(), &st) == 0;
}

std::vector<DirectoryEntry> PosixFileStore::ListDirectory() {
  return ListDirectoryAt(directory_);
}

std::vector<DirectoryEntry> PosixFileStore::ListPathDirectory(const std::string& path) {
  return ListDirectoryAt(path.empty() ? directory_ : Resolve(path));
}

std::vector<DirectoryEntry> PosixFileStore::ListDirectoryAt(const std::string& directory) {
  std::vector<DirectoryEntry> entries;
  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) return entries;
  const int dir_fd = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat st {};
    // Follows symbolic links: a link to a regular file is listed as one, as the user put
    // it there to be used.
    const bool regular = ::fstatat(dir_fd, entry->d_name, &st, 0) == 0 && S_ISREG(st.st_mode);
    entries.push_back({name, regular});
  }
  ::closedir(dir);
  return entries;
}

bool WriteFileAtPath(const std::string& path, std::string_view bytes, std::string& error) {
  struct stat st {};
  const bool exists = ::stat(path.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) {
    // A device, a FIFO or a terminal takes the bytes as they come.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    bool ok = fd >= 0 && WriteAllGuarded(fd, bytes);
    if (!ok) error = std::strerror(errno);
    if (fd >= 0 && ::close(fd) != 0 && ok) {
      ok = false;
      error = std::strerror(errno);
    }
    return ok;
  }
  // A regular file is replaced only once the new content is wholly on disk, so a full disk
  // leaves the old one as it was; a read-only one is refused, as the shell's > refuses it.
  // Through a symbolic link the file it points to is replaced. The file store's hidden
  // temporary, which a kill may leave, is cleared by the next write of the same file.
  const std::filesystem::path file(path);
  PosixFileStore store(file.has_parent_path() ? file.parent_path().string() : ".");
  if (!store.WriteFileAtomic(file.filename().string(), bytes)) {
    error = std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace platform
