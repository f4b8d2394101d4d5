/*
 * Checks how a plan's debts are read from CSV and JSON text and written back out. The reading
 * tests pass a text to ReadPlanText and compare flattened results: the creditors as a list of Debt
 * values, the problems as one string of formatted lines. The writing test goes from a plan built
 * in memory to the exact text of PlanCsv and PlanJson. The round-trip test joins both directions
 * with the binary plan file: a random plan is encoded, decoded, exported, imported and encoded
 * again, and both encodings must agree byte for byte.
 */
#include "planfiles/plan_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "engine/creditor_rules.h"
#include "planfiles/plan_file.h"

namespace {

using planfiles::ReadPlanText;
using planfiles::TextProblem;

// The part of a creditor that a list of debts must give. The elimination ratio is left out, so
// comparisons of Debt values say nothing about it; the writing and round-trip tests cover it.
struct Debt {
  std::string name;  // as the plan holds it, without its padding
  double apr, balance, payment;
};

// Flattens the creditors in use for comparison. It also checks that reading has padded names to
// twelve bytes, which the stripped names could no longer show.
std::vector<Debt> DebtsOf(const engine::Plan& plan) {
  std::vector<Debt> debts;
  for (int k = 0; k < plan.CreditorCount; ++k) {
    const engine::Creditor& c = plan.Creditors[static_cast<std::size_t>(k)];
    EXPECT_EQ(c.Name.size(), 12u) << c.Name;
    std::string name = c.Name;
    // For "Visa" padded to twelve, the last non-blank is at index 3 and the erase starts at 4. For
    // a name of blanks only, npos + 1 wraps to 0 and the whole name goes.
    name.erase(name.find_last_not_of(' ') + 1);
    debts.push_back({name, c.Apr, c.Balance, c.MinimumPayment});
  }
  return debts;
}

// The doubles are compared exactly: an amount read from text must be the very double that the same
// decimal gives as a literal here, with no tolerance for a reader that sums up rounding errors.
bool operator==(const Debt& a, const Debt& b) {
  return a.name == b.name && a.apr == b.apr && a.balance == b.balance && a.payment == b.payment;
}

// GoogleTest finds this operator through the type's namespace and prints readable debts when a
// comparison fails, instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Debt& d) {
  return out << "{" << d.name << ", " << d.apr << ", " << d.balance << ", " << d.payment << "}";
}

// Joins the problems in the order they were reported, one line each, so a comparison fixes their
// wording, number and order together. An empty result means that the text was accepted. The file
// name is only a label for the messages and is used for JSON as well.
std::string Problems(const planfiles::PlanText& text) {
  std::string all;
  for (const TextProblem& p : text.Problems) all += planfiles::FormatProblem("debts.csv", p) + "\n";
  return all;
}

struct ReadCase {
  const char* what;
  std::string text;
  std::vector<Debt> debts;
};

