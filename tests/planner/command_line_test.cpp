#include "planner/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "config/config_file.h"
#include "planfiles/plan_file.h"
#include "planner/financial_profile.h"
#include "platform/posix_file_store.h"
#include "tests/planner/planner_fixture.h"
#include "tests/reports/report_fixture.h"

namespace plannertest {
namespace {

using reportstest::CreditorEntry;
using reportstest::MakePlan;

const std::vector<CreditorEntry> kThreeCreditors = {
    {"Visa", 18.5, 3200, 60}, {"Sears", 21, 1850, 75}, {"Store & Co", 0, 900, 30}};

// Thirty creditors: the payment and balance reports need more than one page.
std::vector<CreditorEntry> ThirtyCreditors() {
  static std::array<std::string, engine::kMaxCreditors> names;
  std::vector<CreditorEntry> creditors;
  for (int i = 0; i < engine::kMaxCreditors; ++i) {
    names[i] = "Card " + std::to_string(i + 1);
    creditors.push_back({names[i].c_str(), 9.0 + i % 7 * 2.5, 400.0 + 150 * i, 20.0 + i});
  }
  return creditors;
}

// A mortgage that outlasts the six years: the plan is undetermined; a card whose minimum
// never covers its interest makes the baseline undetermined too.
const std::vector<CreditorEntry> kUndetermined = {{"Mortgage", 4.5, 60000, 400},
                                                  {"Card", 24, 3000, 50}};

struct Result {
  int status = -1;
  std::string out, err;
};

class CommandLineTest : public PlannerTest {
 protected:
  void SetUp() override {
    config::SetFactoryColours(app.config.Colours);
    vc.SetDate(2026, 3, 7);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // A path in the real directory of the test, for the cases that need one.
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // Stores the plan as BASE.TDF in the current directory and returns its name.
  std::string SavePlan(const std::string& base, const engine::Plan& plan) {
    EXPECT_TRUE(planfiles::StorePlanFile(*files, base, plan));
    return base + ".TDF";
  }
  std::string SaveBytes(const std::string& name, const std::string& bytes) {
    EXPECT_TRUE(files->WriteFileAtomic(name, bytes));
    return name;
  }
  // Commands from here on work in the test's real directory.
  void UseRealDirectory() { files = &real_directory; }

  Result Run(const std::vector<std::string>& args) {
    Result result;
    planner::CommandLineDevices devices{vc,
                                        lpt,
                                        *files,
                                        [&](std::string_view bytes) {
                                          result.out += bytes;
                                          return stdout_state;
                                        },
                                        [&](std::string_view bytes) { result.err += bytes; },
                                        stdout_is_terminal,
                                        [](std::size_t) { return std::optional<std::string>(); }};
    result.status = planner::RunCommandLine(args, devices);
    return result;
  }

  // What the financial profile prints on Alt-P after the key that opens the report(s); the
  // screen's nine figures, rows 4..18 from column 20, are kept in `profile_rows`.
  std::string PrintedFromProfile(const engine::Plan& plan, platform::Key report_key) {
    app.Plan = plan;
    printer.ClearReceived();
    profile_rows.clear();
    vc.Then([&] {
      for (int row = 4; row <= 18; ++row) {
        std::string text = vc.Text(20, row, 42);
        profile_rows += text.erase(text.find_last_not_of(' ') + 1) + "\n";
      }
    });
    vc.Press({report_key, keys::kAltP, keys::kEsc});
    planner::ShowFinancialProfile(app);
    EXPECT_TRUE(vc.ScriptDone());
    return printer.received();
  }

  testsupport::RecordingPrinter lpt;               // LPT1 of the command line
  testsupport::MemoryFileStore current_directory;  // plans, -o and Tulmo.Cfg
  std::filesystem::path dir_ = std::filesystem::path(::testing::TempDir()) /
                               ("command_line." + std::to_string(::getpid()) + "." +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
  platform::PosixFileStore real_directory{dir_.string()};
  platform::FileStore* files = &current_directory;
  platform::StreamWrite stdout_state = platform::StreamWrite::kOk;
  bool stdout_is_terminal = false;
  std::string profile_rows;
};

// The printer's stream as plain text: the factory printer's sequences removed, CR LF as LF.
std::string WithoutPrinterSequences(std::string bytes) {
  for (const std::string& sequence :
       {printer::FactoryPrinter().CompressedSequence, printer::FactoryPrinter().NormalSequence}) {
    for (std::size_t at; (at = bytes.find(sequence)) != std::string::npos;)
      bytes.erase(at, sequence.size());
  }
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    text += bytes[i];
  }
  return text;
}

std::string StrategyOption(engine::Strategy strategy) {
  return strategy == engine::Strategy::kQuickElimination       ? "quick"
         : strategy == engine::Strategy::kHighestFinanceCharge ? "charge"
                                                               : "rate";
}

TEST_F(CommandLineTest, HelpAndVersionGoToStandardOutput) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"-h"}, {"report", "--help"}, {"--version"}}) {
    const Result r = Run(args);
    EXPECT_EQ(r.status, 0) << args[0];
    EXPECT_EQ(r.err, "") << args[0];
    EXPECT_NE(r.out.find(args[0] == "--version" ? "planner 1." : "Usage: planner"),
              std::string::npos)
        << r.out;
  }
  EXPECT_NE(Run({"report", "--help"}).out.find("--kind"), std::string::npos);
}

