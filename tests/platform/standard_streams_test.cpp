#include "platform/standard_streams.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/temp_directory.h"

namespace {

namespace fs = std::filesystem;

class WriteFileAtPathTest : public platform_test::TempDirectoryTest {
 protected:
  void SetUp() override {
    TempDirectoryTest::SetUp();
    old_umask = ::umask(022);
  }
  void TearDown() override {
    ::umask(old_umask);
    TempDirectoryTest::TearDown();
  }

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