// Lists of debts as spreadsheets and banks write them.
TEST(PlanText, ReadsTheCsvSpreadsheetsWrite) {
  // Input names are UTF-8, expected names are code page 437 with one byte per character: the two
  // bytes C3 A9 become 82. Some literals are split after a hex escape because an escape takes in
  // any hex digits that follow; without the split, the 1 of "1,000.00" would join the escape AC
  // before it.
  const ReadCase cases[] = {
      {"LibreOffice: LF, numbers as shown, quoted only where needed",
       "Name,APR,Balance,Payment\n"
       "Visa,18.9%,\"$1,234.56\",$25.00\n"
       "Sears,21.00%,$850.00,$30.00\n",
       {{"Visa", 18.9, 1234.56, 25}, {"Sears", 21, 850, 30}}},
      {"Excel's CSV UTF-8: a byte-order mark and CR LF",
       "\xEF\xBB\xBFname,rate,balance,minimum\r\nCard,9.5,100,5\r\n",
       {{"Card", 9.5, 100, 5}}},
      {"a bank's export: other columns, another order, aliases, upper case",
       "Account Number,CREDITOR,Type,Balance,Interest,Min Payment,Due Date\r\n"
       "0012345678,Chase Visa,Credit Card,\"2,500.00\",24.99,75.00,2027-01-15\r\n"
       "0099887766,Auto Loan,Loan,\"12,000.00\",6.5,350.00,2027-01-20\r\n",
       {{"Chase Visa", 24.99, 2500, 75}, {"Auto Loan", 6.5, 12000, 350}}},
      {"quoted names with separators, doubled quotes and leading blanks",
       "name,apr,balance,payment\n"
       "\"Smith, Jones\",5,100,1\n"
       "\"Bob \"\"B\"\" Co\",5,100,1\n"
       "\" Leading\",5,100,1\n"
       "\"=SUM(A1)\",5,100,1\n"
       "'=Guarded,5,100,1\n",
       {{"Smith, Jones", 5, 100, 1},
        {"Bob \"B\" Co", 5, 100, 1},
        {" Leading", 5, 100, 1},
        {"=SUM(A1)", 5, 100, 1},
        {"=Guarded", 5, 100, 1}}},
      {"blanks around fields and units, signs, currencies, a bare fraction",
       "Name , APR , Balance , Payment\n"
       "  Store  , 12.5 % , + $ 99.5 , 1.50\n"
       "Euro Card,0,\"\xE2\x82\xAC"
       "1,000.00\",\xC2\xA3"
       ".10\n",
       {{"Store", 12.5, 99.5, 1.5}, {"Euro Card", 0, 1000, 0.1}}},
      {"blank rows of a formatted sheet, a separator line, a row of extra fields",
       "sep=,\r\nname,apr,balance,payment\r\n,,,\r\nCard,1,10,1,extra,fields\r\n\r\n,,,\r\n",
       {{"Card", 1, 10, 1}}},
      {"old Mac line ends (CR only), no line end at the end",
       "name,apr,balance,payment\rA,1,10,1\rB,2,20,2",
       {{"A", 1, 10, 1}, {"B", 2, 20, 2}}},
      {"names in UTF-8 that code page 437 holds, at the twelve-character limit",
       "name,apr,balance,payment\nCaf\xC3\xA9 \xC3\x91o\xC3\xB1o,1,10,1\nTwelve chars,1,10,1\n",
       {{"Caf\x82 \xA5o\xA4o", 1, 10, 1}, {"Twelve chars", 1, 10, 1}}},
  };
  for (const ReadCase& c : cases) {
    const planfiles::PlanText read = ReadPlanText(c.text);
    EXPECT_EQ(Problems(read), "") << c.what;
    EXPECT_EQ(DebtsOf(read.Plan), c.debts) << c.what;
    // A CSV list has no place for the plan's settings, so the optionals must stay empty and the
    // caller has to supply the values. An optional that holds 0 would still count as set here.
    EXPECT_FALSE(read.Settings.PlanKind || read.Settings.StartMonth || read.Settings.PledgeMoney);
  }
}

// The expected problems are the complete report, each line with its line end, so an extra or
// repeated message fails a case just as a missing one does.
struct ProblemCase {
  const char* what;
  std::string text;
  std::string problems;
};

std::string Rows(int count) {
  std::string rows = "name,apr,balance,payment\n";
  for (int i = 1; i <= count; ++i) rows += "Card " + std::to_string(i) + ",10,1000,25\n";
  return rows;
}