// The text report is the printed stream without the printer's sequences, for every kind
// and for plans with page breaks, a deferred start and undetermined debts; --print sends
// exactly what Alt-P sends; the profile shows what the screen shows.
TEST_F(CommandLineTest, TextReportsProfileAndPrintMatchTheScreenProgram) {
  struct Case {
    const char* what;
    engine::Plan plan;
    platform::Key key;
    const char* kind;
  };
  engine::Plan deferred = MakePlan(1, 25, ThirtyCreditors(), engine::Strategy::kQuickElimination);
  deferred.PlanKind = engine::PlanKind::kDeferred;
  const std::vector<Case> cases = {
      {"three, all", MakePlan(7, 150.75, kThreeCreditors), keys::kF7, "all"},
      {"three, payments", MakePlan(7, 150.75, kThreeCreditors), keys::kF8, "payments"},
      {"three, balances", MakePlan(7, 150.75, kThreeCreditors), keys::kF9, "balances"},
      {"three, priority", MakePlan(7, 150.75, kThreeCreditors), keys::kF10, "priority"},
      {"thirty deferred", deferred, keys::kF7, "all"},
      {"undetermined", MakePlan(3, 10, kUndetermined, engine::Strategy::kHighestFinanceCharge),
       keys::kF7, "all"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = SavePlan("PLAN", c.plan);
    const std::string strategy = StrategyOption(c.plan.Strategy);
    // The screen works on the plan as loaded, with the file's 40-bit reals.
    engine::Plan loaded;
    ASSERT_EQ(planfiles::FetchPlanFile(current_directory, "PLAN.TDF", loaded),
              planfiles::PlanFileLoad::kLoaded);
    loaded.Strategy = c.plan.Strategy;
    const std::string printed = PrintedFromProfile(loaded, c.key);
    ASSERT_FALSE(printed.empty());

    const Result text = Run({"report", path, "--kind", c.kind, "--strategy", strategy});
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(text.err, "");
    EXPECT_EQ(text.out, WithoutPrinterSequences(printed));

    lpt.ClearReceived();
    const Result print = Run({"report", path, "--kind", c.kind, "--strategy", strategy, "--print"});
    EXPECT_EQ(print.status, 0);
    EXPECT_EQ(print.out + print.err, "");
    EXPECT_EQ(lpt.received(), printed);

    EXPECT_EQ(Run({"profile", path, "--strategy", strategy}).out, profile_rows);
  }
  EXPECT_NE(profile_rows.find("Total interest paid.......... Undetermined"), std::string::npos)
      << profile_rows;
}

TEST_F(CommandLineTest, ProfileOfASmallPlan) {
  const Result r = Run({"profile", SavePlan("DEMO", MakePlan(7, 150.75, kThreeCreditors))});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "      Financial Profile Without  Tulmo\n"
            "\n"
            "Total outstanding debts......     5,950.00\n"
            "Total interest paid..........     4,166.80\n"
            "Total money paid.............    10,116.80\n"
            "Number of months required           113\n"
            "\n"
            "       Financial Profile Using  Tulmo\n"
            "\n"
            "Total outstanding debts......     5,950.00\n"
            "Total interest paid..........       916.88\n"
            "Total money paid.............     6,866.88\n"
            "Number of months required            22\n"
            "\n"
            "Total savings realized.......     3,249.93\n");
}

