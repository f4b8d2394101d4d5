/*
 * Runs the planner's shell commands in-process through RunCommandLine and checks exit status,
 * standard output, standard error, printer bytes and files. A test usually saves a plan through
 * the fixture's current file store, then runs commands on it by name. The outputs are checked
 * against each other as well as against fixed text: reports against what the full-screen profile
 * prints, JSON and CSV against the text, payoff rows against the schedule. The store, the state of
 * standard output and whether it is a terminal are fixture members read at each run, so a test
 * sets them before the run they should affect.
 */
#include "planner/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "config/config_file.h"
#include "engine/format.h"
#include "planfiles/plan_file.h"
#include "planner/financial_profile.h"
#include "platform/posix_file_store.h"
#include "tests/planner/planner_fixture.h"
#include "tests/reports/report_fixture.h"

namespace plannertest {
namespace {

using reportstest::CreditorEntry;
using reportstest::MakePlan;

// The order is part of the tests: record numbers 1, 2 and 3 in --order mean Visa, Sears and Store
// & Co. The highest rate comes first as Sears, the smallest balance first as Store & Co, so the
// strategies give different orders. The balances sum to 5,950.
const std::vector<CreditorEntry> kThreeCreditors = {
    {"Visa", 18.5, 3200, 60}, {"Sears", 21, 1850, 75}, {"Store & Co", 0, 900, 30}};

// Thirty creditors: the payment and balance reports need more than one page.
std::vector<CreditorEntry> ThirtyCreditors() {
  // Static because the entries are built from c_str() pointers into these strings, and the
  // characters must still exist after the function returns.
  static std::array<std::string, engine::kMaxCreditors> names;
  std::vector<CreditorEntry> creditors;
  for (int i = 0; i < engine::kMaxCreditors; ++i) {
    names[i] = "Card " + std::to_string(i + 1);
    // Rates repeat every seven cards from 9.0 to 24.0, so there are ties, while balances and
    // payments keep rising. For i = 8 the rate is 9.0 + 1 * 2.5 = 11.5, the balance 1,600 and the
    // payment 28.
    creditors.push_back({names[i].c_str(), 9.0 + i % 7 * 2.5, 400.0 + 150 * i, 20.0 + i});
  }
  return creditors;
}

// A mortgage that outlasts the six years: the plan is undetermined; a card whose minimum
// never covers its interest makes the baseline undetermined too.
const std::vector<CreditorEntry> kUndetermined = {{"Mortgage", 4.5, 60000, 400},
                                                  {"Card", 24, 3000, 50}};

// What one run left behind; -1 is not an exit status that the tests expect.
struct Result {
  int status = -1;
  std::string out, err;
};

// Adds a command line to the full-screen fixture. Its printer `lpt` is separate from the inherited
// `printer`, so the same report can be captured from both programs and compared.
class CommandLineTest : public PlannerTest {
 protected:
  // The fixed date sets the years in the expected tables: a plan that starts in month 7 begins in
  // 2026-07. The directory is cleared first in case an earlier run did not reach TearDown.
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
    // The store adds the extension, so `base` comes without it. A second call with the same base
    // replaces the plan, which the loops over cases rely on.
    EXPECT_TRUE(planfiles::StorePlanFile(*files, base, plan));
    return base + ".TDF";
  }
  std::string SaveBytes(const std::string& name, const std::string& bytes) {
    // Returns the name so that a table of cases can write its file and name it in one expression.
    EXPECT_TRUE(files->WriteFileAtomic(name, bytes));
    return name;
  }
  // Commands from here on work in the test's real directory.
  void UseRealDirectory() { files = &real_directory; }