// Every problem of a file, each with its line and column; the rows without problems count.
TEST(PlanText, NamesEveryProblemWithItsLineAndColumn) {
  const std::string header = "name,apr,balance,payment\n";
  const ProblemCase cases[] = {
      {"an empty file", "",
       "debts.csv:1: the file is empty: a header row naming the columns name, apr, balance and "
       "payment comes first\n"},
      {"only a byte-order mark and blank lines", "\xEF\xBB\xBF\r\n\r\n",
       "debts.csv:1: the file is empty: a header row naming the columns name, apr, balance and "
       "payment comes first\n"},
      {"no header row", "Visa,18.9,1000,25\n",
       "debts.csv:1: no header row: the first row must name the columns name, apr, balance and "
       "payment\n"},
      {"semicolons between the fields", "name;apr;balance;payment\nVisa;18,9;1000;25\n",
       "debts.csv:1: the columns are not separated by commas: save the file as CSV with commas "
       "between the fields\n"},
      {"a header without two of the columns", "Creditor,Rate,Due\nVisa,18.9,2027-01-15\n",
       "debts.csv:1: header: no balance column (balance)\n"
       "debts.csv:1: header: no payment column (payment, minimum or min payment)\n"},
      {"two columns for one", "name,apr,rate,balance,payment\nA,1,1,10,1\n",
       "debts.csv:1: header: \"apr\" and \"rate\" both name the apr column\n"},
      {"a header only", header + ",,,\n",
       "debts.csv:1: no creditors: the file has only its header row\n"},
      {"more than 30 rows", Rows(31) + "Card 32,10,1000,-1\n",
       "debts.csv:32: more than 30 creditors: a plan holds at most 30\n"},
      {"too few fields", header + "Visa,18.9\n",
       "debts.csv:2: balance: missing: the row has 2 fields, the header 4\n"},
      {"empty and non-numbers", header + "Visa,,abc,1.2.3\n",
       "debts.csv:2: apr: empty\ndebts.csv:2: balance: \"abc\" is not a number\n"
       "debts.csv:2: payment: \"1.2.3\" is not a number\n"},
      {"thousands separators out of place, a percent on an amount",
       header + "A,1,\"1.234,56\",1%\nB,1,\"12,34\",1\n",
       "debts.csv:2: balance: \"1.234,56\" is not a number\n"
       "debts.csv:2: payment: \"1%\" is not a number\n"
       "debts.csv:3: balance: \"12,34\" is not a number\n"},
      {"rates and balances out of the form's limits",
       header + "A,105.50,1000,25\nB,-1,1000,25\nC,10,0,1\nD,10,100000.00,1\n",
       "debts.csv:2: apr: 105.50 is above the highest rate 99.99\n"
       "debts.csv:3: apr: -1 is negative\n"
       "debts.csv:4: balance: 0 is not above 0.00\n"
       "debts.csv:5: balance: 100000.00 is above the highest balance 99999.99\n"},
      {"payments out of the bounds of their rate and balance",
       header + "A,18,1000,14.99\nB,18,1000,15\nC,0,1000,0\nD,5,1000,1000.01\nE,5,1000,1000\n",
       "debts.csv:2: payment: 14.99 is below the lowest payment 15.00 for this rate and balance\n"
       "debts.csv:4: payment: 0 is below the lowest payment 0.01 for this rate and balance\n"
       "debts.csv:5: payment: 1000.01 is above the highest payment 1000.00, the balance\n"},
      {"more than two decimals", header + "A,18.875,1000.005,25.000\n",
       "debts.csv:2: apr: 18.875 has more than two decimals\n"
       "debts.csv:2: balance: 1000.005 has more than two decimals\n"},
      {"names too long, blank, or with characters a plan file cannot hold",
       header + "Mortgage Company,5,1000,25\n\"   \",5,1000,25\nCaf\xE2\x82\xAC,5,1000,25\n"
                "\"Tab\tKey\",5,1000,25\n\"Two\nLines\",5,1000,25\n\xE2\x98\xBA"
                "Face,5,1000,25\n"
                "Bad\xC3,5,1000,25\n",
       "debts.csv:2: name: \"Mortgage Company\" is longer than 12 characters\n"
       "debts.csv:3: name: empty: every creditor needs a name\n"
       "debts.csv:4: name: holds \"\xE2\x82\xAC\", a character a plan file cannot hold\n"
       "debts.csv:5: name: holds U+0009, a character a plan file cannot hold\n"
       "debts.csv:6: name: holds U+000A, a character a plan file cannot hold\n"
       "debts.csv:8: name: holds \"\xE2\x98\xBA\", a character a plan file cannot hold\n"
       "debts.csv:9: name: not UTF-8 text\n"},
      {"a value's control characters are not echoed", header + "A,\"1\x1B[2J\",10,1\n",
       "debts.csv:2: apr: \"1?[2J\" is not a number\n"},
      {"a quoted field left open", header + "A,1,10,1\n\"Visa,1,10,1\nB,1,10,1\n",
       "debts.csv:3: a quoted field is not closed\n"},
      {"text after a closing quote", header + "\"Visa\"x,1,10,1\n",
       "debts.csv:2: text after a quoted field's closing quote\n"},
      {"UTF-16", std::string("\xFF\xFEn\0a\0", 6),
       "debts.csv:1: UTF-16 text: save the file as CSV in UTF-8\n"},
  };
  for (const ProblemCase& c : cases) {
    EXPECT_EQ(Problems(ReadPlanText(c.text)), c.problems) << c.what;
  }
}

