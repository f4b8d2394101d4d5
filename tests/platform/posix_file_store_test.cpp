#include "platform/posix_file_store.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

class PosixFileStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "planfiles-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }

  void Write(const std::string& name, const std::string& content) {
    std::ofstream(dir / name, std::ios::binary) << content;
  }
  std::string Read(const std::string& name) {
    std::ifstream in(dir / name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir;
};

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

// A file without write permission is not replaced, as the system would refuse to write it.
TEST_F(PosixFileStoreTest, AReadOnlyFileIsNotReplaced) {
  platform::PosixFileStore store(dir.string());
  Write("A.TDF", "old");
  fs::permissions(dir / "A.TDF", fs::perms::owner_read | fs::perms::group_read);
  EXPECT_FALSE(store.WriteFileAtomic("A.TDF", "new"));
  EXPECT_EQ(Read("A.TDF"), "old");
  EXPECT_EQ(Names(), std::vector<std::string>{"A.TDF"});
}

}  // namespace