  // Captures everything one command does. The standard input given here has nothing to read, and
  // the devices refer to the local result, so they are valid only during the call.
  Result Run(const std::vector<std::string>& args) {
    Result result;
    planner::CommandLineDevices devices{vc,
                                        lpt,
                                        *files,
                                        [&](std::string_view bytes) {
                                          // The bytes are recorded before the state is reported,
                                          // so `out` holds what was offered even when a test makes
                                          // the output fail.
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
    // Runs the real screen from a script of keys and returns what reached the inherited printer.
    // Old bytes and rows are cleared first, so the result belongs to this plan alone.
    app.Plan = plan;
    printer.ClearReceived();
    profile_rows.clear();
    // Queued ahead of the keys, so the figures are read while the profile is showing and before a
    // report covers it.
    vc.Then([&] {
      for (int row = 4; row <= 18; ++row) {
        // Trailing blanks are cut to match the command's lines. For a blank row find_last_not_of
        // gives npos, and npos + 1 is 0, so the whole text is erased and only the line end stays.
        std::string text = vc.Text(20, row, 42);
        profile_rows += text.erase(text.find_last_not_of(' ') + 1) + "\n";
      }
    });
    // The first key opens the report, Alt-P prints it and Esc ends the profile so that the call
    // below returns.
    vc.Press({report_key, keys::kAltP, keys::kEsc});
    planner::ShowFinancialProfile(app);
    // Keys left over would mean that the screen took another path than the script expects, and the
    // printed bytes would prove nothing.
    EXPECT_TRUE(vc.ScriptDone());
    return printer.received();
  }

  testsupport::RecordingPrinter lpt;               // LPT1 of the command line
  testsupport::MemoryFileStore current_directory;  // plans, -o and Tulmo.Cfg
  // Unique for each process and test, so parallel runs do not meet. It must be declared before
  // real_directory, which is built from it.
  std::filesystem::path dir_ = std::filesystem::path(::testing::TempDir()) /
                               ("command_line." + std::to_string(::getpid()) + "." +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
  platform::PosixFileStore real_directory{dir_.string()};
  // The store that Run and the Save helpers use. It starts in memory; UseRealDirectory moves both
  // to disk, and plans saved before that are not found there.
  platform::FileStore* files = &current_directory;
  // What standard output answers to each write; a test sets it to play a failed write or a closed
  // pipe.
  platform::StreamWrite stdout_state = platform::StreamWrite::kOk;
  bool stdout_is_terminal = false;
  std::string profile_rows;
};

// The printer's stream as plain text: the factory printer's sequences removed, CR LF as LF.
std::string WithoutPrinterSequences(std::string bytes) {
  for (const std::string& sequence :
       {printer::FactoryPrinter().CompressedSequence, printer::FactoryPrinter().NormalSequence}) {
    // Searches from the start again after each removal until none is left. Both sequences must be
    // non-empty: an empty one would be found at 0 every time and the loop would not end.
    for (std::size_t at; (at = bytes.find(sequence)) != std::string::npos;)
      bytes.erase(at, sequence.size());
  }
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Drops a CR only when an LF follows. A lone CR stays in the text, so it would show as a
    // difference from the report.
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    text += bytes[i];
  }
  return text;
}

// Turns a plan's strategy into the word --strategy takes. Whatever is not quick or charge becomes
// "rate", so a new strategy needs its own branch here.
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
    // The subcommand's help must also print a usage line; only --version is held to its own text.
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
  // One plan seen from both programs: `key` opens on the screen the same report that `kind` asks
  // for on the command line.
  struct Case {
    const char* what;
    engine::Plan plan;
    platform::Key key;
    const char* kind;
  };
  // Starts in January with thirty creditors, so the printed reports run over several pages; the
  // next line makes the pledge a deferred one.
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
    // Each case overwrites the same PLAN.TDF, so the file has to be read back within the same
    // pass.
    const std::string path = SavePlan("PLAN", c.plan);
    const std::string strategy = StrategyOption(c.plan.Strategy);
    // The screen works on the plan as loaded, with the file's 40-bit reals.
    engine::Plan loaded;
    ASSERT_EQ(planfiles::FetchPlanFile(current_directory, "PLAN.TDF", loaded),
              planfiles::PlanFileLoad::kLoaded);
    // Set by hand on the loaded plan, as --strategy does for the command, so both sides run the
    // same order.
    loaded.Strategy = c.plan.Strategy;
    const std::string printed = PrintedFromProfile(loaded, c.key);
    // Stops here if nothing was printed; otherwise two empty outputs could count as a match.
    ASSERT_FALSE(printed.empty());

    const Result text = Run({"report", path, "--kind", c.kind, "--strategy", strategy});
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(text.err, "");
    // The same content for a reader without a printer: once the sequences are gone and CR LF is
    // LF, nothing may differ, page breaks included.
    EXPECT_EQ(text.out, WithoutPrinterSequences(printed));

    // The printer keeps what it received, so the previous case must be cleared before the exact
    // comparison.
    lpt.ClearReceived();
    const Result print = Run({"report", path, "--kind", c.kind, "--strategy", strategy, "--print"});
    EXPECT_EQ(print.status, 0);
    EXPECT_EQ(print.out + print.err, "");
    EXPECT_EQ(lpt.received(), printed);

    // profile_rows was filled by PrintedFromProfile above, so this must come after that call.
    EXPECT_EQ(Run({"profile", path, "--strategy", strategy}).out, profile_rows);
  }
  // Uses the rows left by the last pass of the loop, so the undetermined plan must stay the last
  // case.
  EXPECT_NE(profile_rows.find("Total interest paid.......... Undetermined"), std::string::npos)
      << profile_rows;
}

TEST_F(CommandLineTest, ProfileOfASmallPlan) {
  const Result r = Run({"profile", SavePlan("DEMO", MakePlan(7, 150.75, kThreeCreditors))});
  EXPECT_EQ(r.status, 0);
  // Each figure is rounded by itself. The savings are 3,249.93 although the rounded totals,
  // 10,116.80 less 6,866.88, differ by 3,249.92, so do not derive one printed figure from the
  // others.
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
  const Result r = Run({"compare", path, "--date", "2026-03-07"});
  EXPECT_EQ(r.status, 0);
  // The start month counts as month 1: 22 months from 2026-07 end in 2028-04, and 113 months end
  // in 2035-11. The star stands on the largest savings, and the row of minimum payments has no
  // savings to show.
  EXPECT_EQ(r.out,
            "Plan file     DEMO.TDF\n"
            "Start month   2026-07\n"
            "Plan          Plan 1, the pledge money from the start month\n"
            "Pledge money  150.75 a month\n"
            "\n"
            "Strategy  Debt-free  Months  Total interest  Total paid   Savings\n"
            "minimum     2035-11     113        4,166.80   10,116.80\n"
            "rate        2028-04      22          916.88    6,866.88  3,249.93  *\n"
            "charge      2028-04      22          954.01    6,904.01  3,212.79\n"
            "quick       2028-04      22          997.11    6,947.11  3,169.69\n"
            "snowball    2028-05      23        1,118.95    7,068.95  3,047.86\n"
            "\n"
            "minimum   Minimum payments only\n"
            "rate      Highest Annual Percentage Rate (avalanche)\n"
            "charge    Highest Monthly Finance Charge\n"
            "quick     Quick Elimination\n"
            "snowball  Smallest Balance First\n"
            "\n"
            "* best strategy: the largest savings\n");
  // Each row is what the profile of that strategy shows.
  const std::string quick = Run({"profile", path, "--strategy", "quick"}).out;
  EXPECT_NE(quick.find("Total interest paid..........       997.11"), std::string::npos);

  // The user's own order joins the table under its own name.
  const Result own = Run({"compare", path, "--order", "store & co,2,Visa", "--date", "2026-03-07"});
  // The list mixes a name in other case, a record number and a plain name. It comes to Store & Co,
  // Sears, Visa, the same order as snowball, so the row must repeat snowball's 23 months and
  // 1,118.95.
  EXPECT_NE(own.out.find("\norder       2028-05      23        1,118.95"), std::string::npos)
      << own.out;
  EXPECT_NE(own.out.find("\norder     Your Own Order: Store & Co, Sears, Visa\n"),
            std::string::npos)
      << own.out;

  // When a debt outlasts the plan there is no best strategy, so no star may appear anywhere, and
  // words take the place of the missing date.
  const Result none = Run({"compare", SavePlan("LONG", MakePlan(1, 0, kUndetermined))});
  EXPECT_EQ(none.out.find('*'), std::string::npos);
  EXPECT_NE(none.out.find("Undetermined"), std::string::npos);
  EXPECT_NE(none.out.find("not paid off"), std::string::npos);
  EXPECT_NE(none.out.find("Still owed"), std::string::npos);
  EXPECT_NE(none.out.find("No strategy clears every debt"), std::string::npos);
}

// Every strategy ties on a plan of one creditor: the first in the table is the best.
TEST_F(CommandLineTest, CompareMarksTheFirstOfEqualStrategies) {
  // With one creditor there is nothing to reorder, so the rows tie, the user's own order included.
  // The mark must not move to a later row of equal savings.
  const std::string path = SavePlan("ONE", MakePlan(1, 100, {{"Visa", 18.5, 3200, 60}}));
  const Result text = Run({"compare", path, "--order", "1"});
  std::vector<std::string> marked;
  std::istringstream lines(text.out);
  for (std::string line; std::getline(lines, line);)
    if (line.ends_with("  *")) marked.push_back(line.substr(0, line.find(' ')));
  // Only lines that end in the star are collected, so the footnote, which begins with one, does
  // not count. The text before the first blank is the strategy's name.
  EXPECT_EQ(marked, std::vector<std::string>{"rate"}) << text.out;
  const auto json = nlohmann::json::parse(Run({"compare", path, "--format", "json"}).out);
  EXPECT_EQ(json["best"], "rate");
}

TEST_F(CommandLineTest, DateFixesDatePreparedAndTheYearLabels) {
  const std::string path = SavePlan("JAN", MakePlan(1, 50, kThreeCreditors));
  const std::vector<std::string> args = {"report", path, "--date", "2026-12-05"};
  const Result first = Run(args);
  // Moves the clock by years between two runs with the same --date; the output must not change by
  // a byte.
  vc.SetDate(2031, 6, 30);
  EXPECT_EQ(Run(args).out, first.out);
  // A plan made in December to start in January is labelled with next year.
  EXPECT_NE(first.out.find("Date Prepared:  12/ 5/2026"), std::string::npos);
  EXPECT_NE(first.out.find("=====  2027  ====="), std::string::npos);
  EXPECT_EQ(first.out.find("=====  2026  ====="), std::string::npos);
  const Result csv = Run({"report", path, "--format", "csv", "--date", "2026-12-05"});
  // Skips the header row and takes the first eight characters of the first data row, which is its
  // month and the comma after it.
  EXPECT_EQ(csv.out.substr(csv.out.find("\r\n") + 2, 8), "2027-01,");

  // Without --date, today: the clock's date, this year's label in March.
  const Result today = Run({"report", path});
  // The clock still stands at 30 June 2031 from above. The January start keeps that same year,
  // whereas a plan prepared in December moves to the next one.
  EXPECT_NE(today.out.find("Date Prepared:   6/30/2031"), std::string::npos);
  EXPECT_NE(today.out.find("=====  2031  ====="), std::string::npos);
}

// A name a spreadsheet would take for a formula (=, +, -, @) starts with an apostrophe.
TEST_F(CommandLineTest, CsvQuotesNamesAndConvertsThemToUtf8) {
  // The rates fall from 20 to 0 in the order written, so the default strategy keeps that order and
  // the priorities below run from 1 to 9. "a=b" shows that only the first character of a name
  // matters.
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
  // The apostrophe goes in before the quoting: "+1,2" becomes '+1,2 and is then quoted for its
  // comma. The tab in the name comes out as a blank, and that field is quoted too.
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
  // 78 characters are the 41 of the header and the 37 of the first row, line ends included. The
  // balance is 500.00 plus a month at 20 percent, 8.33, less the payment of 100.00, which is
  // 408.33.
  EXPECT_EQ(schedule.out.substr(0, 78),
            "Month,Creditor,Priority,Payment,Balance\r\n"
            "2026-01,\"Bank, Inc\",1,100.00,408.33\r\n");
  // A second check of the guarded name, this time in the schedule: 100.00 plus 0.17 interest less
  // 50.00 leaves 50.17.
  EXPECT_NE(schedule.out.find("\r\n2026-01,'-2,6,50.00,50.17\r\n"), std::string::npos);
  // Payments and balances alone come in the printed reports' shape, a column per month.
  for (const char* kind : {"payments", "balances"}) {
    const Result grid = Run({"report", path, "--kind", kind, "--format", "csv"});
    EXPECT_TRUE(grid.out.starts_with(
        "Priority,Creditor,APR,Starting Balance,Monthly Payment,2026-01,2026-02,"))
        << grid.out;
    // The first month's column tells the kinds apart: the payment of 50.00 in one, the balance of
    // 50.17 in the other. `kind` is compared as a std::string because two char pointers would be
    // compared by address.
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
  // The name holds an escape, a bell and byte 0x9b, which many terminals take as the start of a
  // control sequence.
  const std::string plan =
      SavePlan("EVIL", MakePlan(7, 150.75, {{"Caf\x82\x1b]0;\x07\x9bJ", 18.5, 3200, 60}}));
  const std::string printed = Run({"report", plan}).out;
  // Through a pipe the escape and the bell are already blanks, but 0x82 and 0x9b pass unchanged as
  // printer characters.
  ASSERT_NE(printed.find("Caf\x82 ]0; \x9bJ"), std::string::npos);

  stdout_is_terminal = true;
  const Result shown = Run({"report", plan});
  EXPECT_EQ(shown.status, 0);
  // On a terminal the two high bytes become the characters the screen shows for them, é and ¢, in
  // UTF-8.
  EXPECT_NE(shown.out.find("Caf\u00e9 ]0; \u00a2J"), std::string::npos);
  EXPECT_TRUE(std::ranges::all_of(shown.out, [](char c) {
    // The cast is needed where char is signed: the bytes of é would otherwise be negative and
    // count as control characters.
    return static_cast<unsigned char>(c) >= 32 || c == '\n' || c == '\f';
  }));
  // Equal counts of line ends and form feeds show that the conversion neither added nor lost a
  // line or a page.
  EXPECT_EQ(std::ranges::count(shown.out, '\n'), std::ranges::count(printed, '\n'));
  EXPECT_EQ(std::ranges::count(shown.out, '\f'), std::ranges::count(printed, '\f'));

  // --output keeps the printed bytes whatever standard output is.
  ASSERT_EQ(Run({"report", plan, "--output", "out.txt"}).status, 0);
  // stdout_is_terminal is still true here, so this shows that the conversion depends on where the
  // bytes go.
  EXPECT_EQ(current_directory.Content("out.txt"), printed);
}

// A plan named as the program saved it is found whatever its case, with or without .TDF, in
// the current directory or another; the messages then name the file found.
TEST_F(CommandLineTest, PlanArgumentsAreFoundAsTheProgramNamesThem) {
  const engine::Plan plan = MakePlan(7, 150.75, kThreeCreditors);
  SavePlan("HOME", plan);
  // The output for the exact name is the measure for every other spelling below, so it is first
  // checked not to be empty.
  const std::string profile = Run({"profile", "HOME.TDF"}).out;
  ASSERT_NE(profile, "");
  for (const char* typed : {"home", "home.tdf", "HOME", "Home.Tdf"}) {
    const Result r = Run({"profile", typed});
    EXPECT_EQ(r.status, 0) << typed << r.err;
    EXPECT_EQ(r.out, profile) << typed;
  }
  // Writing over the plan found is refused as writing over the plan named exactly is.
  const Result over = Run({"chart", "home", "-o", "HOME.TDF"});
  // "home" is first resolved to HOME.TDF and the output name is then compared with that, so a
  // different spelling does not let the chart overwrite the plan.
  EXPECT_EQ(over.status, planner::kExitUsage);
  EXPECT_EQ(over.err, "planner: HOME.TDF: is the plan file itself\n");
  // Typed as "short", reported as SHORT.tdf: the message names the file that was found, with its
  // own case.
  SaveBytes("SHORT.tdf", "short");
  EXPECT_EQ(Run({"profile", "short"}).err,
            "planner: SHORT.tdf: not a plan file (5 bytes, a plan has 1121)\n");

  // From here on two files differ only by case. "Home" is exactly neither, so the command refuses
  // to choose and names both.
  SaveBytes("home.tdf", "another");
  const Result two = Run({"report", "Home"});
  EXPECT_EQ(two.status, planner::kExitFileProblem);
  EXPECT_EQ(two.err, "planner: Home: more than one plan file matches: HOME.TDF and home.tdf\n");
  EXPECT_EQ(two.out, "");
  EXPECT_EQ(Run({"profile", "HOME.TDF"}).out, profile);  // the exact name is no question

  // In another directory, named by its path.
  UseRealDirectory();
  // Saved again because the store has changed: the plan in memory is not in the real directory.
  SavePlan("HOME", plan);
  const Result elsewhere = Run({"profile", Path("home")});
  EXPECT_EQ(elsewhere.status, 0) << elsewhere.err;
  EXPECT_EQ(elsewhere.out, profile);
  // When nothing matches, the message can only repeat the name as typed.
  EXPECT_EQ(Run({"report", Path("nothing")}).err,
            "planner: " + Path("nothing") + ": no such file\n");
}

// A plan file alone starts the full-screen program; anything else stays a command.
TEST_F(CommandLineTest, APlanFileAloneStartsTheFullScreenProgram) {
  UseRealDirectory();
  SavePlan("HOME", MakePlan(7, 150.75, kThreeCreditors));
  SaveBytes("NOTES", "not a plan");
  std::filesystem::create_directory(Path("PLANS"));
  // The extension matters when the file does not exist: MISSING.TDF counts as a plan and gets a
  // message, while "missing" is left to be read as a command. An existing file or directory is
  // enough without an extension.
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
    // FindFullScreenPlan takes one argument, so the empty command line and the rows that stay
    // commands are done at this point.
    if (c.args.size() != 1 || !c.full_screen) continue;
    std::string error;
    const std::optional<planner::PlanLocation> plan =
        planner::FindFullScreenPlan(*files, c.args[0], error);
    EXPECT_EQ(error, c.problem) << what;
    // A plan comes back exactly when there is no problem text; the two must not both be present or
    // both be absent.
    ASSERT_EQ(plan.has_value(), c.problem.empty()) << what;
    if (plan) {
      // A name typed without a directory is reported in ".", and the name has the case of the file
      // on disk, so "home" gives HOME.TDF.
      EXPECT_EQ(plan->directory, c.directory) << what;
      EXPECT_EQ(plan->name, c.name) << what;
    }
  }
}

TEST_F(CommandLineTest, UsageProblemsAreExitStatusTwoWithOneLine) {
  const std::string plan = SavePlan("DEMO", MakePlan(7, 150.75, kThreeCreditors));
  // The ending of each message about a wrong --order: it lists the record numbers and names the
  // user can choose from.
  const std::string creditors = "; the plan's creditors: 1 Visa, 2 Sears, 3 Store & Co";
  // One row for each refusal, with the full message. Where a command line has two problems, the
  // row fixes which one is told: "visa,SEARS  ,visa" both repeats Visa and leaves out Store & Co,
  // and the repetition is reported. In a list of pledges only the bad value is named, so "100,-5"
  // gives -5.
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"bogus"},
       "bogus: no such command (profile, compare, payoff, whatif, report, chart, import, export)"},
      {{"--bogus"}, "--bogus: no such option"},
      {{"report"}, "PLAN.TDF is required"},
      {{"profile", plan, "extra"}, "extra: not expected by profile"},
      {{"compare", plan, "--strategy", "quick"}, "--strategy quick: not expected by compare"},
      {{"report", plan, "--kind", "weekly"},
       "--kind: weekly not in {all,payments,balances,priority}"},
      {{"chart", plan, "--strategy", "ball"},
       "--strategy: ball not in {rate,charge,quick,snowball,order,avalanche}"},
      {{"report", plan, "--format", "pdf"}, "--format: pdf not in {text,csv,json}"},
      {{"compare", plan, "--format", "csv"}, "--format: csv not in {text,json}"},
      {{"report", plan, "--date", "2026-02-29"},
       "--date: not a date of the form YYYY-MM-DD from 1000 to 9899"},
      {{"report", plan, "--date", "7/3/2026"},
       "--date: not a date of the form YYYY-MM-DD from 1000 to 9899"},
      // Years of fewer or more than four digits would give months like "   1-02".
      {{"report", plan, "--format", "csv", "--date", "0001-01-01"},
       "--date: not a date of the form YYYY-MM-DD from 1000 to 9899"},
      {{"payoff", plan, "--date", "9999-12-01"},
       "--date: not a date of the form YYYY-MM-DD from 1000 to 9899"},
      {{"payoff", plan, "--strategy", "order"},
       "--strategy order: needs --order with the creditors in your order"},
      {{"payoff", plan, "--strategy", "quick", "--order", "1,2,3"},
       "--order: only with --strategy order"},
      {{"payoff", plan, "--order", "Visa,Sears"},
       "--order: Store & Co is not named; every creditor must be, once" + creditors},
      {{"compare", plan, "--order", "visa,SEARS  ,visa"},
       "--order: Visa is named twice" + creditors},
      {{"whatif", plan, "--strategy", "order", "--order", "1,2,4"},
       "--order: \"4\" is not a creditor of the plan" + creditors},
      {{"report", plan, "--order", "1,,2,3"},
       "--order: \"\" is not a creditor of the plan" + creditors},
      {{"whatif", plan, "--pledge", "100,-5"}, "--pledge: -5: not an amount from 0 to 99999.99"},
      {{"whatif", plan, "--pledge", "lots"}, "--pledge: lots: not an amount from 0 to 99999.99"},
      {{"whatif", plan, "--pledge", "123456.78"},
       "--pledge: 123456.78: not an amount from 0 to 99999.99"},
      {{"whatif", plan, "--pledge", "100000"},
       "--pledge: 100000: not an amount from 0 to 99999.99"},
      {{"whatif", plan, "--pledge", "1.005"}, "--pledge: 1.005: not an amount from 0 to 99999.99"},
      {{"report", plan, "--print", "-o", "x"}, "--output excludes --print"},
      {{"chart", plan, "-o", "DEMO.TDF"}, "DEMO.TDF: is the plan file itself"},
      {{"report", plan, "--print", "--format", "csv"},
       "--print: only the text reports can be printed"},
  };
  for (const auto& c : cases) {
    const Result r = Run(c.args);
    EXPECT_EQ(r.status, planner::kExitUsage) << c.message;
    // The comparison is exact, so a second line or a usage text after the message would fail.
    EXPECT_EQ(r.err, "planner: " + c.message + "\n");
    EXPECT_EQ(r.out, "");
  }
  // Some rows ask for --print: the options must be checked before the printer is touched. The next
  // check does the same for the row that names the plan as its output.
  EXPECT_EQ(lpt.attempts(), 0);
  EXPECT_EQ(current_directory.Content(plan)->size(), planfiles::kPlanRecordSize);
}