TEST_F(CommandLineTest, CompareRunsEveryStrategyOnTheLoadedOrderAndMarksTheBest) {
  const std::string path = SavePlan("DEMO", MakePlan(7, 150.75, kThreeCreditors));
  const Result r = Run({"compare", path});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "Strategy                          Total interest      Total paid          Months"
            "         Savings\n"
            "Minimum payments only                   4,166.80       10,116.80             113\n"
            "Highest Annual Percentage Rate            916.88        6,866.88              22"
            "        3,249.93  *\n"
            "Highest Monthly Finance Charge            954.01        6,904.01              22"
            "        3,212.79\n"
            "Quick Elimination                         997.11        6,947.11              22"
            "        3,169.69\n"
            "\n"
            "* best strategy: the largest savings\n");
  // Each row is what the profile of that strategy shows.
  const std::string quick = Run({"profile", path, "--strategy", "quick"}).out;
  EXPECT_NE(quick.find("Total interest paid..........       997.11"), std::string::npos);

  const Result none = Run({"compare", SavePlan("LONG", MakePlan(1, 0, kUndetermined))});
  EXPECT_EQ(none.out.find('*'), std::string::npos);
  EXPECT_NE(none.out.find("Undetermined"), std::string::npos);
  EXPECT_NE(none.out.find("No strategy clears every debt"), std::string::npos);
}

TEST_F(CommandLineTest, DateFixesDatePreparedAndTheYearLabels) {
  const std::string path = SavePlan("JAN", MakePlan(1, 50, kThreeCreditors));
  const std::vector<std::string> args = {"report", path, "--date", "2026-12-05"};
  const Result first = Run(args);
  vc.SetDate(2031, 6, 30);
  EXPECT_EQ(Run(args).out, first.out);
  // A plan made in December to start in January is labelled with next year.
  EXPECT_NE(first.out.find("Date Prepared:  12/ 5/2026"), std::string::npos);
  EXPECT_NE(first.out.find("=====  2027  ====="), std::string::npos);
  EXPECT_EQ(first.out.find("=====  2026  ====="), std::string::npos);
  const Result csv = Run({"report", path, "--format", "csv", "--date", "2026-12-05"});
  EXPECT_EQ(csv.out.substr(csv.out.find("\r\n") + 2, 8), "2027-01,");

  // Without --date, today: the clock's date, this year's label in March.
  const Result today = Run({"report", path});
  EXPECT_NE(today.out.find("Date Prepared:   6/30/2031"), std::string::npos);
  EXPECT_NE(today.out.find("=====  2031  ====="), std::string::npos);
}

