#include "platform/posix_file_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_directory.h"

namespace {

namespace fs = std::filesystem;

class PosixFileStoreTest : public ::testing::Test, protected testsupport::TempDirectory {};

TEST_F(PosixFileStoreTest, WritesReadsAndReplaces) {
  platform::PosixFileStore store(dir.string());
  EXPECT_FALSE(store.Exists("A.TDF"));
  ASSERT_TRUE(store.WriteFileAtomic("A.TDF", "first"));
  EXPECT_TRUE(store.Exists("A.TDF"));
  ASSERT_TRUE(store.WriteFileAtomic("A.TDF", "second, longer"));
  EXPECT_EQ(store.ReadFile("A.TDF"), "second, longer");
  const platform::FileRead start = store.ReadFileStart("A.TDF", 6);
  EXPECT_EQ(start.status, platform::ReadStatus::kOk);
  EXPECT_EQ(start.bytes, "second");
  EXPECT_EQ(store.ReadFileStart("A.TDF", 100).bytes, "second, longer");
  EXPECT_EQ(store.ReadFileStart("NONE.TDF", 6).status, platform::ReadStatus::kCannotOpen);
  EXPECT_EQ(Names(), std::vector<std::string>{"A.TDF"});  // no temporary file left
}

TEST_F(PosixFileStoreTest, AReplacedFileKeepsItsPermissions) {
  platform::PosixFileStore store(dir.string());
  Write("A.TDF", "old");
  fs::permissions(dir / "A.TDF", fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(store.WriteFileAtomic("A.TDF", "new"));
  EXPECT_EQ(fs::status(dir / "A.TDF").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(PosixFileStoreTest, NamesNeverLeaveTheDirectory) {
  fs::create_directory(dir / "sub");
  platform::PosixFileStore store((dir / "sub").string());
  Write("OUT.TDF", "outside");
  for (const char* name : {"../OUT.TDF", "/tmp/X.TDF", "..", ".", ""}) {
    EXPECT_FALSE(store.WriteFileAtomic(name, "x")) << name;
    EXPECT_FALSE(store.ReadFile(name).has_value()) << name;
    EXPECT_FALSE(store.Exists(name)) << name;
  }
  EXPECT_FALSE(store.WriteFileAtomic(std::string("A\0B", 3), "x"));
  EXPECT_EQ(Read("OUT.TDF"), "outside");
}

// Paths the user names from the shell lead anywhere: relative ones start at the store's
// directory, absolute ones where they say.
TEST_F(PosixFileStoreTest, PathsFromTheShellLeadWhereTheySay) {
  fs::create_directory(dir / "sub");
  platform::PosixFileStore store((dir / "sub").string());
  Write("OUT.TDF", "outside");
  const std::string absolute = (dir / "OUT.TDF").string();
  for (const std::string& path : {std::string("../OUT.TDF"), absolute}) {
    EXPECT_EQ(store.KindOfPath(path), platform::PathKind::kRegularFile) << path;
    EXPECT_EQ(store.ReadPathStart(path, 3).bytes, "out") << path;
  }
  EXPECT_TRUE(store.SameFile("../OUT.TDF", absolute));
  EXPECT_FALSE(store.SameFile("../OUT.TDF", "../NONE"));
  EXPECT_EQ(store.KindOfPath("../NONE"), platform::PathKind::kMissing);
  EXPECT_EQ(store.KindOfPath(".."), platform::PathKind::kDirectory);
  EXPECT_EQ(store.KindOfPath("/dev/null"), platform::PathKind::kOther);
  EXPECT_EQ(store.ReadPathStart("..", 3).status, platform::ReadStatus::kCannotOpen);

  std::string error;
  ASSERT_TRUE(store.WritePath("../NEW.txt", "new", error)) << error;
  EXPECT_EQ(Read("NEW.txt"), "new");
  EXPECT_FALSE(store.WritePath("../no/such/NEW.txt", "new", error));
  EXPECT_EQ(error, "No such file or directory");
}

// A write that the file system refuses part-way (here the file-size limit, which fails a
// write as a full disk does) leaves the old plan file byte for byte, and no temporary file.
TEST_F(PosixFileStoreTest, AFailedSaveLeavesTheOldFileIntact) {
  platform::PosixFileStore store(dir.string());
  const std::string before(1121, 'o');  // one plan-file record
  ASSERT_TRUE(store.WriteFileAtomic("BUDGET.TDF", before));
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 1000;  // less than one record
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool stored = store.WriteFileAtomic("BUDGET.TDF", std::string(1121, 'n'));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, old_handler);

  EXPECT_FALSE(stored);
  EXPECT_EQ(Read("BUDGET.TDF"), before);
  EXPECT_EQ(Names(), std::vector<std::string>{"BUDGET.TDF"});
}

// In a child with the file-size limit at `limit` bytes and SIGXFSZ at its default action
// (which would end the program): the exit status `body` returns, or 128 + the signal.
int UnderFileSizeLimit(rlim_t limit, const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_DFL);
    const rlimit no_core{0, 0};
    ::setrlimit(RLIMIT_CORE, &no_core);
    rlimit small{};
    ::getrlimit(RLIMIT_FSIZE, &small);
    small.rlim_cur = limit;
    ::setrlimit(RLIMIT_FSIZE, &small);
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

// The limit refuses the write as a full disk would; the program is not killed for it.
TEST_F(PosixFileStoreTest, AWriteRefusedByTheFileSizeLimitIsAFailedSave) {
  platform::PosixFileStore store(dir.string());
  Write("A.TDF", "old");
  const int status =
      UnderFileSizeLimit(0, [&] { return store.WriteFileAtomic("A.TDF", "new") ? 1 : 0; });
  EXPECT_EQ(status, 0) << "the save fails instead of ending the program";
  EXPECT_EQ(Read("A.TDF"), "old");
  EXPECT_EQ(Names(), std::vector<std::string>{"A.TDF"});
}

// A symbolic link to a regular file is listed and read as one; a dangling link, a FIFO or a
// directory is not. Saving under a link's name replaces the file it leads to and keeps the
// link; a dangling link is replaced by the file.
TEST_F(PosixFileStoreTest, ListsEntriesAndTellsRegularFiles) {
  fs::create_directory(dir / "sub");
  const fs::path sub = dir / "sub";
  Write("OUT.TDF", "outside");
  std::ofstream(sub / "A.TDF") << "a";
  std::ofstream(sub / "target") << "t";
  fs::create_directory(sub / "D.TDF");
  fs::create_symlink("target", sub / "LINK.TDF");
  fs::create_symlink("../OUT.TDF", sub / "OUT.TDF");
  fs::create_symlink("missing", sub / "DANGLE.TDF");
  ASSERT_EQ(::mkfifo((sub / "PIPE.TDF").c_str(), 0600), 0);
  platform::PosixFileStore store(sub.string());
  std::map<std::string, bool> listed;
  for (const platform::DirectoryEntry& e : store.ListDirectory())
    listed[e.name] = e.is_regular_file;
  const std::map<std::string, bool> expected = {
      {"A.TDF", true},   {"target", true},      {"D.TDF", false},   {"LINK.TDF", true},
      {"OUT.TDF", true}, {"DANGLE.TDF", false}, {"PIPE.TDF", false}};
  EXPECT_EQ(listed, expected);
  // Neither a FIFO, a directory nor a dangling link blocks or reads as a file.
  for (const char* name : {"PIPE.TDF", "D.TDF", "DANGLE.TDF"}) {
    EXPECT_EQ(store.ReadFileStart(name, 10).status, platform::ReadStatus::kCannotOpen) << name;
  }
  EXPECT_EQ(store.ReadFileStart("A.TDF", 10).bytes, "a");
  EXPECT_EQ(store.ReadFileStart("LINK.TDF", 10).bytes, "t");
  EXPECT_EQ(store.ReadFileStart("OUT.TDF", 10).bytes, "outside");
  EXPECT_TRUE(store.Exists("DANGLE.TDF"));

  ASSERT_TRUE(store.WriteFileAtomic("OUT.TDF", "new"));
  EXPECT_TRUE(fs::is_symlink(sub / "OUT.TDF"));
  EXPECT_EQ(Read("OUT.TDF"), "new");
  ASSERT_TRUE(store.WriteFileAtomic("DANGLE.TDF", "own"));
  EXPECT_FALSE(fs::is_symlink(sub / "DANGLE.TDF"));
  EXPECT_EQ(Read("sub/DANGLE.TDF"), "own");
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos);
}

// Temporaries left by a save of the same file that was killed are removed by the next save;
// one of a save still running, those of other files and other hidden files stay.
TEST_F(PosixFileStoreTest, TemporariesOfSavesThatNoLongerRunAreRemoved) {
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
  const std::string pid = std::to_string(gone);
  const std::string running = ".A.TDF.tmp" + std::to_string(::getppid()) + "-0";
  const std::vector<std::string> kept = {".A.TDF.bak" + pid + "-0",
                                         ".AA.TDF.tmp" + pid + "-0",
                                         ".Tulmo.Cfg.tmp" + pid + "-3",
                                         ".notes.tmp" + pid + "-x",
                                         ".thesis.tmp" + pid + "-1",
                                         ".tmp" + pid,
                                         running};
  Write(".A.TDF.tmp" + pid + "-0", "half");
  Write(".A.TDF.tmp" + pid + "-17", "half");
  for (const std::string& name : kept) Write(name, "not ours");
  platform::PosixFileStore store(dir.string());
  ASSERT_TRUE(store.WriteFileAtomic("A.TDF", "new"));
  std::vector<std::string> expected = kept;
  expected.push_back("A.TDF");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(), expected);
}

// The system calls of a save, as a test sees them.
class RecordingCalls : public platform::FileSystemCalls {
 public:
  std::vector<std::string> calls;