TEST_F(CommandLineTest, FileProblemsAreExitStatusOneNamingTheFile) {
  // The right size with the wrong contents, so the size check passes and the markers have to give
  // the file away.
  std::string foreign(planfiles::kPlanRecordSize, 'x');
  UseRealDirectory();
  std::filesystem::create_directory(Path("DIR.TDF"));
  // Building this table writes the files, since SaveBytes and SavePlan are called in it. The
  // switch to the real directory must therefore come first.
  const struct {
    std::string path;
    std::string problem;
  } cases[] = {
      {"MISSING.TDF", "no such file"},
      {"DIR.TDF", "is a directory"},
      {SaveBytes("SHORT.TDF", "short"), "not a plan file (5 bytes, a plan has 1121)"},
      {SaveBytes("FOREIGN.TDF", foreign), "not a plan file (its markers are wrong)"},
      {SavePlan("EMPTY", engine::Plan{}), "the plan has no creditors"},
  };
  for (const auto& c : cases) {
    // All the commands that read a plan must refuse it with the same words, so a new one belongs
    // in this list.
    for (const char* command : {"profile", "compare", "payoff", "whatif", "report", "chart"}) {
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
  // The reason is the system's own text for a directory that does not exist.
  EXPECT_EQ(output.err, "planner: " + unwritable + ": No such file or directory\n");

  // The plan file under another spelling of its path is still the plan file.
  const Result itself = Run({"chart", plan, "-o", Path("./DEMO.TDF")});
  // The two paths differ as strings, so the refusal has to come from comparing the files they lead
  // to.
  EXPECT_EQ(itself.status, planner::kExitUsage);
  EXPECT_EQ(itself.err, "planner: " + Path("./DEMO.TDF") + ": is the plan file itself\n");

  // Bytes that standard output does not take are an error with status 1, unlike the closed pipe
  // below.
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
  // A file that was not written reads as "", so the checks below report it and nothing is read
  // from an empty optional.
  const std::string svg = current_directory.Content("plan.svg").value_or("");
  EXPECT_EQ(svg, Run({"chart", plan}).out);
  // Needed beside the comparison, which two empty outputs would also pass.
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
  // The stream opens with the sequence for compressed type and a blank line of 132 columns, the
  // full width of the report.
  EXPECT_TRUE(lpt.received().starts_with(printer::FactoryPrinter().CompressedSequence +
                                         std::string(132, ' ') + "\r\n"));
  EXPECT_EQ(current_directory.files().size(), 1u);  // the plan alone: no configuration written

  // The literal is split after \x1b because E is a hexadecimal digit and would otherwise be read
  // as part of the escape. The other sequence goes on with a bracket and needs no split.
  printer::PrinterDefinition laser{"Laser", "Custom",
                                   "\x1b"
                                   "E",
                                   "\x1b(s16.67H"};
  // The configuration is written between two runs, so the second one must read it anew and use
  // this printer in place of the factory one.
  config::WriteConfigFile(current_directory,
                          config::MakeConfigRecord(config::ColourScheme{}, laser));
  lpt.ClearReceived();
  ASSERT_EQ(Run({"report", plan, "--kind", "priority", "--print"}).status, 0);
  EXPECT_TRUE(
      lpt.received().starts_with(laser.CompressedSequence + std::string(132, ' ') + "\r\n"));
  // The last page is ended with a form feed before the printer is set back to normal type.
  EXPECT_TRUE(lpt.received().ends_with("\f" + laser.NormalSequence));
}

TEST_F(CommandLineTest, PrinterThatRefusesIsAnErrorAfterTheSilentAttempts) {
  const std::string plan = SavePlan("DEMO", MakePlan(7, 150.75, kThreeCreditors));
  // The report must not turn up on standard output instead when the printer refuses it.
  lpt.SetOffline(true);
  const Result r = Run({"report", plan, "--print"});
  EXPECT_EQ(r.status, planner::kExitFileProblem);
  EXPECT_EQ(r.err, "planner: LPT1: the printer did not accept the report\n");
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(lpt.attempts(), 4);  // the first write only; the rest of the run is skipped
}

// Values no screen accepts, as a foreign plan file may hold them: every command answers.
TEST_F(CommandLineTest, AbsurdValuesNeverCrash) {
  // Negative rates and payments, a payment above the balance, and amounts far beyond 99999.99 all
  // have to pass through every calculation. The test asks for an answer with status 0, not for
  // particular figures.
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
        {"report", plan, "--format", "json"},
        {"compare", plan, "--order", "3,1,2", "--format", "json"},
        {"payoff", plan, "--strategy", "snowball"},
        {"payoff", plan, "--format", "csv"},
        {"whatif", plan},
        {"whatif", plan, "--format", "json"},
        {"chart", plan, "--strategy", "quick"}}) {
    const Result r = Run(args);
    EXPECT_EQ(r.status, 0) << args[0];
    EXPECT_FALSE(r.out.empty()) << args[0];
    // JSON has no notation for infinity or NaN, so a number that overflowed and was written as it
    // stands would make the document invalid. The rows keep the format as their last argument for
    // this test.
    if (args.back() == "json") {
      EXPECT_TRUE(nlohmann::json::accept(r.out)) << args[0];
    }
    if (args[0] == "chart") {
      EXPECT_EQ(r.out.find("NaN"), std::string::npos);
      EXPECT_EQ(r.out.find("Inf"), std::string::npos);
    }
  }
}