// A name a spreadsheet would take for a formula (=, +, -, @) starts with an apostrophe.
TEST_F(CommandLineTest, CsvQuotesNamesAndConvertsThemToUtf8) {
  const std::string path = SavePlan("NAMES", MakePlan(1, 0,
                                                      {{"Bank, Inc", 20, 500, 100},
                                                       {"Joe's \"Car\"", 10, 300, 100},
                                                       {"Caf\x82", 5, 100, 50},
                                                       {"=HYPERLINK(", 4, 100, 50},
                                                       {"+1,2", 3, 100, 50},
                                                       {"-2", 2, 100, 50},
                                                       {"@SUM(A1)", 1, 100, 50},
                                                       {"\tx", 0.5, 100, 50},
                                                       {"a=b", 0, 100, 50}}));
  const Result priority = Run({"report", path, "--kind", "priority", "--format", "csv"});
  EXPECT_EQ(priority.status, 0);
  EXPECT_EQ(priority.out,
            "Priority,Creditor,APR,Starting Balance,Monthly Payment\r\n"
            "1,\"Bank, Inc\",20.00,500.00,100.00\r\n"
            "2,\"Joe's \"\"Car\"\"\",10.00,300.00,100.00\r\n"
            "3,Caf\u00e9,5.00,100.00,50.00\r\n"
            "4,'=HYPERLINK(,4.00,100.00,50.00\r\n"
            "5,\"'+1,2\",3.00,100.00,50.00\r\n"
            "6,'-2,2.00,100.00,50.00\r\n"
            "7,'@SUM(A1),1.00,100.00,50.00\r\n"
            "8,\" x\",0.50,100.00,50.00\r\n"
            "9,a=b,0.00,100.00,50.00\r\n");
  const Result schedule = Run({"report", path, "--format", "csv", "--date", "2026-03-07"});
  EXPECT_EQ(schedule.out.substr(0, 78),
            "Month,Creditor,Priority,Payment,Balance\r\n"
            "2026-01,\"Bank, Inc\",1,100.00,408.33\r\n");
  EXPECT_NE(schedule.out.find("\r\n2026-01,'-2,6,50.00,50.17\r\n"), std::string::npos);
  // Payments and balances alone come in the printed reports' shape, a column per month.
  for (const char* kind : {"payments", "balances"}) {
    const Result grid = Run({"report", path, "--kind", kind, "--format", "csv"});
    EXPECT_TRUE(grid.out.starts_with(
        "Priority,Creditor,APR,Starting Balance,Monthly Payment,2026-01,2026-02,"))
        << grid.out;
    EXPECT_NE(grid.out.find(std::string("\r\n6,'-2,2.00,100.00,50.00,") +
                            (kind == std::string("payments") ? "50.00," : "50.17,")),
              std::string::npos)
        << kind;
  }
}

// A hand-made plan's name may hold any byte. A terminal gets the report as the screen shows
// it, in UTF-8 with no control byte but the line ends and form feeds; a pipe or a file gets
// the printed bytes.
TEST_F(CommandLineTest, ReportToATerminalCarriesNoControlBytes) {
  const std::string plan =
      SavePlan("EVIL", MakePlan(7, 150.75, {{"Caf\x82\x1b]0;\x07\x9bJ", 18.5, 3200, 60}}));
  const std::string printed = Run({"report", plan}).out;
  ASSERT_NE(printed.find("Caf\x82 ]0; \x9bJ"), std::string::npos);

  stdout_is_terminal = true;
  const Result shown = Run({"report", plan});
  EXPECT_EQ(shown.status, 0);
  EXPECT_NE(shown.out.find("Caf\u00e9 ]0; \u00a2J"), std::string::npos);
  EXPECT_TRUE(std::ranges::all_of(shown.out, [](char c) {
    return static_cast<unsigned char>(c) >= 32 || c == '\n' || c == '\f';
  }));
  EXPECT_EQ(std::ranges::count(shown.out, '\n'), std::ranges::count(printed, '\n'));
  EXPECT_EQ(std::ranges::count(shown.out, '\f'), std::ranges::count(printed, '\f'));

  // --output keeps the printed bytes whatever standard output is.
  ASSERT_EQ(Run({"report", plan, "--output", "out.txt"}).status, 0);
  EXPECT_EQ(current_directory.Content("out.txt"), printed);
}

