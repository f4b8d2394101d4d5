// planner import and planner export from the shell.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "planfiles/plan_file.h"
#include "planner/command_line.h"
#include "platform/posix_file_store.h"
#include "tests/support/memory_file_store.h"
#include "tests/support/recording_printer.h"
#include "tests/support/virtual_console.h"

namespace {

// What one run left behind. The status starts at -1, which no check here expects, so a run that
// never set it cannot pass.
struct Result {
  int status = -1;
  std::string out, err;
};

// Made awkward on purpose: a byte order mark, CR LF line ends, a quoted name with a comma, a
// percent sign, a dollar amount with a thousands comma and an Account column the plan has no place
// for. The import must still arrive at the values in SavedDebts.
const std::string kDebts =
    "\xEF\xBB\xBF"
    "Creditor,Rate,Balance,Min Payment,Account\r\n"
    "\"Visa, Gold\",18.9%,\"$1,234.56\",$25.00,4417\r\n"
    "Sears,21,850,30,0093\r\n";

// Gives each test its own directory and runs commands against whichever store `files` points to.
// Run reads that pointer at each call, so a test can change stores between two runs.
class ImportExportTest : public ::testing::Test {
 protected:
  // The date matters: an import without --start-month takes the clock's month, so the tests expect
  // 3. The directory is cleared first in case an earlier run ended before TearDown.
  void SetUp() override {
    vc.SetDate(2026, 3, 7);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // The unnamed stream is destroyed at the end of its statement, so the bytes are flushed and the
  // file closed before the path is returned. A subdirectory in the name must already exist.
  std::string Save(const std::string& name, const std::string& bytes) {
    std::ofstream(Path(name), std::ios::binary) << bytes;
    return Path(name);
  }
  // A file that cannot be opened gives an empty string, so compare with expected contents that are
  // not empty.
  std::string Bytes(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  // Directory iteration has no fixed order, so the names are sorted. Capitals sort before small
  // letters: HOME.TDF comes before debts.csv.
  std::vector<std::string> Listing() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // The devices hold references to the local result and to the fixture, so they must not be used
  // after this call returns.
  Result Run(const std::vector<std::string>& args) {
    Result result;
    planner::CommandLineDevices devices{
        vc,
        lpt,
        *files,
        [&](std::string_view bytes) {
          result.out += bytes;
          return platform::StreamWrite::kOk;
        },
        [&](std::string_view bytes) { result.err += bytes; },
        false,
        [&](std::size_t most) {
          // Hands out at most `most` bytes from the start and consumes nothing, so standard_input
          // stays as the test set it for the next run.
          return std::optional<std::string>(standard_input.substr(0, most));
        }};
    result.status = planner::RunCommandLine(args, devices);
    return result;
  }

  // The plan file a plan with these settings and the kDebts creditors is saved as.
  static std::string SavedDebts(engine::PlanKind kind, int start_month, double pledge) {
    engine::Plan plan;
    // Names are padded with blanks to twelve characters, as the record holds them. The values
    // after the name are rate, balance, minimum payment and elimination ratio.
    plan.Creditors[0] = {"Visa, Gold  ", 18.9, 1234.56, 25, 0};
    plan.Creditors[1] = {"Sears       ", 21, 850, 30, 0};
    plan.CreditorCount = 2;
    plan.PlanKind = kind;
    plan.StartMonth = static_cast<std::uint8_t>(start_month);
    plan.PledgeMoney = pledge;
    const planfiles::PlanFileRecord record = planfiles::MakePlanFileRecord(plan);
    return std::string(record.Bytes.begin(), record.Bytes.end());
  }

  testsupport::VirtualConsole vc;  // the clock
  testsupport::RecordingPrinter lpt;
  std::string standard_input;
  // The process id and the test name keep tests that run at the same time out of each other's
  // files. This member must stay above real_directory, whose initializer reads it.
  std::filesystem::path dir_ = std::filesystem::path(::testing::TempDir()) /
                               ("import." + std::to_string(::getpid()) + "." +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // The current directory: the test's real one, or one in memory that can fail on demand.
  platform::PosixFileStore real_directory{dir_.string()};
  testsupport::MemoryFileStore current_directory;
  platform::FileStore* files = &real_directory;
};

// Compares whole files byte for byte with a record built directly from a plan, so a wrong default
// in any saved field shows up.
TEST_F(ImportExportTest, ImportWritesThePlanAsTheProgramSavesOne) {
  const std::string csv = Save("debts.csv", kDebts);
  // Without options: Plan 1, this month, no pledge money.
  Result r = Run({"import", csv, "-o", Path("HOME.TDF")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, Path("HOME.TDF") + ": 2 creditors imported\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(Bytes(Path("HOME.TDF")), SavedDebts(engine::PlanKind::kImmediate, 3, 0));

  // No --force is given although HOME.TDF exists: home.tdf is a different name in this directory.
  // The pledge is typed as a person would write it and must be read as 1500.5.
  r = Run({"import", csv, "-o", Path("home.tdf"), "--plan", "2", "--start-month", "11", "--pledge",
           "$1,500.50"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Bytes(Path("home.tdf")), SavedDebts(engine::PlanKind::kDeferred, 11, 1500.5));

  // From standard input, JSON with its settings; an option beats the file.
  standard_input =
      "{\"plan\": 2, \"start_month\": 5, \"pledge\": 75.25, \"creditors\": ["
      "{\"name\": \"Visa, Gold\", \"apr\": 18.9, \"balance\": 1234.56, \"payment\": 25},"
      "{\"name\": \"Sears\", \"apr\": 21, \"balance\": 850, \"payment\": 30}]}";
  // The expected record has month 1 from the option, not 5 from the JSON, while plan 2 and the
  // pledge of 75.25 still come from the JSON.
  r = Run({"import", "-", "-o", Path("STDIN.TDF"), "--start-month", "1"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Bytes(Path("STDIN.TDF")), SavedDebts(engine::PlanKind::kDeferred, 1, 75.25));
}

TEST_F(ImportExportTest, ImportWithProblemsNamesThemAllAndWritesNothing) {
  const std::string csv =
      Save("bad.csv",
           "name,apr,balance,payment\nMortgage Company,6.5,99999.99,600\nVisa,105.50,1000,25\n");
  const Result r = Run({"import", csv, "-o", Path("HOME.TDF")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, csv + ":2: name: \"Mortgage Company\" is longer than 12 characters\n" + csv +
                       ":3: apr: 105.50 is above the highest rate 99.99\nplanner: " + csv +
                       ": 2 problems, no plan file written\n");
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(Listing(), std::vector<std::string>{"bad.csv"});

  // Empty input is a problem of the contents, so it gets a line number and a count; the missing
  // file below gets a single plain message.
  standard_input = "";
  EXPECT_EQ(Run({"import", "-", "-o", Path("HOME.TDF")}).err,
            "stdin:1: the file is empty: a header row naming the columns name, apr, balance and "
            "payment comes first\nplanner: stdin: 1 problem, no plan file written\n");
  EXPECT_EQ(Run({"import", Path("none.csv"), "-o", Path("HOME.TDF")}).err,
            "planner: " + Path("none.csv") + ": no such file\n");
  EXPECT_EQ(Listing(), std::vector<std::string>{"bad.csv"});
}

// Only a plan file is replaced, only with --force, and only once the new one is whole.
TEST_F(ImportExportTest, ImportReplacesOnlyAPlanFileAndOnlyWhenForced) {
  const std::string csv = Save("debts.csv", kDebts);
  // Differs from what the import makes in plan, month and pledge, so the bytes tell whether the
  // file was replaced.
  const std::string old_plan = SavedDebts(engine::PlanKind::kDeferred, 7, 10);
  Save("HOME.TDF", old_plan);
  Result r = Run({"import", csv, "-o", Path("HOME.TDF")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "planner: " + Path("HOME.TDF") + ": already exists (--force replaces it)\n");
  EXPECT_EQ(Bytes(Path("HOME.TDF")), old_plan);

  EXPECT_EQ(Run({"import", csv, "-o", Path("HOME.TDF"), "--force"}).status, 0);
  EXPECT_EQ(Bytes(Path("HOME.TDF")), SavedDebts(engine::PlanKind::kImmediate, 3, 0));

  // The name is right for a plan but the contents are not. The contents decide, and --force does
  // not override that.
  Save("NOTES.TDF", "my notes, not a plan");
  r = Run({"import", csv, "-o", Path("NOTES.TDF"), "--force"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "planner: " + Path("NOTES.TDF") + ": not a plan file, so it is not replaced\n");
  EXPECT_EQ(Bytes(Path("NOTES.TDF")), "my notes, not a plan");

  // A link to a plan file is saved through and stays a link; one to another file is refused.
  std::filesystem::create_directories(dir_ / "plans");
  Save("plans/REAL.TDF", old_plan);
  std::filesystem::create_symlink(dir_ / "plans" / "REAL.TDF", dir_ / "LINK.TDF");
  EXPECT_EQ(Run({"import", csv, "-o", Path("LINK.TDF"), "--force"}).status, 0);
  EXPECT_TRUE(std::filesystem::is_symlink(dir_ / "LINK.TDF"));
  EXPECT_EQ(Bytes(Path("plans/REAL.TDF")), SavedDebts(engine::PlanKind::kImmediate, 3, 0));
  // The link itself has a plan's name, so the refusal has to come from looking at the file it
  // leads to.
  std::filesystem::create_symlink(dir_ / "NOTES.TDF", dir_ / "plans" / "NOTES.TDF");
  r = Run({"import", csv, "-o", Path("plans/NOTES.TDF"), "--force"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(Bytes(Path("NOTES.TDF")), "my notes, not a plan");
  // Clears the links away so that the exact listing further down holds three names. remove_all
  // deletes the link in plans and not the NOTES.TDF it points to.
  std::filesystem::remove_all(dir_ / "plans");
  std::filesystem::remove(dir_ / "LINK.TDF");

  // A disk that takes half the record and then fails: the old plan stays whole, and the
  // partial file the save wrote beside it is gone.
  struct HalfWrites : platform::FileSystemCalls {
    // Really writes half the bytes, so a partial file exists for the save to clean up. errno is
    // set after the inner call, which could change it.
    ssize_t Write(int fd, const void* data, std::size_t size) override {
      FileSystemCalls::Write(fd, data, size / 2);
      errno = ENOSPC;
      return -1;
    }
  } half_writes;
  platform::PosixFileStore failing_disk(dir_.string(), half_writes);
  // Points at a local object, so `files` must not be used through this value once the test body
  // has ended.
  files = &failing_disk;
  r = Run({"import", "debts.csv", "-o", "HOME.TDF", "--force"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "planner: HOME.TDF: cannot be written; nothing was changed\n");
  // HOME.TDF still holds the earlier forced import, not old_plan.
  EXPECT_EQ(Bytes(Path("HOME.TDF")), SavedDebts(engine::PlanKind::kImmediate, 3, 0));
  EXPECT_EQ(Listing(), (std::vector<std::string>{"HOME.TDF", "NOTES.TDF", "debts.csv"}));

  // A full disk: the old plan stays whole and nothing else appears.
  current_directory.Put("debts.csv", kDebts);
  current_directory.Put("HOME.TDF", old_plan);
  // Set only after both files are in place, so that the import's own save is what meets the full
  // disk.
  current_directory.full_disk = true;
  files = &current_directory;
  r = Run({"import", "debts.csv", "-o", "HOME.TDF", "--force"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "planner: HOME.TDF: cannot be written; nothing was changed\n");
  EXPECT_EQ(current_directory.Content("HOME.TDF"), old_plan);
  // Just debts.csv and HOME.TDF: a leftover temporary file would make it three.
  EXPECT_EQ(current_directory.files().size(), 2u);
}

TEST_F(ImportExportTest, ImportRefusesBadOptions) {
  const std::string csv = Save("debts.csv", kDebts);
  // Option values that are refused with an exact message. 1.005 is refused for its third decimal,
  // not rounded, and 100000 is just above the highest amount.
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"import", csv, "-o", Path("HOME.txt")},
       "planner: " + Path("HOME.txt") + ": a plan file is named with 1 to 8 characters and .TDF\n"},
      {{"import", csv, "-o", Path("TOOLONGNAME.TDF")},
       "planner: " + Path("TOOLONGNAME.TDF") +
           ": a plan file is named with 1 to 8 characters and .TDF\n"},
      {{"import", csv, "-o", Path("HOME.TDF"), "--pledge", "100000"},
       "planner: --pledge: 100000: not an amount from 0.00 to 99999.99 with at most two "
       "decimals\n"},
      {{"import", csv, "-o", Path("HOME.TDF"), "--pledge", "1.005"},
       "planner: --pledge: 1.005: not an amount from 0.00 to 99999.99 with at most two "
       "decimals\n"},
  };
  for (const auto& c : cases) {
    const Result r = Run(c.args);
    // Index 3 is the output path, so each row of the table must keep "-o" and its path as the
    // third and fourth arguments.
    EXPECT_EQ(r.status, 2) << c.args[3];
    EXPECT_EQ(r.err, c.err);
  }
  // Only the status is checked here: a missing -o, a month past 12 and a plan other than 1 or 2.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"import", csv},
        {"import", csv, "-o", Path("HOME.TDF"), "--start-month", "13"},
        {"import", csv, "-o", Path("HOME.TDF"), "--plan", "3"}}) {
    EXPECT_EQ(Run(args).status, 2) << args.back();
  }
  EXPECT_EQ(Listing(), std::vector<std::string>{"debts.csv"});
}

TEST_F(ImportExportTest, ExportWritesCsvOrJsonAndImportGivesThePlanBack) {
  engine::Plan plan;
  // Values at the edges: a name that starts like a formula, no interest, the highest balance and a
  // payment of one cent.
  plan.Creditors[0] = {"=Store Card ", 0, 99999.99, 0.01, 0};
  // Byte 0x82 is the é of the program's character set; the CSV must carry it as UTF-8 C3 A9 and
  // the import must turn it back.
  plan.Creditors[1] = {"Caf\x82        ", 9.99, 500, 100, 0.2};
  plan.CreditorCount = 2;
  plan.PlanKind = engine::PlanKind::kDeferred;
  plan.StartMonth = 12;
  plan.PledgeMoney = 99999.99;
  const planfiles::PlanFileRecord record = planfiles::MakePlanFileRecord(plan);
  const std::string saved(record.Bytes.begin(), record.Bytes.end());
  const std::string home = Save("HOME.TDF", saved);

  Result r = Run({"export", home});
  EXPECT_EQ(r.status, 0) << r.err;
  // The apostrophe guards the formula-like name. The ratio is written with all its digits, since a
  // rounded 0.2 might not give back the same bytes.
  EXPECT_EQ(r.out,
            "Name,APR,Balance,Payment,Elimination Ratio\r\n"
            "'=Store Card,0.00,99999.99,0.01,0\r\n"
            "Caf\xC3\xA9,9.99,500.00,100.00,0.20000000000004547\r\n");  // as the file holds it
  EXPECT_EQ(Run({"export", home, "-o", Path("home.csv")}).status, 0);
  EXPECT_EQ(Bytes(Path("home.csv")), r.out);
  // The CSV has no columns for plan, start month or pledge, so the options must supply them for
  // the bytes to match. The import also has to drop the added apostrophe.
  EXPECT_EQ(Run({"import", Path("home.csv"), "-o", Path("CSV.TDF"), "--plan", "2", "--start-month",
                 "12", "--pledge", "99999.99"})
                .status,
            0);
  EXPECT_EQ(Bytes(Path("CSV.TDF")), saved);

  r = Run({"export", home, "--format", "json", "-o", Path("home.json")});
  EXPECT_EQ(r.status, 0) << r.err;
  // JSON carries the three settings itself, so no options are needed here.
  EXPECT_EQ(Run({"import", Path("home.json"), "-o", Path("JSON.TDF")}).status, 0);
  EXPECT_EQ(Bytes(Path("JSON.TDF")), saved);

  // An unknown format is a usage problem, status 2; a missing plan file is a file problem, status
  // 1.
  EXPECT_EQ(Run({"export", home, "--format", "xml"}).status, 2);
  EXPECT_EQ(Run({"export", Path("NONE.TDF")}).status, 1);
}

}  // namespace