// A file far beyond a plan's size is refused after reading only its first part.
TEST(PlanText, RefusesHugeFilesEarly) {
  // The first megabyte of a million rows.
  std::string million = Rows(0);
  while (million.size() < planfiles::kMaxPlanTextBytes) million += "Card,10,1000,25\n";
  million.resize(planfiles::kMaxPlanTextBytes);
  EXPECT_EQ(Problems(ReadPlanText(million, true)),
            "debts.csv:32: more than 30 creditors: a plan holds at most 30\n");

  // The second line has over a million bytes against a limit of 65536. The flag for a cut text is
  // not passed, so it is the line's own limit that is tested.
  const std::string long_line = "name,apr,balance,payment\nA" + std::string(1 << 20, 'x') + "\n";
  EXPECT_EQ(Problems(ReadPlanText(long_line)),
            "debts.csv:2: the line is longer than 65536 bytes\n");

  // The first megabyte of a longer file that holds only blank rows after its creditor.
  std::string blank_rows = Rows(1) + std::string(planfiles::kMaxPlanTextBytes, '\n');
  // With one good creditor and then only blank rows, neither the count nor a line's length stops
  // the reading. What follows the cut is unknown, so the list must be refused for its size instead
  // of being taken as complete. This problem belongs to the whole file and names no line.
  blank_rows.resize(planfiles::kMaxPlanTextBytes);
  EXPECT_EQ(Problems(ReadPlanText(blank_rows, true)),
            "debts.csv: larger than 1048576 bytes: not a list of at most 30 creditors\n");
}

// The reverse of DebtsOf: it fills slots from the first and pads the names to twelve bytes. Names
// are given as code page 437 bytes, and the ratios keep their defaults.
engine::Plan PlanOf(const std::vector<Debt>& debts) {
  engine::Plan plan;
  for (const Debt& d : debts) {
    engine::Creditor& c = plan.Creditors[plan.CreditorCount++];
    c.Name = d.name;
    c.Name.resize(12, ' ');
    c.Apr = d.apr;
    c.Balance = d.balance;
    c.MinimumPayment = d.payment;
  }
  return plan;
}

TEST(PlanText, WritesCsvAndJson) {
  engine::Plan plan = PlanOf(
      {{"Visa, Gold", 18.9, 1234.56, 25}, {"=Store", 0, 99999.99, 0.01}, {"Caf\x82", 5, 10, 10}});
  // A quotient with no short decimal form. Both writers must give it with enough digits to read
  // back as the same double, while the CSV amounts keep two decimals.
  plan.Creditors[0].EliminationRatio = 25 / 1234.56;
  plan.PlanKind = engine::PlanKind::kDeferred;
  plan.StartMonth = 11;
  plan.PledgeMoney = 150;
  // The name that begins with an equals sign gets an apostrophe in front, so that a spreadsheet
  // takes it as text and not as a formula; the CSV reader drops it again. JSON needs no such
  // guard.
  EXPECT_EQ(planfiles::PlanCsv(plan),
            "Name,APR,Balance,Payment,Elimination Ratio\r\n"
            "\"Visa, Gold\",18.90,1234.56,25.00,0.020250129600829447\r\n"
            "'=Store,0.00,99999.99,0.01,0\r\n"
            "Caf\xC3\xA9,5.00,10.00,10.00,0\r\n");
  // With three creditors in use, slot 5 is the third free one, so the JSON list reads 0.0, 0.0,
  // 0.5 and ends at the last ratio that is not zero. The slot is filled only after the CSV check,
  // as CSV has no column for it.
  plan.Creditors[5].EliminationRatio = 0.5;  // left by a creditor deleted after a run
  EXPECT_EQ(
      planfiles::PlanJson(plan),
      "{\n"
      "  \"plan\": 2,\n"
      "  \"start_month\": 11,\n"
      "  \"pledge\": 150.0,\n"
      "  \"creditors\": [\n"
      "    {\"name\": \"Visa, Gold\", \"apr\": 18.9, \"balance\": 1234.56, \"payment\": 25.0, "
      "\"elimination_ratio\": 0.020250129600829447},\n"
      "    {\"name\": \"=Store\", \"apr\": 0.0, \"balance\": 99999.99, \"payment\": 0.01, "
      "\"elimination_ratio\": 0.0},\n"
      "    {\"name\": \"Caf\xC3\xA9\", \"apr\": 5.0, \"balance\": 10.0, \"payment\": 10.0, "
      "\"elimination_ratio\": 0.0}\n"
      "  ],\n"
      "  \"unused_slot_ratios\": [0.0, 0.0, 0.5]\n"
      "}\n");
}