// A plan named as the program saved it is found whatever its case, with or without .TDF, in
// the current directory or another; the messages then name the file found.
TEST_F(CommandLineTest, PlanArgumentsAreFoundAsTheProgramNamesThem) {
  const engine::Plan plan = MakePlan(7, 150.75, kThreeCreditors);
  SavePlan("HOME", plan);
  const std::string profile = Run({"profile", "HOME.TDF"}).out;
  ASSERT_NE(profile, "");
  for (const char* typed : {"home", "home.tdf", "HOME", "Home.Tdf"}) {
    const Result r = Run({"profile", typed});
    EXPECT_EQ(r.status, 0) << typed << r.err;
    EXPECT_EQ(r.out, profile) << typed;
  }
  // Writing over the plan found is refused as writing over the plan named exactly is.
  const Result over = Run({"chart", "home", "-o", "HOME.TDF"});
  EXPECT_EQ(over.status, planner::kExitUsage);
  EXPECT_EQ(over.err, "planner: HOME.TDF: is the plan file itself\n");
  SaveBytes("SHORT.tdf", "short");
  EXPECT_EQ(Run({"profile", "short"}).err,
            "planner: SHORT.tdf: not a plan file (5 bytes, a plan has 1121)\n");

  SaveBytes("home.tdf", "another");
  const Result two = Run({"report", "Home"});
  EXPECT_EQ(two.status, planner::kExitFileProblem);
  EXPECT_EQ(two.err, "planner: Home: more than one plan file matches: HOME.TDF and home.tdf\n");
  EXPECT_EQ(two.out, "");
  EXPECT_EQ(Run({"profile", "HOME.TDF"}).out, profile);  // the exact name is no question

  // In another directory, named by its path.
  UseRealDirectory();
  SavePlan("HOME", plan);
  const Result elsewhere = Run({"profile", Path("home")});
  EXPECT_EQ(elsewhere.status, 0) << elsewhere.err;
  EXPECT_EQ(elsewhere.out, profile);
  EXPECT_EQ(Run({"report", Path("nothing")}).err,
            "planner: " + Path("nothing") + ": no such file\n");
}

// A plan file alone starts the full-screen program; anything else stays a command.
TEST_F(CommandLineTest, APlanFileAloneStartsTheFullScreenProgram) {
  UseRealDirectory();
  SavePlan("HOME", MakePlan(7, 150.75, kThreeCreditors));
  SaveBytes("NOTES", "not a plan");
  std::filesystem::create_directory(Path("PLANS"));
  const struct {
    std::vector<std::string> args;
    bool full_screen;
    std::string problem;  // why the full-screen program does not start, when it does not
    std::string directory, name;
  } cases[] = {
      {{}, true, "", "", ""},
      {{"HOME.TDF"}, true, "", ".", "HOME.TDF"},
      {{"home"}, true, "", ".", "HOME.TDF"},
      {{Path("home")}, true, "", dir_.string(), "HOME.TDF"},
      {{"NOTES"}, true, "", ".", "NOTES"},  // refused by the file screens' own message
      {{"MISSING.TDF"}, true, "MISSING.TDF: no such file", "", ""},
      {{"missing.tdf"}, true, "missing.tdf: no such file", "", ""},
      {{"PLANS"}, true, "PLANS: is a directory", "", ""},
      {{"missing"}, false, "", "", ""},
      {{"profile"}, false, "", "", ""},
      {{"--help"}, false, "", "", ""},
      {{"HOME.TDF", "extra"}, false, "", "", ""},
  };
  for (const auto& c : cases) {
    const std::string what = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(planner::StartsFullScreen(c.args, *files), c.full_screen) << what;
    if (c.args.size() != 1 || !c.full_screen) continue;
    std::string error;
    const std::optional<planner::PlanLocation> plan =
        planner::FindFullScreenPlan(*files, c.args[0], error);
    EXPECT_EQ(error, c.problem) << what;
    ASSERT_EQ(plan.has_value(), c.problem.empty()) << what;
    if (plan) {
      EXPECT_EQ(plan->directory, c.directory) << what;
      EXPECT_EQ(plan->name, c.name) << what;
    }
  }
}

