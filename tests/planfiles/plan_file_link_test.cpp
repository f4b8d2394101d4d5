// Plan files saved into a real directory, through symbolic links.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/plan.h"
#include "planfiles/plan_file.h"
#include "platform/posix_file_store.h"
#include "tests/support/temp_directory.h"

namespace {

namespace fs = std::filesystem;

class PlanFileLinkTest : public ::testing::Test, protected testsupport::TempDirectory {};

// A plan is saved through a link only onto a plan file; a link that leads to anything else
// fails the save and leaves its target as it was.
TEST_F(PlanFileLinkTest, APlanIsSavedThroughALinkOnlyOntoAPlanFile) {
  fs::create_directory(dir / "sub");
  fs::create_directory(dir / "elsewhere");
  engine::Plan plan;
  plan.CreditorCount = 1;
  plan.Creditors[0] = {"OLD         ", 5, 500, 20, 0};
  platform::PosixFileStore elsewhere((dir / "elsewhere").string());
  ASSERT_TRUE(planfiles::StorePlanFile(elsewhere, "REAL", plan));
  Write("elsewhere/NOTPLAN.TDF", "hello");
  Write("elsewhere/settings.cfg", "key=value");
  // A plan record under a name the planner would not list is no plan file either.
  Write("elsewhere/plan.bak", Read("elsewhere/REAL.TDF"));
  // Opening a pipe normally blocks until its other end is opened, so a save that simply opened
  // this target would hang the test.
  ASSERT_EQ(::mkfifo((dir / "elsewhere" / "PIPE.TDF").c_str(), 0600), 0);
  const std::string real_before = Read("elsewhere/REAL.TDF");

  // A relative link target is resolved from the directory that holds the link, here sub, hence the
  // leading "..".
  fs::create_symlink("../elsewhere/REAL.TDF", dir / "sub" / "GOOD.TDF");
  const struct {
    const char* link;
    const char* target;
  } refused[] = {{"EVIL.TDF", "settings.cfg"},
                 {"BAD.TDF", "NOTPLAN.TDF"},
                 {"COPY.TDF", "plan.bak"},
                 {"PIPE.TDF", "PIPE.TDF"},
                 {"DIR.TDF", ""}};
  for (const auto& r : refused) {
    fs::create_symlink(std::string("../elsewhere/") + r.target, dir / "sub" / r.link);
  }
  platform::PosixFileStore store((dir / "sub").string());
  // The new name makes the record differ from the stored one, so a changed REAL.TDF proves that
  // the save reached the target.
  plan.Creditors[0].Name = "NEW         ";
  ASSERT_TRUE(planfiles::StorePlanFile(store, "GOOD", plan));
  EXPECT_TRUE(fs::is_symlink(dir / "sub" / "GOOD.TDF"));
  EXPECT_NE(Read("elsewhere/REAL.TDF"), real_before);
  EXPECT_EQ(Read("elsewhere/REAL.TDF").size(), planfiles::kPlanRecordSize);

  for (const auto& r : refused) {
    const std::string base = std::string(r.link).substr(0, std::string(r.link).find('.'));
    EXPECT_FALSE(planfiles::StorePlanFile(store, base, plan)) << r.link;
    // A save that renamed a new file over the link would leave a regular file here.
    EXPECT_TRUE(fs::is_symlink(dir / "sub" / r.link)) << r.link;
  }
  EXPECT_EQ(Read("elsewhere/settings.cfg"), "key=value");
  EXPECT_EQ(Read("elsewhere/NOTPLAN.TDF"), "hello");
  EXPECT_EQ(Read("elsewhere/plan.bak"), real_before);
  // Covers sub and elsewhere, so a temporary file left beside a link or beside its target is
  // found.
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

}  // namespace