  int Open(const char* path, int flags, mode_t mode) override {
    const int fd = FileSystemCalls::Open(path, flags, mode);
    if (fd >= 0) names_[fd] = fs::path(path).filename().string();
    calls.push_back("open " + Name(fd));
    return fd;
  }
  ssize_t Write(int fd, const void* data, std::size_t size) override {
    calls.push_back("write " + Name(fd));
    return FileSystemCalls::Write(fd, data, size);
  }
  int Fsync(int fd) override {
    calls.push_back("fsync " + Name(fd));
    return FileSystemCalls::Fsync(fd);
  }
  int Close(int fd) override {
    calls.push_back("close " + Name(fd));
    return FileSystemCalls::Close(fd);
  }
  int Rename(const char* from, const char* to) override {
    calls.push_back("rename " + fs::path(from).filename().string() + " " +
                    fs::path(to).filename().string());
    return FileSystemCalls::Rename(from, to);
  }

 private:
  std::string Name(int fd) {
    const auto it = names_.find(fd);
    return it == names_.end() ? "?" : (it->second.starts_with(".A.TDF.tmp") ? "tmp" : it->second);
  }
  std::map<int, std::string> names_;
};

// The content reaches the disk before the rename makes it the file, and the rename reaches
// it with the directory.
TEST_F(PosixFileStoreTest, ASaveFlushesTheFileBeforeTheRenameAndTheDirectoryAfter) {
  RecordingCalls calls;
  platform::PosixFileStore store(dir.string(), calls);
  ASSERT_TRUE(store.WriteFileAtomic("A.TDF", "content"));
  const std::string dir_name = dir.filename().string();
  std::string tmp_name;
  for (const std::string& call : calls.calls) {
    if (call.starts_with("rename ")) tmp_name = call.substr(7, call.find(' ', 7) - 7);
  }
  EXPECT_EQ(calls.calls,
            (std::vector<std::string>{"open tmp", "write tmp", "fsync tmp", "close tmp",
                                      "rename " + tmp_name + " A.TDF", "open " + dir_name,
                                      "fsync " + dir_name, "close " + dir_name}));
  EXPECT_EQ(Read("A.TDF"), "content");
}

// A file without write permission is not replaced, as the system would refuse to write it.
TEST_F(PosixFileStoreTest, AReadOnlyFileIsNotReplaced) {
  platform::PosixFileStore store(dir.string());
  Write("A.TDF", "old");
  fs::permissions(dir / "A.TDF", fs::perms::owner_read | fs::perms::group_read);
  EXPECT_FALSE(store.WriteFileAtomic("A.TDF", "new"));
  EXPECT_EQ(Read("A.TDF"), "old");
  EXPECT_EQ(Names(), std::vector<std::string>{"A.TDF"});
}

class WriteFileAtPathTest : public ::testing::Test, protected testsupport::TempDirectory {
 protected:
  void SetUp() override { old_umask = ::umask(022); }
  void TearDown() override { ::umask(old_umask); }