TEST_F(CommandLineTest, UsageProblemsAreExitStatusTwoWithOneLine) {
  const std::string plan = SavePlan("DEMO", MakePlan(7, 150.75, kThreeCreditors));
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"bogus"}, "bogus: no such command (profile, compare, report, chart, import, export)"},
      {{"--bogus"}, "--bogus: no such option"},
      {{"report"}, "PLAN.TDF is required"},
      {{"profile", plan, "extra"}, "extra: not expected by profile"},
      {{"compare", plan, "--strategy", "quick"}, "--strategy quick: not expected by compare"},
      {{"report", plan, "--kind", "weekly"},
       "--kind: weekly not in {all,payments,balances,priority}"},
      {{"chart", plan, "--strategy", "snowball"},
       "--strategy: snowball not in {rate,charge,quick}"},
      {{"report", plan, "--format", "pdf"}, "--format: pdf not in {text,csv}"},
      {{"report", plan, "--date", "2026-02-29"}, "--date: not a date of the form YYYY-MM-DD"},
      {{"report", plan, "--date", "7/3/2026"}, "--date: not a date of the form YYYY-MM-DD"},
      {{"report", plan, "--print", "-o", "x"}, "--output excludes --print"},
      {{"chart", plan, "-o", "DEMO.TDF"}, "DEMO.TDF: is the plan file itself"},
      {{"report", plan, "--print", "--format", "csv"},
       "--print: only the text reports can be printed"},
  };
  for (const auto& c : cases) {
    const Result r = Run(c.args);
    EXPECT_EQ(r.status, planner::kExitUsage) << c.message;
    EXPECT_EQ(r.err, "planner: " + c.message + "\n");
    EXPECT_EQ(r.out, "");
  }
  EXPECT_EQ(lpt.attempts(), 0);
  EXPECT_EQ(current_directory.Content(plan)->size(), planfiles::kPlanRecordSize);
}

TEST_F(CommandLineTest, FileProblemsAreExitStatusOneNamingTheFile) {
  std::string foreign(planfiles::kPlanRecordSize, 'x');
  UseRealDirectory();
  std::filesystem::create_directory(Path("DIR.TDF"));
  const struct {
    std::string path;
    std::string problem;
  } cases[] = {
      {"MISSING.TDF", "no such file"},
      {"DIR.TDF", "is a directory"},
      {SaveBytes("SHORT.TDF", "short"), "not a plan file (5 bytes, a plan has 1121)"},
      {SaveBytes("FOREIGN.TDF", foreign), "not a plan file (its markers are wrong)"},
      {SavePlan("EMPTY", engine::Plan{}), "there are no records to print"},
  };
  for (const auto& c : cases) {
    for (const char* command : {"profile", "compare", "report", "chart"}) {
      const Result r = Run({command, c.path});
      EXPECT_EQ(r.status, planner::kExitFileProblem) << command << " " << c.path;
      EXPECT_EQ(r.err, "planner: " + c.path + ": " + c.problem + "\n");
      EXPECT_EQ(r.out, "");
    }
  }

  const std::string plan = SavePlan("DEMO", MakePlan(7, 150.75, kThreeCreditors));
  const std::string unwritable = "no/such/dir/out.txt";
  const Result output = Run({"report", plan, "-o", unwritable});
  EXPECT_EQ(output.status, planner::kExitFileProblem);
  EXPECT_EQ(output.err, "planner: " + unwritable + ": No such file or directory\n");

  // The plan file under another spelling of its path is still the plan file.
  const Result itself = Run({"chart", plan, "-o", Path("./DEMO.TDF")});
  EXPECT_EQ(itself.status, planner::kExitUsage);
  EXPECT_EQ(itself.err, "planner: " + Path("./DEMO.TDF") + ": is the plan file itself\n");

  stdout_state = platform::StreamWrite::kFailed;
  const Result full = Run({"profile", plan});
  EXPECT_EQ(full.status, planner::kExitFileProblem);
  EXPECT_EQ(full.err, "planner: standard output: the output could not be written\n");
  // A reader that closed the pipe ends the output quietly.
  stdout_state = platform::StreamWrite::kClosed;
  const Result closed = Run({"report", plan});
  EXPECT_EQ(closed.status, 0);
  EXPECT_EQ(closed.err, "");
}