TEST(PlanText, ReadsJsonWithItsSettings) {
  // A byte-order mark and blanks come before the brace, an amount is given as text with its
  // currency sign, and the settings follow the creditors. Unknown keys are skipped together with
  // whatever is nested in them.
  const planfiles::PlanText read = ReadPlanText(
      "\xEF\xBB\xBF  {\"creditors\": [{\"name\": \"A\", \"apr\": 1, \"balance\": \"$1,000\", "
      "\"payment\": 10, \"extra\": [1, [2]]}], \"plan\": 2, \"start_month\": 3, \"pledge\": 50.5, "
      "\"comment\": {\"deep\": [[[[]]]]}}");
  EXPECT_EQ(Problems(read), "");
  EXPECT_EQ(DebtsOf(read.Plan), (std::vector<Debt>{{"A", 1, 1000, 10}}));
  // An empty optional compares unequal to a value, so these checks also fail when a setting was
  // not read at all.
  EXPECT_EQ(read.Settings.PlanKind, engine::PlanKind::kDeferred);
  EXPECT_EQ(read.Settings.StartMonth, 3);
  EXPECT_EQ(read.Settings.PledgeMoney, 50.5);
}

TEST(PlanText, NamesEveryProblemOfJsonOnItsLine) {
  const ProblemCase cases[] = {
      {"not JSON", "{\n  \"plan\": 1,\n  \"creditors\": [}\n",
       "debts.csv:3: not JSON: syntax error while parsing value - unexpected '}'; expected '[', "
       "'{', or a literal\n"},
      {"not an object of a plan", "{}",
       "debts.csv:1: creditors: missing: a plan has a list of creditors\n"},
      {"a list, not a plan", " [1, 2]", "debts.csv:1: not a plan: the JSON is not an object\n"},
      {"an empty list and settings out of range",
       "{\n\"plan\": 3,\n\"start_month\": 13,\n\"pledge\": 100000,\n\"creditors\": []\n}",
       "debts.csv:2: plan: 3 is not 1 or 2\n"
       "debts.csv:3: start_month: 13 is not a month from 1 to 12\n"
       "debts.csv:4: pledge: 100000 is not from 0.00 to 99999.99\n"
       "debts.csv:5: creditors: no creditors: the list is empty\n"},
      {"creditors on lines of their own, each problem on its key's line",
       "{\"creditors\": [\n"
       "  {\"name\": \"Fine\", \"apr\": 1, \"balance\": 10, \"payment\": 1},\n"
       "  {\n"
       "    \"name\": 12,\n"
       "    \"apr\": 100,\n"
       "    \"balance\": true\n"
       "  },\n"
       "  \"Visa\"\n"
       "]}",
       "debts.csv:4: name: not a text\n"
       "debts.csv:5: apr: 100 is above the highest rate 99.99\n"
       "debts.csv:6: balance: \"true\" is not a number\n"
       "debts.csv:3: payment: empty\n"
       "debts.csv:8: creditors: not a creditor: each is an object of name, apr, balance and "
       "payment\n"},
  };
  for (const ProblemCase& c : cases) {
    EXPECT_EQ(Problems(ReadPlanText(c.text)), c.problems) << c.what;
  }
  // As much of a list of thousands as an import reads.
  std::string many = "{\"creditors\": [";
  for (int i = 0; i < 1000; ++i)
    many += std::string(i ? "," : "") +
            "\n{\"name\": \"A\", \"apr\": 1, \"balance\": 10, \"payment\": 1}";
  EXPECT_EQ(Problems(ReadPlanText(many + "]}")),
            "debts.csv:32: more than 30 creditors: a plan holds at most 30\n");
  // An unknown key whose value is nested 400000 deep. The text is still below the size limit, so
  // the reader has to get past the nesting itself; handling it with a call per level could exhaust
  // the stack.
  EXPECT_EQ(Problems(ReadPlanText("{\"x\": " + std::string(400000, '[') + std::string(400000, ']') +
                                  "}")),
            "debts.csv:1: creditors: missing: a plan has a list of creditors\n");
}