using Json = nlohmann::json;

namespace more {

// Splits at LF only, so lines of a CSV keep their CR at the end. A final line end does not add an
// empty line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The columns a line of UTF-8 takes.
std::size_t Width(const std::string& line) {
  // Counts the bytes that do not have the form 10xxxxxx, which only continue a character: é is C3
  // A9 and counts once.
  return static_cast<std::size_t>(std::ranges::count_if(
      line, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The cell of the text table's row whose first cell is `first`, `index` cells on (cells are
// set apart by two blanks or more).
std::vector<std::string> Cells(const std::string& line) {
  // Splits the whole line. A single blank stays inside its cell, so "Store & Co  0.00" gives
  // "Store & Co" and "0.00". A line of blanks gives no cells.
  std::vector<std::string> cells;
  for (std::size_t at = line.find_first_not_of(' '); at != std::string::npos;) {
    std::size_t end = line.find("  ", at);
    cells.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
    // After the last cell, trailing blanks lead to npos here, which ends the loop without an empty
    // cell.
    at = end == std::string::npos ? end : line.find_first_not_of(' ', end);
  }
  return cells;
}

// Formats a JSON number as the text outputs do and cuts the padding on the left. The value must be
// a number: get<double>() throws on null.
std::string Money(const Json& value) {
  const std::string text = engine::FormatAmount(value.get<double>());
  return text.substr(text.find_first_not_of(' '));
}

}  // namespace more

TEST_F(CommandLineTest, StrategyNamesInAnyCaseAvalancheAndTheTwoOrdersOfTheCommandLine) {
  const std::string plan = SavePlan("DEMO", MakePlan(7, 150.75, kThreeCreditors));
  const std::string rate = Run({"payoff", plan, "--strategy", "rate"}).out;
  EXPECT_EQ(Run({"payoff", plan, "--strategy", "AVALANCHE"}).out, rate);
  EXPECT_EQ(Run({"payoff", plan, "--strategy", "Quick"}).out,
            Run({"payoff", plan, "--strategy", "quick"}).out);
  // Shows that the strategies really differ for this plan; without it the equalities above would
  // hold even if the option were ignored.
  EXPECT_NE(Run({"payoff", plan, "--strategy", "quick"}).out, rate);

  // Reads the payoff order from the JSON, so the checks do not depend on the text's layout.
  const auto names = [&](const std::vector<std::string>& args) {
    std::vector<std::string> order;
    const Json payoff = nlohmann::json::parse(Run(args).out);
    for (const auto& row : payoff["creditors"]) order.push_back(row["creditor"]);
    return order;
  };
  // Smallest balance first: 900, 1,850, 3,200.
  EXPECT_EQ(names({"payoff", plan, "--strategy", "SnowBall", "--format", "json"}),
            (std::vector<std::string>{"Store & Co", "Sears", "Visa"}));
  // Names without regard to case and blanks, or record numbers; --order alone is enough.
  EXPECT_EQ(names({"payoff", plan, "--order", " store & CO ,1,Sears", "--format", "json"}),
            (std::vector<std::string>{"Store & Co", "Visa", "Sears"}));
  EXPECT_EQ(names({"payoff", plan, "--strategy", "order", "--order", "2,3,1", "--format", "json"}),
            (std::vector<std::string>{"Sears", "Store & Co", "Visa"}));
  const Result text = Run({"payoff", plan, "--order", "2,3,1"});
  EXPECT_NE(text.out.find("Strategy      Your Own Order: Sears, Store & Co, Visa\n"),
            std::string::npos)
      << text.out;
  // The new strategies run for the reports and the chart too; no plan file changes.
  const std::string before = *current_directory.Content(plan);
  EXPECT_NE(Run({"report", plan, "--strategy", "snowball", "--kind", "priority", "--format", "csv"})
                .out.find("\r\n1,Store & Co,0.00,900.00"),
            std::string::npos);
  EXPECT_EQ(Run({"chart", plan, "--order", "3,2,1"}).status, 0);
  EXPECT_EQ(*current_directory.Content(plan), before);
}

// Each payoff row agrees with the schedule (the payoff month is the last with a payment) and
// the rows sum to the profile's figures.
TEST_F(CommandLineTest, PayoffRowsAgreeWithTheScheduleAndTheProfile) {
  engine::Plan deferred = MakePlan(1, 25, ThirtyCreditors());
  deferred.PlanKind = engine::PlanKind::kDeferred;
  // Each plan comes with the options that choose its order. The last one is not paid off within
  // the plan and takes the other branch at the end of the loop.
  const std::vector<std::pair<engine::Plan, std::vector<std::string>>> cases = {
      {MakePlan(7, 150.75, kThreeCreditors), {"--strategy", "charge"}},
      {MakePlan(7, 150.75, kThreeCreditors), {"--order", "3,1,2"}},
      {deferred, {"--strategy", "snowball"}},
      {deferred, {"--strategy", "quick"}},
      {MakePlan(3, 10, kUndetermined), {"--strategy", "rate"}},
  };
  for (const auto& [plan_value, strategy] : cases) {
    SCOPED_TRACE(strategy.back());
    const std::string plan = SavePlan("PLAN", plan_value);
    // Runs a command with the case's strategy and a fixed date, so payoff, report and profile
    // describe the same calculation.
    const auto run = [&](std::vector<std::string> args) {
      args.insert(args.end(), strategy.begin(), strategy.end());
      args.insert(args.end(), {"--format", "json", "--date", "2026-03-07"});
      const Result r = Run(args);
      EXPECT_EQ(r.status, 0) << r.err;
      return nlohmann::json::parse(r.out);
    };
    const Json payoff = run({"payoff", plan});
    const Json schedule = run({"report", plan})["schedule"];
    const Json profile = run({"profile", plan});
    double interest = 0, paid = 0, owed = 0;
    std::string debt_free;
    // Rebuilds each payoff row from the schedule's months. Rows are matched by name, so the
    // creditors of a plan used here need different names.
    for (const Json& row : payoff["creditors"]) {
      std::string last_paid;
      double paid_in_schedule = 0, last_balance = 0;
      for (const Json& month : schedule) {
        if (month["creditor"] != row["creditor"]) continue;
        // Overwritten at each month with a payment, so it ends as the last one. This relies on the
        // schedule running forward in time.
        if (month["payment"].get<double>() > 0) last_paid = month["month"];
        paid_in_schedule += month["payment"].get<double>();
        last_balance = month["balance"].get<double>();
      }
      const bool paid_off = !row["paid_off"].is_null();
      // A debt counts as paid off exactly when its last balance in the schedule is zero.
      EXPECT_EQ(paid_off, last_balance == 0) << row;
      if (paid_off) {
        EXPECT_EQ(row["paid_off"], last_paid) << row;
      }
      // Each payment in the schedule may be off by half a cent through rounding, so the tolerance
      // grows with the number of rows.
      EXPECT_NEAR(row["paid"].get<double>(), paid_in_schedule, 0.005 * schedule.size());
      EXPECT_NEAR(row["still_owed"].get<double>(), last_balance, 0.005);
      interest += row["interest"].get<double>();
      paid += row["paid"].get<double>();
      owed += row["still_owed"].get<double>();
      // Months are written as YYYY-MM with four digits for the year, so the larger string is the
      // later month, and the empty start value is below them all.
      if (paid_off) debt_free = std::max(debt_free, row["paid_off"].get<std::string>());
    }
    EXPECT_NEAR(payoff["still_owed"].get<double>(), owed, 0.01);
    // Totals can be compared only if every debt is cleared. Otherwise there is no debt-free month
    // and some money must still be owed.
    if (profile["using"]["determined"]) {
      EXPECT_NEAR(interest, profile["using"]["interest"].get<double>(), 0.01 * schedule.size());
      EXPECT_NEAR(paid, profile["using"]["paid"].get<double>(), 0.01 * schedule.size());
      EXPECT_EQ(payoff["debt_free"], debt_free);
    } else {
      EXPECT_TRUE(payoff["debt_free"].is_null());
      EXPECT_GT(owed, 0);
    }
  }
}

TEST_F(CommandLineTest, WhatIfAtThePlansOwnPledgeIsTheProfile) {
  const std::string plan = SavePlan("DEMO", MakePlan(7, 150.75, kThreeCreditors));
  for (const char* strategy : {"rate", "snowball"}) {
    const auto profile = nlohmann::json::parse(
        Run({"profile", plan, "--strategy", strategy, "--format", "json"}).out);
    // The plan's own 150.75 is in the middle, with less before it and more after it, so index 1 is
    // the row to compare with the profile.
    const auto whatif = nlohmann::json::parse(Run({"whatif", plan, "--strategy", strategy,
                                                   "--pledge", "0,150.75,1000", "--format", "json"})
                                                  .out);
    ASSERT_EQ(whatif["pledges"].size(), 3u);
    const Json& own = whatif["pledges"][1];
    EXPECT_TRUE(own["plans_own"]);
    EXPECT_EQ(own["months"], profile["using"]["months"]);
    // Compared without a tolerance: both commands must arrive at the same number for the same
    // pledge.
    EXPECT_EQ(own["interest"], profile["using"]["interest"]);
    EXPECT_EQ(own["paid"], profile["using"]["paid"]);
    EXPECT_EQ(own["savings"], profile["savings"]);
    // More money: fewer months and more savings.
    EXPECT_GT(whatif["pledges"][0]["months"], own["months"]);
    EXPECT_LT(whatif["pledges"][2]["months"], own["months"]);
    EXPECT_GT(whatif["pledges"][2]["savings"], own["savings"]);
  }

  // Without --pledge: from no pledge up, the plan's own pledge marked, until two more steps
  // shorten the plan by one month at most.
  const std::vector<std::string> lines = more::Lines(Run({"whatif", plan}).out);
  std::vector<std::vector<std::string>> rows;
  for (const std::string& line : lines) {
    const std::vector<std::string> cells = more::Cells(line);
    // Keeps only the rows of the table: their first cell is an amount made of digits, points and
    // commas, which headings and notes are not.
    if (!cells.empty() && cells[0].find_first_not_of("0123456789.,") == std::string::npos)
      rows.push_back(cells);
  }
  // The checks below reach back to the third row from the end, so a short table has to stop the
  // test here.
  ASSERT_GE(rows.size(), 5u);
  EXPECT_EQ(rows.front()[0], "0.00");
  // One star only: the plan's own pledge may not appear a second time as one of the regular steps.
  EXPECT_EQ(std::ranges::count_if(rows, [](const auto& row) { return row.back() == "*"; }), 1);
  EXPECT_EQ(std::ranges::find_if(rows, [](const auto& row) { return row.back() == "*"; })->at(0),
            "150.75");
  const auto months = [&](std::size_t i) { return std::stoi(rows[i][1]); };
  const std::size_t n = rows.size();
  // The last three rows are two steps, each worth one month at most, so together they shorten the
  // plan by two at most. The check after it shows that the first step was worth more than that.
  EXPECT_LE(months(n - 3) - months(n - 1), 2);
  EXPECT_GT(months(0) - months(1), 1);
  EXPECT_NE(lines.back().find("the plan's own pledge money"), std::string::npos);
}

// The JSON documents carry the figures the text shows.
TEST_F(CommandLineTest, JsonOutputsHoldTheFiguresOfTheText) {
  const std::string plan = SavePlan("DEMO", MakePlan(7, 150.75, kThreeCreditors));
  // Runs the same command twice and returns the text by lines next to the parsed JSON. The text
  // run must come first, since the format is then appended to the same arguments.
  const auto both = [&](std::vector<std::string> args) {
    const std::string text = Run(args).out;
    args.insert(args.end(), {"--format", "json"});
    const Result json = Run(args);
    EXPECT_EQ(json.status, 0) << json.err;
    return std::pair{more::Lines(text), nlohmann::json::parse(json.out)};
  };
  const std::vector<std::string> date = {"--date", "2026-03-07"};

  const auto [profile_text, profile] = both({"profile", plan});
  EXPECT_EQ(profile["plan"]["file"], "DEMO.TDF");
  EXPECT_EQ(profile["plan"]["pledge"], 150.75);
  EXPECT_EQ(profile["strategy"]["name"], "rate");
  EXPECT_EQ(profile_text[9],
            "Total outstanding debts......     " + more::Money(profile["using"]["total_debts"]));
  EXPECT_EQ(profile_text[10],
            "Total interest paid..........       " + more::Money(profile["using"]["interest"]));
  EXPECT_EQ(profile_text[14],
            "Total savings realized.......     " + more::Money(profile["savings"]));
  EXPECT_EQ(profile["without"]["months"], 113);

  const auto [compare_text, compare] =
      both({"compare", plan, "--order", "3,2,1", date[0], date[1]});
  ASSERT_EQ(compare["strategies"].size(), 5u);
  for (const Json& strategy : compare["strategies"]) {
    // The notes below the table start with the same names; the search stops at the table's row
    // because that comes first.
    const auto row = std::ranges::find_if(compare_text, [&](const std::string& line) {
      return line.starts_with(strategy["name"].get<std::string>() + " ");
    });
    ASSERT_NE(row, compare_text.end()) << strategy;
    const std::vector<std::string> cells = more::Cells(*row);
    EXPECT_EQ(cells[1], strategy["debt_free"]);
    EXPECT_EQ(cells[2], std::to_string(strategy["months"].get<int>()));
    EXPECT_EQ(cells[3], more::Money(strategy["interest"]));
    EXPECT_EQ(cells[4], more::Money(strategy["paid"]));
    EXPECT_EQ(cells[5], more::Money(strategy["savings"]));
    // Only the marked row has a seventh cell, so the number of cells tells as much as the star
    // itself.
    EXPECT_EQ(cells.size() == 7 && cells[6] == "*", strategy["best"].get<bool>());
  }
  EXPECT_EQ(compare["minimum_payments"]["debt_free"], "2035-11");
  // The user's own order is the last strategy, and 3,2,1 reads as Store & Co, Sears, Visa.
  EXPECT_EQ(compare["strategies"][4]["order"], (Json::array({"Store & Co", "Sears", "Visa"})));

  const auto [payoff_text, payoff] = both({"payoff", plan, date[0], date[1]});
  for (std::size_t i = 0; i < payoff["creditors"].size(); ++i) {
    const Json& c = payoff["creditors"][i];
    // The rows of the text are numbered from 1 and the JSON array from 0, hence i + 1.
    const auto row = std::ranges::find_if(payoff_text, [&](const std::string& line) {
      return line.starts_with(std::to_string(i + 1) + ".  ");
    });
    ASSERT_NE(row, payoff_text.end());
    EXPECT_EQ(more::Cells(*row),
              (std::vector<std::string>{std::to_string(i + 1) + ".", c["creditor"],
                                        base::FormatFixed(c["apr"].get<double>(), 2),
                                        more::Money(c["balance"]), c["paid_off"],
                                        std::to_string(c["months"].get<int>()),
                                        more::Money(c["interest"]), more::Money(c["paid"])}));
  }
  EXPECT_NE(
      std::ranges::find(payoff_text, "Debt-free in " + payoff["debt_free"].get<std::string>() +
                                         ", after 22 months."),
      payoff_text.end());

  const auto [whatif_text, whatif] =
      both({"whatif", plan, "--pledge", "75,150.75", date[0], date[1]});
  for (const Json& row : whatif["pledges"]) {
    // Lines without cells are passed over before the first cell is read. The pledge, formatted as
    // an amount, is what ties a JSON row to its line.
    const auto line = std::ranges::find_if(whatif_text, [&](const std::string& l) {
      return !more::Cells(l).empty() && more::Cells(l)[0] == more::Money(row["pledge"]);
    });
    ASSERT_NE(line, whatif_text.end()) << row;
    const std::vector<std::string> cells = more::Cells(*line);
    EXPECT_EQ(cells[1], std::to_string(row["months"].get<int>()));
    EXPECT_EQ(cells[2], row["debt_free"]);
    EXPECT_EQ(cells[3], more::Money(row["interest"]));
    EXPECT_EQ(cells[5], more::Money(row["savings"]));
  }

  // The schedule has the CSV's rows, amounts as numbers.
  const std::vector<std::string> csv =
      more::Lines(Run({"report", plan, "--format", "csv", date[0], date[1]}).out);
  const Json schedule =
      nlohmann::json::parse(Run({"report", plan, "--format", "json", date[0], date[1]}).out);
  // The CSV has one line more than the schedule, its header, so entry i of the JSON is line i + 1.
  ASSERT_EQ(schedule["schedule"].size() + 1, csv.size());
  for (std::size_t i = 0; i < schedule["schedule"].size(); ++i) {
    const Json& r = schedule["schedule"][i];
    // Rebuilds each CSV row from the JSON. The CR at the end is there because Lines splits at LF
    // only.
    EXPECT_EQ(csv[i + 1], r["month"].get<std::string>() + "," +
                              (r["creditor"] == "Store & Co" ? "Store & Co"
                                                             : r["creditor"].get<std::string>()) +
                              "," + std::to_string(r["priority"].get<int>()) + "," +
                              base::FormatFixed(r["payment"].get<double>(), 2) + "," +
                              base::FormatFixed(r["balance"].get<double>(), 2) + "\r");
  }
  const Json priority =
      nlohmann::json::parse(Run({"report", plan, "--kind", "priority", "--format", "json"}).out);
  // Sears has the highest rate, 21, and comes first although it is the second record of the plan.
  EXPECT_EQ(priority["creditors"][0]["creditor"], "Sears");
  EXPECT_EQ(priority["creditors"][0]["apr"], 21.0);
}

TEST_F(CommandLineTest, CompareAndPayoffAndWhatIfFitEightyColumns) {
  std::vector<CreditorEntry> wide;
  // Static for the same reason as in ThirtyCreditors: the entries are built from pointers into
  // these strings.
  static std::array<std::string, engine::kMaxCreditors> names;
  for (int i = 0; i < engine::kMaxCreditors; ++i) {
    // Ten letters and two digits make twelve characters, the longest name a plan holds, so the
    // name column is at its widest.
    names[i] = "WWWWWWWWWW" + std::to_string(10 + i);
    wide.push_back({names[i].c_str(), 29.99 - i % 3, 99999.99 - i, 950.0 + i});
  }
  // WIDE has the largest amounts and pledge. SLOW has no pledge, and its payments of about 950
  // fall short of a month's interest of over 2,300 on each debt, so the debts grow and the words
  // for an unpaid plan must fit too.
  const std::vector<std::pair<std::string, engine::Plan>> plans = {
      {"THREE", MakePlan(7, 150.75, kThreeCreditors)},
      {"WIDE", MakePlan(12, 99999.99, wide)},
      {"SLOW", MakePlan(1, 0, wide)},
      {"LONG", MakePlan(3, 10, kUndetermined)},
  };
  for (const auto& [name, plan_value] : plans) {
    const std::string plan = SavePlan(name, plan_value);
    // Names every creditor by number from last to first, such as "3,2,1" for three. With thirty
    // creditors the order itself is long and must be wrapped.
    std::string order;
    for (int i = engine::CreditorsInUse(plan_value); i >= 1; --i)
      order += std::to_string(i) + (i > 1 ? "," : "");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"compare", plan, "--order", order},
          {"payoff", plan},
          {"payoff", plan, "--order", order},
          {"whatif", plan},
          {"whatif", plan, "--pledge", "0,99999.99"}}) {
      const Result r = Run(args);
      ASSERT_EQ(r.status, 0) << r.err;
      for (const std::string& line : more::Lines(r.out))
        EXPECT_LE(more::Width(line), 80u) << name << " " << args[0] << ": " << line;
    }
  }
}