  fs::perms Permissions(const std::string& name) {
    return fs::status(dir / name).permissions() & fs::perms::all;
  }
  bool WriteAt(const std::string& name, const std::string& bytes) {
    error.clear();
    return platform::WriteFileAtPath((dir / name).string(), bytes, error);
  }

  mode_t old_umask = 0;
  std::string error;
};

// A new file takes the umask's permissions; a replaced one keeps its own, so that a private
// report stays private; one without write permission is refused, as the shell refuses it.
TEST_F(WriteFileAtPathTest, PermissionsOfNewReplacedAndReadOnlyFiles) {
  using fs::perms;
  ASSERT_TRUE(WriteAt("new.txt", "new")) << error;
  EXPECT_EQ(Permissions("new.txt"),
            perms::owner_read | perms::owner_write | perms::group_read | perms::others_read);

  Write("private.txt", "old");
  fs::permissions(dir / "private.txt", perms::owner_read | perms::owner_write);
  ASSERT_TRUE(WriteAt("private.txt", "report")) << error;
  EXPECT_EQ(Read("private.txt"), "report");
  EXPECT_EQ(Permissions("private.txt"), perms::owner_read | perms::owner_write);

  Write("locked.txt", "old");
  fs::permissions(dir / "locked.txt", perms::owner_read | perms::group_read);
  EXPECT_FALSE(WriteAt("locked.txt", "report"));
  EXPECT_EQ(error, "Permission denied");
  EXPECT_EQ(Read("locked.txt"), "old");
  EXPECT_EQ(Names(), (std::vector<std::string>{"locked.txt", "new.txt", "private.txt"}));
}

// Through a symbolic link the file it points to is replaced and the link stays.
TEST_F(WriteFileAtPathTest, ALinkIsWrittenThroughAndKept) {
  fs::create_directory(dir / "elsewhere");
  Write("elsewhere/report.txt", "old");
  fs::create_symlink("elsewhere/report.txt", dir / "link.txt");
  ASSERT_TRUE(WriteAt("link.txt", "report")) << error;
  EXPECT_TRUE(fs::is_symlink(dir / "link.txt"));
  EXPECT_EQ(Read("elsewhere/report.txt"), "report");
  EXPECT_EQ(Names(), (std::vector<std::string>{"elsewhere", "link.txt"}));
}

// Every name the file system takes can be written, up to its limit of 255 bytes.
TEST_F(WriteFileAtPathTest, NamesUpToTheLimitAreWritten) {
  for (std::size_t length = 245; length <= 255; ++length) {
    const std::string name(length, 'r');
    ASSERT_TRUE(WriteAt(name, "first")) << length << ": " << error;
    ASSERT_TRUE(WriteAt(name, "second")) << length << ": " << error;
    EXPECT_EQ(Read(name), "second") << length;
    fs::remove(dir / name);
  }
  EXPECT_FALSE(WriteAt(std::string(256, 'r'), "x"));
  EXPECT_EQ(error, "File name too long");
  EXPECT_TRUE(Names().empty());
}

// A write killed before it ends leaves only a hidden file, which the next write of the same
// file clears.
TEST_F(WriteFileAtPathTest, WhatAKilledWriteLeavesIsHiddenAndClearedByTheNextWrite) {
  const std::string big(8 << 20, 'x');
  std::vector<std::string> left;
  for (int tries = 0; tries < 50 && left.empty(); ++tries) {
    const pid_t child = ::fork();
    if (child == 0) {
      std::string ignored;
      platform::WriteFileAtPath((dir / "report.txt").string(), big, ignored);
      ::_exit(0);
    }
    ::usleep(static_cast<useconds_t>(200 * (tries % 10)));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    for (const std::string& name : Names())
      if (name != "report.txt") left.push_back(name);
  }
  ASSERT_FALSE(left.empty()) << "no kill landed during a write";
  for (const std::string& name : left) EXPECT_EQ(name[0], '.') << name;
  // A temporary of another file, left by a process that no longer runs, stays.
  const std::string other = ".other.txt.tmp" + std::to_string(left.size() + 999999000) + "-0";
  Write(other, "not this file's");
  ASSERT_TRUE(WriteAt("report.txt", "report")) << error;
  EXPECT_EQ(Names(), (std::vector<std::string>{other, "report.txt"}));
}

}  // namespace