TEST_F(CommandLineTest, OutputOptionWritesTheFileAndNothingToStandardOutput) {
  const std::string plan = SavePlan("DEMO", MakePlan(7, 150.75, kThreeCreditors));
  const Result r = Run({"chart", plan, "--output", "plan.svg"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out + r.err, "");
  const std::string svg = current_directory.Content("plan.svg").value_or("");
  EXPECT_EQ(svg, Run({"chart", plan}).out);
  EXPECT_TRUE(svg.starts_with("<?xml"));

  // "-" is standard output, as for every tool of the shell, and no file of that name.
  const Result dash = Run({"chart", plan, "-o", "-"});
  EXPECT_EQ(dash.status, 0);
  EXPECT_EQ(dash.out, svg);
  EXPECT_FALSE(current_directory.Exists("-"));
}

TEST_F(CommandLineTest, PrintUsesTheConfiguredPrinterAndWritesNoConfiguration) {
  const std::string plan = SavePlan("DEMO", MakePlan(7, 150.75, kThreeCreditors));
  ASSERT_EQ(Run({"report", plan, "--kind", "priority", "--print"}).status, 0);
  EXPECT_TRUE(lpt.received().starts_with(printer::FactoryPrinter().CompressedSequence +
                                         std::string(132, ' ') + "\r\n"));
  EXPECT_EQ(current_directory.files().size(), 1u);  // the plan alone: no configuration written

  printer::PrinterDefinition laser{"Laser", "Custom",
                                   "\x1b"
                                   "E",
                                   "\x1b(s16.67H"};
  config::WriteConfigFile(current_directory,
                          config::MakeConfigRecord(config::ColourScheme{}, laser));
  lpt.ClearReceived();
  ASSERT_EQ(Run({"report", plan, "--kind", "priority", "--print"}).status, 0);
  EXPECT_TRUE(
      lpt.received().starts_with(laser.CompressedSequence + std::string(132, ' ') + "\r\n"));
  EXPECT_TRUE(lpt.received().ends_with("\f" + laser.NormalSequence));
}

TEST_F(CommandLineTest, PrinterThatRefusesIsAnErrorAfterTheSilentAttempts) {
  const std::string plan = SavePlan("DEMO", MakePlan(7, 150.75, kThreeCreditors));
  lpt.SetOffline(true);
  const Result r = Run({"report", plan, "--print"});
  EXPECT_EQ(r.status, planner::kExitFileProblem);
  EXPECT_EQ(r.err, "planner: LPT1: the printer did not accept the report\n");
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(lpt.attempts(), 4);  // the first write only; the rest of the run is skipped
}

// Values no screen accepts, as a foreign plan file may hold them: every command answers.
TEST_F(CommandLineTest, AbsurdValuesNeverCrash) {
  const std::string plan = SavePlan(
      "ABSURD",
      MakePlan(5, 1e30,
               {{"Huge", 1e6, 1e300, 0}, {"Negative", -50, 1e-300, -5}, {"Zero", 0, 1e12, 1e13}}));
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"profile", plan},
        {"compare", plan},
        {"report", plan},
        {"report", plan, "--format", "csv"},
        {"report", plan, "--kind", "priority", "--format", "csv"},
        {"chart", plan, "--strategy", "quick"}}) {
    const Result r = Run(args);
    EXPECT_EQ(r.status, 0) << args[0];
    EXPECT_FALSE(r.out.empty()) << args[0];
    if (args[0] == "chart") {
      EXPECT_EQ(r.out.find("NaN"), std::string::npos);
      EXPECT_EQ(r.out.find("Inf"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace plannertest