// A crafted plan file gives figures no screen would show: the columns stay apart, and a value
// that is not a finite number is said in words, in text and CSV alike.
TEST_F(CommandLineTest, CraftedFiguresKeepTheirColumnsApartAndOverflowIsSaidInWords) {
  const std::string huge =
      SavePlan("HUGE", MakePlan(1, 1e17, {{"Huge", 30, 1e18, 2.55e16}, {"Small", 10, 1e20, 1e19}}));
  for (const char* command : {"compare", "payoff", "whatif"}) {
    const std::vector<std::string> lines = more::Lines(Run({command, huge}).out);
    // The first line that names this column is taken as the header, since the lines above it
    // differ between the commands.
    const auto header = std::ranges::find_if(lines, [](const std::string& line) {
      return line.find("Total paid") != std::string::npos;
    });
    ASSERT_NE(header, lines.end()) << command;
    // Every cell of the rows under the header stands apart from its neighbours.
    const std::size_t columns = more::Cells(*header).size();
    // A row may have one cell less than the header, as the minimum payments have no savings. Two
    // figures that ran together would cost a cell as well, so rows with all their cells are held
    // less strictly than they could be.
    for (auto row = header + 1; row != lines.end() && !row->empty(); ++row)
      EXPECT_GE(more::Cells(*row).size() + 1, columns) << command << ": " << *row;
  }

  // The first debt's balance grows past the largest number; the last one is cleared.
  const std::string overflow =
      SavePlan("OVER", MakePlan(1, 0, {{"Grows", 1e35, 1e35, 1}, {"Cleared", 1, 100, 100}}));
  // At 1e35 percent a year, one month multiplies the first balance by about 8e31, so a payment of
  // 1 has no effect on it. Every text and CSV output has to find words for the result.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"compare", overflow},
                                               {"payoff", overflow},
                                               {"payoff", overflow, "--format", "csv"},
                                               {"whatif", overflow},
                                               {"whatif", overflow, "--format", "csv"},
                                               {"report", overflow, "--format", "csv"}}) {
    const Result r = Run(args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.find("Inf"), std::string::npos) << args[0] << " " << args.back();
    EXPECT_EQ(r.out.find("NaN"), std::string::npos) << args[0] << " " << args.back();
  }
  // The balance is the last column, so the words stand right before the line end.
  EXPECT_NE(Run({"report", overflow, "--format", "csv"}).out.find(",too large\r\n"),
            std::string::npos);
  EXPECT_NE(Run({"payoff", overflow}).out.find("too large"), std::string::npos);
  const Json payoff = nlohmann::json::parse(Run({"payoff", overflow, "--format", "json"}).out);
  // JSON cannot hold an infinite number, so the amount is null. Index 0 is the growing debt, which
  // has the higher rate and comes first.
  EXPECT_TRUE(payoff["creditors"][0]["still_owed"].is_null());
}