// A random plan as the full-screen program holds it when it saves: creditors entered by the
// form's rules, perhaps run through the engine (which sorts them and sets their ratios), perhaps
// one deleted afterwards (the ratios stay in their slots).
engine::Plan RandomPlan(std::mt19937& random, bool delete_after_run) {
  // Gives 0 to n - 1, and n must be above zero. Plain modulo on the generator yields the same
  // plans with any standard library, which the library's distributions do not promise.
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  // Goes through text so that the amount is the double that reading its two decimals gives: 1890
  // becomes "18.90" and then 18.9.
  const auto cents = [](int c) { return base::ParseNumber(base::FormatFixed(c / 100.0, 2)); };
  engine::Plan plan;
  plan.PlanKind = below(2) ? engine::PlanKind::kImmediate : engine::PlanKind::kDeferred;
  plan.StartMonth = static_cast<std::uint8_t>(1 + below(12));
  // Two plans in three get a pledge below 100.00, the others one up to 99999.99.
  plan.PledgeMoney = cents(below(3) ? below(10000) : below(10000000));
  const int count = 1 + below(engine::kMaxCreditors);
  for (int k = 0; k < count; ++k) {
    engine::Creditor& c = plan.Creditors[static_cast<std::size_t>(k)];
    const int length = 1 + below(12);
    // The length is drawn once before the loop; only the characters are drawn again until the
    // engine accepts the name.
    do {
      c.Name.clear();
      for (int i = 0; i < length; ++i) {
        // The keyboard's characters, and now and then one of code page 437's others.
        c.Name += static_cast<char>(below(8) ? 32 + below(95) : 128 + below(127));
      }
    } while (engine::CheckName(c.Name) != engine::NameCheck::kAccepted);
    c.Name.resize(12, ' ');
    // One rate in five is an extreme or middle value: 0, 49.99 or 99.98.
    c.Apr = below(5) ? cents(below(10000)) : cents(below(3) * 4999);
    // The added 1 keeps the balance above zero, which the import requires; the highest is
    // 99999.99.
    c.Balance = cents(1 + (below(2) ? below(100000) : below(9999999)));
    // The payment limits depend on the rate and balance, so those are set first. Adding 0.5 rounds
    // to the nearest cent before the cast cuts off: 0.29 * 100 is slightly below 29 in a double
    // and would become 28.
    const int lowest = static_cast<int>(engine::LowestPayment(c) * 100 + 0.5);
    const int highest = static_cast<int>(engine::HighestPayment(c) * 100 + 0.5);
    // Draws the same slot again, so the plan still ends up with count creditors. It also keeps the
    // range given to below() in the payment's draw at 1 or more.
    if (lowest > highest) {
      --k;  // a debt whose interest exceeds its balance: the form takes no payment for it
      c = {};
      continue;
    }
    c.MinimumPayment = cents(lowest + below(highest - lowest + 1));
  }
  plan.CreditorCount = static_cast<std::uint8_t>(count);
  if (below(2)) {
    engine::PayoffSchedule schedule;
    plan.Strategy = static_cast<engine::Strategy>(below(3));
    engine::RunEngine(plan, schedule);
    // At least one creditor must remain, because an import refuses a list without any.
    if (delete_after_run && count > 1) {
      // Moves the later creditors down by one but leaves the ratios in place. With three creditors
      // and the first deleted, slots 0 and 1 take over the debts of 1 and 2, and slot 2 is
      // emptied. When the last one is deleted the loop does not run.
      for (int k = below(count); k + 1 < count; ++k) {
        engine::Creditor& to = plan.Creditors[static_cast<std::size_t>(k)];
        const engine::Creditor& from = plan.Creditors[static_cast<std::size_t>(k + 1)];
        to = {from.Name, from.Apr, from.Balance, from.MinimumPayment, to.EliminationRatio};
      }
      engine::Creditor& last = plan.Creditors[static_cast<std::size_t>(count - 1)];
      // The freed slot keeps its ratio, which the plan file stores too. This is the value that the
      // JSON list of unused slot ratios has to carry.
      last = {"", 0, 0, 0, last.EliminationRatio};
      --plan.CreditorCount;
    }
  }
  return plan;
}