// A name from the command line or a plan file reaches standard error with its control
// characters (and bytes that are not UTF-8) escaped.
TEST_F(CommandLineTest, MessagesShowControlCharactersInNamesEscaped) {
  const std::string plan = SavePlan("DEMO", MakePlan(7, 150.75, kThreeCreditors));
  // Two bytes that form a valid control character in UTF-8, C2 9B, are escaped one by one, and so
  // is FF, which is not UTF-8 at all. The é in the last row is an ordinary character and stays as
  // it is. The literal before 2J is split because 2 would be read as part of the hexadecimal
  // escape.
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"profile", "y\x1b[31m.TDF"}, "y\\x1b[31m.TDF: no such file"},
      {{"report", plan, "--kind", "\x1b]0;x\x07"}, "--kind: \\x1b]0;x\\x07 not in"},
      {{"payoff", plan, "--order",
        "Visa,\xc2\x9b"
        "2J"},
       "--order: \"\\xc2\\x9b2J\" is not"},
      {{"report", plan, "-o", "a\nb\xff/c"}, "a\\x0ab\\xff/c: "},
      {{"payoff", plan, "--order", "Caf\xc3\xa9"}, "--order: \"Caf\xc3\xa9\" is not"},
  };
  current_directory.full_disk = true;  // so that -o fails
  for (const auto& c : cases) {
    const Result r = Run(c.args);
    EXPECT_NE(r.status, 0);
    EXPECT_TRUE(r.err.starts_with("planner: " + c.message)) << r.err;
    // The line end that closes the message is cut off first. What remains must be one line, so the
    // newline inside "a\nb" would fail here if it came through unescaped.
    EXPECT_TRUE(std::ranges::all_of(r.err.substr(0, r.err.size() - 1), [](char c) {
      return static_cast<unsigned char>(c) >= 0x20 && c != 0x7f;
    })) << r.err;
  }
}

}  // namespace
}  // namespace plannertest