// The whole record, so that a comparison covers the free slots and the fill bytes after names as
// well.
std::string FileBytes(const engine::Plan& plan) {
  const planfiles::PlanFileRecord record = planfiles::MakePlanFileRecord(plan);
  return std::string(record.Bytes.begin(), record.Bytes.end());
}

// Export then import gives back the plan file byte for byte: JSON with its settings, CSV with
// the settings given beside it.
TEST(PlanText, ExportThenImportGivesTheSamePlanFile) {
  std::mt19937 random(20270101);
  for (int round = 0; round < 1000; ++round) {
    const bool json = round % 2 == 0;
    // Only JSON rounds may delete a creditor after a run. CSV cannot carry the ratio left in a
    // free slot, and the files would then differ.
    const engine::Plan saved = RandomPlan(random, json);
    const std::string bytes = FileBytes(saved);
    engine::Plan loaded;
    // The export starts from the decoded plan, as it would for a file on disk. The six-byte format
    // holds 18.9 only approximately, so the writers must give the two-decimal amount and not the
    // stored digits, and the import must encode to the same bytes again.
    ASSERT_EQ(planfiles::DecodePlanFile(bytes, loaded), planfiles::PlanFileLoad::kLoaded);

    const std::string text = json ? planfiles::PlanJson(loaded) : planfiles::PlanCsv(loaded);
    planfiles::PlanText read = ReadPlanText(text);
    ASSERT_EQ(Problems(read), "") << text;
    engine::Plan& imported = read.Plan;
    // value() throws when the JSON lacks the setting, so a lost setting fails the test instead of
    // passing as a default. For CSV the saved plan stands in for the settings given beside the
    // list.
    imported.PlanKind = json ? read.Settings.PlanKind.value() : saved.PlanKind;
    imported.StartMonth =
        static_cast<std::uint8_t>(json ? read.Settings.StartMonth.value() : saved.StartMonth);
    imported.PledgeMoney = json ? read.Settings.PledgeMoney.value() : saved.PledgeMoney;
    ASSERT_EQ(FileBytes(imported), bytes) << text;
  }
}

TEST(PlanText, ReadsAmountsAsPeopleWriteThem) {
  struct Amount {
    const char* text;
    bool rate;
    // Empty means that the text is refused as an amount.
    std::optional<double> value;
  };
  // The flag allows a percent sign, so "18.9%" reads as a rate and is refused as an amount. A
  // comma is taken only between digits with groups of three after it: "1,234,567" passes, "1,23"
  // does not. The sign may stand on either side of the currency. Exponents and hex, which C's
  // number functions would take, are refused.
  const Amount amounts[] = {
      {"1234.56", false, 1234.56},
      {"$1,234.56", false, 1234.56},
      {"-$5", false, -5},
      {"$-5", false, -5},
      {"1,234,567", false, 1234567},
      {"18.9%", true, 18.9},
      {"18.9%", false, {}},
      {"1,23", false, {}},
      {"12,3456", false, {}},
      {",123", false, {}},
      {"$", false, {}},
      {"--5", false, {}},
      {"1e5", false, {}},
      {"0x10", false, {}},
      {".", false, {}},
  };
  for (const Amount& a : amounts)
    EXPECT_EQ(planfiles::ReadAmount(a.text, a.rate), a.value) << a.text;
}

}  // namespace
