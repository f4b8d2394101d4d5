/*
 * Takes a subcommand from its parsed options to an answer, and supplies the pieces that answer is
 * built from. PlanCommand::Run is the spine: it checks the options, loads the plan, settles the
 * strategy against that plan's creditors and hands all of it to Answer. Helpers that can fail
 * return an empty optional and put the reason in an error string, which Run turns into an exit
 * status. RunStrategy produces a PlanRun, from which the payoffs, the summary figures and the best
 * run are derived; the text and JSON helpers then put the results into words.
 */
#include "planner/command.h"

#include <algorithm>
#include <chrono>

#include "base/numbers.h"
#include "engine/format.h"
#include "planfiles/plan_file.h"
#include "reports/report_export.h"
#include "reports/reports.h"

namespace planner::commands {

Outcome Failed(int status, std::string error) {
  return {status, {}, std::move(error)};
}

// The parser owns the subcommand and app refers to it, so the parser must outlive the command.
Command::Command(CLI::App& planner, std::string name, std::string description)
    : app(*planner.add_subcommand(std::move(name), std::move(description))) {}

// The parser writes straight into the command's plan_path, so the command has to stay at the same
// address until the command line has been parsed. The same holds for the other options bound to
// members.
void AddPlanArgument(Command& command) {
  command.app.add_option("PLAN.TDF", command.plan_path, "The plan data file")->required();
}

CLI::Option* AddOutputOption(Command& command, std::string_view what) {
  return command.app.add_option(
      "-o,--output", command.output_path,
      "Write " + std::string(what) + " to this file, not standard output (- for standard output)");
}

bool ToStandardOutput(const Command& command) {
  return command.output_path.empty() || command.output_path == "-";
}

namespace {

// The first and last years --date takes: every month of a schedule and of a baseline of up
// to 1000 months from it has a year of four digits.
constexpr int kFirstDateYear = 1000;
// 1000 months are 83 years and 4 months, so even December 9899 leads no further than April 9983.
constexpr int kLastDateYear = 9899;

// Takes exactly ten characters, YYYY-MM-DD. The digits helper indexes without a bounds check, so
// the length test must come before it; it answers -1 for anything but digits.
std::optional<base::Date> ParseDate(std::string_view text) {
  const auto digits = [&](std::size_t from, std::size_t count) {
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
      if (text[i] < '0' || text[i] > '9') return -1;
      value = value * 10 + (text[i] - '0');
    }
    return value;
  };
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const int year = digits(0, 4), month = digits(5, 2), day = digits(8, 2);
  // A -1 for the year falls below the first year; for month and day it has to be caught here,
  // before the casts to unsigned.
  if (year < kFirstDateYear || year > kLastDateYear || month < 0 || day < 0) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year(year),
                                         std::chrono::month(static_cast<unsigned>(month)),
                                         std::chrono::day(static_cast<unsigned>(day))};
  // Refuses days the calendar lacks: 2023-02-29 fails here, 2024-02-29 passes.
  if (!date.ok()) return std::nullopt;
  return base::Date{year, month, day};
}

// Folds ASCII letters only. The bytes of other UTF-8 characters stay as they are, so É and é do
// not match.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

// The plan's creditors by record number and name, for a message.
std::string CreditorList(const engine::Plan& plan) {
  // Numbers are the slot plus one, the same record numbers that OwnOrder accepts, so the user can
  // copy them from the message.
  std::string list;
  for (int k = 0; k < engine::CreditorsInUse(plan); ++k) {
    list += (k == 0 ? "" : ", ") + std::to_string(k + 1) + " " +
            reports::Utf8Name(plan.Creditors[k].Name);
  }
  return list;
}

// The code points of UTF-8 text: the columns it takes on a terminal, as every character a
// name can hold is one column wide.
std::size_t Columns(std::string_view text) {
  // Continuation bytes have the form 10xxxxxx and are not counted: é is the two bytes C3 A9 and
  // counts as one column.
  return static_cast<std::size_t>(std::ranges::count_if(
      text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

std::optional<std::string> FindPlan(platform::FileStore& files, const std::string& path,
                                    std::string& error) {
  const std::vector<std::string> found = planfiles::FindPlanFiles(files, path);
  // With no match the path comes back as given, so that loading it reports the missing file; only
  // several matches are an error here.
  if (found.size() <= 1) return found.empty() ? path : found.front();
  std::string names;
  for (const std::string& name : found) names += (names.empty() ? "" : " and ") + name;
  error = path + ": more than one plan file matches: " + names;
  return std::nullopt;
}

// Looks for the reason after an open has failed. A regular file has no more exact reason and falls
// out of the switch to the general one.
std::string OpenProblem(platform::FileStore& files, const std::string& path) {
  switch (files.KindOfPath(path)) {
    case platform::PathKind::kMissing:
      return "no such file";
    case platform::PathKind::kDirectory:
      return "is a directory";
    case platform::PathKind::kOther:
      return "not a regular file";
    case platform::PathKind::kRegularFile:
      break;
  }
  return "cannot be opened";
}

std::optional<engine::Plan> LoadPlan(platform::FileStore& files, const std::string& path,
                                     std::string& error) {
  // One record's length is asked for, so a longer file is judged by its start alone, and a shorter
  // one is refused before decoding.
  const platform::FileRead read = files.ReadPathStart(path, planfiles::kPlanRecordSize);
  if (read.status == platform::ReadStatus::kCannotOpen) {
    error = path + ": " + OpenProblem(files, path);
    return std::nullopt;
  }
  if (read.status == platform::ReadStatus::kReadError) {
    error = path + ": cannot be read";
    return std::nullopt;
  }
  if (read.bytes.size() < planfiles::kPlanRecordSize) {
    error = path + ": not a plan file (" + std::to_string(read.bytes.size()) +
            " bytes, a plan has " + std::to_string(planfiles::kPlanRecordSize) + ")";
    return std::nullopt;
  }
  engine::Plan plan;
  if (planfiles::DecodePlanFile(read.bytes, plan) != planfiles::PlanFileLoad::kLoaded) {
    error = path + ": not a plan file (its markers are wrong)";
    return std::nullopt;
  }
  // Callers can count on at least one creditor in a plan returned from here.
  if (engine::CreditorsInUse(plan) == 0) {
    error = path + ": the plan has no creditors";
    return std::nullopt;
  }
  return plan;
}

// An unknown option gives the first entry, not an error. The result is the table entry itself, so
// a StrategyChoice can keep its address.
const StrategyName& StrategyNamed(std::string_view option) {
  for (const StrategyName& s : kStrategies)
    if (s.option == option) return s;
  return kStrategies[0];
}

void AddOrderOption(CLI::App& command, std::string& order) {
  command.add_option("--order", order,
                     "Your own order: the creditors' names or record numbers, comma-separated, "
                     "first priority first");
}

// Turns the list into slots counted from 0, first priority first: with three creditors, "3,1,2"
// gives 2, 0, 1. On success every slot in use appears exactly once, since repeats and omissions
// are both refused.
std::optional<engine::SlotOrder> OwnOrder(const engine::Plan& plan, std::string_view list,
                                          std::string& error) {
  const int count = engine::CreditorsInUse(plan);
  const std::string creditors = "; the plan's creditors: " + CreditorList(plan);
  engine::SlotOrder order;
  std::vector<bool> named(static_cast<std::size_t>(count), false);
  for (const std::string& item : ListItems(list)) {
    // The name is tried before the number, so a creditor called "2" is found by that name wherever
    // it stands. Of two creditors with the same name the first is taken; the second can be given
    // by its number.
    std::optional<int> slot;
    for (int k = 0; k < count && !slot; ++k) {
      if (Lower(Trimmed(reports::Utf8Name(plan.Creditors[k].Name))) == Lower(item)) slot = k;
    }
    // Two digits at most keep stoi from overflowing. "07" means record 7, while 0 or a number
    // above the count leaves the slot empty and ends in the error below.
    if (!slot && !item.empty() && item.size() <= 2 &&
        item.find_first_not_of("0123456789") == std::string::npos) {
      const int number = std::stoi(item);
      if (number >= 1 && number <= count) slot = number - 1;
    }
    if (!slot) {
      error = "--order: \"" + item + "\" is not a creditor of the plan" + creditors;
      return std::nullopt;
    }
    // Catches a creditor given once by name and once by number as well, because both come down to
    // the same slot.
    if (named[static_cast<std::size_t>(*slot)]) {
      error = "--order: " + reports::Utf8Name(plan.Creditors[*slot].Name) + " is named twice" +
              creditors;
      return std::nullopt;
    }
    named[static_cast<std::size_t>(*slot)] = true;
    order.push_back(*slot);
  }
  for (int k = 0; k < count; ++k) {
    if (!named[static_cast<std::size_t>(k)]) {
      error = "--order: " + reports::Utf8Name(plan.Creditors[k].Name) +
              " is not named; every creditor must be, once" + creditors;
      return std::nullopt;
    }
  }
  return order;
}

StrategyChoice OwnOrderChoice(const engine::Plan& plan, engine::SlotOrder order) {
  StrategyChoice choice{&StrategyNamed(kOwnOrder), std::move(order), {}};
  // Reads choice.order because the parameter was moved from in the line above.
  for (const int slot : choice.order)
    choice.order_names.push_back(reports::Utf8Name(plan.Creditors[slot].Name));
  return choice;
}

void StrategyOptions::Add(CLI::App& command) {
  std::string names;
  // The right-hand += works first: the separator takes the option's name, then names takes both.
  for (const StrategyName& s : kStrategies)
    names += std::string(names.empty() ? "" : ",") += s.option;
  names += "," + std::string(kAvalanche);
  CLI::Validator strategy_check(
      [names](std::string& text) {
        // Rewrites the option's text to the table's spelling, so "Avalanche" is stored as "rate"
        // and later comparisons can be exact. An empty return means accepted; any other text is
        // the parser's error message.
        const std::string name = Lower(text) == kAvalanche ? "rate" : Lower(text);
        for (const StrategyName& s : kStrategies) {
          if (s.option == name) {
            text = name;
            return std::string();
          }
        }
        return text + " not in {" + names + "}";
      },
      "STRATEGY");
  // transform lets the validator's rewritten text reach name_; check would only test it.
  strategy_option_ =
      command
          .add_option("--strategy", name_,
                      "rate (default; also avalanche), charge, quick, snowball or order")
          ->transform(strategy_check);
  AddOrderOption(command, order_);
}

// An order without a strategy selects the own order by itself. An order beside any other typed
// strategy is refused, and so is the own order without a list.
std::optional<StrategyChoice> StrategyOptions::Choose(const engine::Plan& plan,
                                                      std::string& error) const {
  // The option's count tells a typed strategy from the default, which name_ alone cannot.
  const bool strategy_given = strategy_option_ != nullptr && strategy_option_->count() > 0;
  StrategyChoice choice{&StrategyNamed(name_), {}, {}};
  if (!order_.empty() && strategy_given && name_ != kOwnOrder) {
    error = "--order: only with --strategy order";
    return std::nullopt;
  }
  if (!order_.empty()) choice.name = &StrategyNamed(kOwnOrder);
  if (choice.name->option != kOwnOrder) return choice;
  if (order_.empty()) {
    error = "--strategy order: needs --order with the creditors in your order";
    return std::nullopt;
  }
  std::optional<engine::SlotOrder> order = OwnOrder(plan, order_, error);
  if (!order) return std::nullopt;
  return OwnOrderChoice(plan, std::move(*order));
}

PlanCommand::PlanCommand(CLI::App& planner, std::string name, std::string description,
                         std::string_view what, std::initializer_list<std::string_view> formats)
    : Command(planner, std::move(name), std::move(description)) {
  AddPlanArgument(*this);
  strategy_.Add(app);
  AddDateOption(app, date_,
                "The day the output is dated: Date Prepared and the years of its months");
  // AddFormatOption takes the first format as its default, so an empty list must not reach it;
  // such a command has no --format.
  if (formats.size() > 0) AddFormatOption(app, format_, formats);
  AddOutputOption(*this, what);
}

// Option errors are reported before the file is touched. The strategy comes after loading because
// an own order is matched against the plan's creditors, and its failure still counts as a usage
// error.
Outcome PlanCommand::Run(CommandLineDevices& devices) {
  if (Outcome usage = CheckOptions(); usage.status != kExitSuccess) return usage;
  std::string error;
  std::optional<engine::Plan> plan = LoadPlan(devices.files, plan_path, error);
  if (!plan) return Failed(kExitFileProblem, error);
  std::optional<StrategyChoice> choice = strategy_.Choose(*plan, error);
  if (!choice) return Failed(kExitUsage, error);
  // Choose must be finished before the plan is moved; the choice holds slots and copied names,
  // nothing that points into the plan.
  return Answer(Loaded{std::move(*plan), std::move(*choice), DayOf(date_, devices.clock)}, devices);
}

// Works on a copy, so one loaded plan can be run under several strategies. A strategy with a
// stored value is set in that copy and left to the engine; the others pass an explicit order of
// slots.
std::unique_ptr<PlanRun> RunStrategy(const engine::Plan& loaded, const StrategyChoice& choice) {
  auto run = std::make_unique<PlanRun>();
  run->plan = loaded;
  if (choice.name->stored) {
    run->plan.Strategy = *choice.name->stored;
    engine::RunEngine(run->plan, run->schedule);
  } else if (choice.name->option == kSnowball) {
    engine::RunEngineInOrder(run->plan, run->schedule, engine::SmallestBalanceOrder(run->plan));
  } else {
    // Takes whatever is neither stored nor snowball. A new strategy of that kind needs its own
    // branch, because Choose fills the order for the own order alone.
    engine::RunEngineInOrder(run->plan, run->schedule, choice.order);
  }
  return run;
}

void AddDateOption(CLI::App& command, std::string& date, std::string_view what) {
  CLI::Validator date_check(
      [](std::string& text) {
        return ParseDate(text)
                   ? std::string()
                   : "not a date of the form YYYY-MM-DD from " + std::to_string(kFirstDateYear) +
                         " to " + std::to_string(kLastDateYear);
      },
      "YYYY-MM-DD");
  command.add_option("--date", date, std::string(what))->check(date_check);
}

// An empty text means that no date was given. A given one has already passed the same ParseDate in
// the option's check, so the fallback to today is only a guard.
base::Date DayOf(const std::string& date, const platform::Clock& clock) {
  if (date.empty()) return clock.Today();
  return ParseDate(date).value_or(clock.Today());
}

void AddFormatOption(CLI::App& command, std::string& format,
                     std::initializer_list<std::string_view> formats) {
  std::vector<std::string> names(formats.begin(), formats.end());
  std::string help;
  // For text, csv and json this builds "text, csv or json"; the insertion below makes it "text
  // (default), csv or json".
  for (const std::string& name : names)
    help += (help.empty() ? "" : name == names.back() ? " or " : ", ") + name;
  format = names.front();
  command.add_option("--format", format, help.insert(names.front().size(), " (default)"))
      ->check(CLI::IsMember(names));
}

std::vector<CreditorPayoff> CreditorPayoffs(const PlanRun& run) {
  const engine::PayoffSchedule& s = run.schedule;
  const int start = engine::FirstPlanMonth(run.plan);
  std::vector<CreditorPayoff> payoffs;
  for (int k = 0; k < engine::CreditorsInUse(run.plan); ++k) {
    const engine::Creditor& c = run.plan.Creditors[k];
    CreditorPayoff p{reports::Utf8Name(c.Name), c.Apr, c.Balance, 0, 0, 0, 0, 0};
    // Adds up the unbroken run of payments from the start month and stops at the first month
    // without one.
    for (int m = start; m <= engine::kLastMonth && s.MonthlyPayments[k][m] > 0; ++m) {
      p.paid += s.MonthlyPayments[k][m];
      ++p.paying_months;
    }
    const double last_balance = s.MonthlyBalances[k][engine::kLastMonth];
    // Residues below zero count as paid off. NaN fails the comparison and stays NaN, so such a
    // debt is not taken for cleared.
    p.owed = last_balance <= 0 ? 0 : last_balance;
    if (p.owed == 0) {
      // The last month with a payment, or the start month if there was none. A debt still owed
      // keeps 0, which FiguresOf reads as not cleared.
      p.paid_off_month = start;
      for (int m = start; m <= engine::kLastMonth; ++m)
        if (s.MonthlyPayments[k][m] > 0) p.paid_off_month = m;
    }
    // Interest is what was paid beyond the fall in the balance: 700 paid on 1000 with 400 still
    // owed gives 700 - 600 = 100.
    p.interest = p.paid - (c.Balance - p.owed);
    payoffs.push_back(std::move(p));
  }
  return payoffs;
}

RunFigures FiguresOf(const PlanRun& run) {
  RunFigures figures;
  figures.plan_known = !engine::PlanUndetermined(run.plan, run.schedule);
  figures.baseline_known = !engine::BaselineUndetermined(run.schedule);
  bool cleared = true;
  for (const CreditorPayoff& p : CreditorPayoffs(run)) {
    figures.owed += p.owed;
    if (p.paid_off_month == 0) cleared = false;
    figures.debt_free_month = std::max(figures.debt_free_month, p.paid_off_month);
  }
  // The latest payoff month counts only if all debts are cleared; a single open one makes it 0.
  if (!cleared) figures.debt_free_month = 0;
  if (figures.baseline_known) {
    // The start month is itself the first of the months, hence the -1: 40 months from month 3 end
    // in month 42.
    figures.baseline_debt_free_month =
        engine::FirstPlanMonth(run.plan) + static_cast<int>(run.schedule.MonthsWithout) - 1;
  }
  return figures;
}

// Gives the index of the run with the highest savings, then the fewest months; on a full tie the
// earlier run stays. Undetermined runs are passed over, so the result is empty when no other is
// left.
std::optional<std::size_t> BestRun(const std::vector<const PlanRun*>& runs) {
  std::optional<std::size_t> best;
  // Compared in cents, so that 1234.561 and 1234.559 tie and the months decide, not a difference
  // nobody sees in the output.
  const auto cents = [](double value) { return engine::RoundToCents(value); };
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (engine::PlanUndetermined(runs[i]->plan, runs[i]->schedule)) continue;
    const engine::PayoffSchedule& s = runs[i]->schedule;
    if (!best || cents(s.Savings) > cents(runs[*best]->schedule.Savings) ||
        (cents(s.Savings) == cents(runs[*best]->schedule.Savings) &&
         s.MonthsUsing < runs[*best]->schedule.MonthsUsing)) {
      best = i;
    }
  }
  return best;
}

std::string MonthOf(const engine::Plan& plan, const base::Date& today, int month) {
  return reports::CalendarMonth(reports::FirstYearBase(today, engine::FirstPlanMonth(plan)), month);
}

std::string Amount(double value) {
  const std::string words = base::NotFiniteWords(value);
  return words.empty() ? Trimmed(engine::FormatAmount(value)) : words;
}

std::string Rate(double value) {
  const std::string words = base::NotFiniteWords(value);
  return words.empty() ? base::FormatFixed(value, 2) : words;
}

std::string SettingsText(const std::string& plan_path, const engine::Plan& plan,
                         const base::Date& today, const StrategyChoice* choice) {
  std::string text = "Plan file     " + plan_path + "\n";
  text += "Start month   " + MonthOf(plan, today, engine::FirstPlanMonth(plan)) + "\n";
  text += engine::IsDeferredPlan(plan)
              ? "Plan          Plan 2, the pledge money from the month after the start\n"
              : "Plan          Plan 1, the pledge money from the start month\n";
  text += "Pledge money  " + Amount(plan.PledgeMoney) + " a month\n";
  // A null choice leaves the strategy line out. The indent of 14 below is the width of the labels,
  // so wrapped names line up with the values.
  if (choice != nullptr) {
    const std::string title = "Strategy      " + std::string(choice->name->title);
    text += choice->order_names.empty() ? title + "\n"
                                        : ListLines(title + ": ", choice->order_names, 14);
  }
  return text;
}

// Sizes each column to its widest cell or title, then fits the table to max_width by narrowing the
// gap or splitting the columns into blocks set one below the other. Rows may be short: missing
// cells are blank.
std::string TextTable::Render(std::size_t max_width) const {
  std::vector<std::size_t> widths;
  for (const Column& column : columns_) widths.push_back(Columns(column.title));
  for (const std::vector<std::string>& row : rows_) {
    for (std::size_t i = 0; i < row.size() && i < widths.size(); ++i)
      widths[i] = std::max(widths[i], Columns(row[i]));
  }
  const auto width_of = [&](const std::vector<std::size_t>& block, std::size_t gap) {
    std::size_t width = 0;
    for (std::size_t i : block) width += widths[i];
    return width + gap * (block.size() - 1);
  };
  std::vector<std::size_t> all;
  for (std::size_t i = 0; i < columns_.size(); ++i) all.push_back(i);

  // One block with two blanks between columns, or with one; else blocks of columns.
  std::vector<std::vector<std::size_t>> blocks;
  std::size_t gap = 2;
  // Widths 20, 30 and 28 need 82 columns with two blanks between them but 80 with one, so at a
  // limit of 80 the narrow gap is used.
  if (width_of(all, 2) <= max_width) {
    blocks.push_back(all);
  } else if (width_of(all, 1) <= max_width) {
    blocks.push_back(all);
    gap = 1;
  } else {
    for (std::size_t i = 1; i < columns_.size(); ++i) {
      // Each block opens with column 0, so its rows can be told apart. With widths 12, 30, 30, 30
      // and a limit of 80, columns 1 and 2 fill the first block to 76 and column 3 starts a
      // second. A column too wide even for a fresh block still goes in and overruns the limit.
      if (blocks.empty() || width_of(blocks.back(), 2) + 2 + widths[i] > max_width) {
        blocks.push_back({0});
      }
      blocks.back().push_back(i);
    }
  }
  const auto line = [&](const std::vector<std::size_t>& block, const auto& cell_of) {
    std::string text;
    for (std::size_t n = 0; n < block.size(); ++n) {
      const std::size_t i = block[n];
      const std::string cell = cell_of(i);
      const std::string pad(widths[i] - std::min(widths[i], Columns(cell)), ' ');
      if (n > 0) text += std::string(gap, ' ');
      text += columns_[i].left ? cell + pad : pad + cell;
    }
    // On an all-blank line the search gives npos, and npos + 1 wraps to 0, so the whole line is
    // erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text + "\n";
  };
  std::string text;
  for (const std::vector<std::size_t>& block : blocks) {
    if (!text.empty()) text += "\n";
    text += line(block, [&](std::size_t i) { return columns_[i].title; });
    for (const std::vector<std::string>& row : rows_)
      text += line(block, [&](std::size_t i) { return i < row.size() ? row[i] : std::string(); });
  }
  return text;
}

Json JsonAmount(double value) {
  // JSON has no number for infinity or NaN, so null stands for them.
  if (!base::NotFiniteWords(value).empty()) return nullptr;
  return engine::RoundToCents(value);
}

Json JsonSettings(const std::string& plan_path, const engine::Plan& plan, const base::Date& today) {
  // Pairs that all start with a string make the library build an object, not an array.
  return {{"file", plan_path},
          {"start", MonthOf(plan, today, engine::FirstPlanMonth(plan))},
          {"plan", engine::IsDeferredPlan(plan) ? 2 : 1},
          {"pledge", JsonAmount(plan.PledgeMoney)}};
}

Json JsonStrategy(const StrategyChoice& choice) {
  Json strategy = {{"name", choice.name->option}, {"title", choice.name->title}};
  if (choice.name->option == kOwnOrder) strategy["order"] = choice.order_names;
  return strategy;
}

std::vector<std::string> ListItems(std::string_view list) {
  std::vector<std::string> items;
  // The <= lets a last empty item through: "a, b," gives "a", "b" and "", and an empty list gives
  // one empty item. Callers see the gap and can refuse it.
  for (std::size_t from = 0; from <= list.size();) {
    const std::size_t comma = std::min(list.find(',', from), list.size());
    items.push_back(Trimmed(list.substr(from, comma - from)));
    from = comma + 1;
  }
  return items;
}

std::string ListLines(std::string head, const std::vector<std::string>& items, std::size_t indent) {
  constexpr std::size_t kWidth = 80;
  std::string text;
  std::string line = std::move(head);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::string item = items[i] + (i + 1 < items.size() ? "," : "");
    // The 1 is the blank before the item. A line no longer than the indent is not broken, so an
    // overlong first item overruns the width and does not leave a short head alone on its line.
    if (Columns(line) + 1 + Columns(item) > kWidth && Columns(line) > indent) {
      text += line + "\n";
      line = std::string(indent, ' ');
    } else if (i > 0) {
      line += ' ';
    }
    line += item;
  }
  return text + line + "\n";
}

std::string JsonText(const Json& document) {
  // The replace handler puts U+FFFD for bytes that are not UTF-8, as a file path may hold; the
  // default handler would throw.
  return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  // Text of blanks alone has to leave here, because substr from npos would throw. Tabs are not
  // trimmed.
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string RightAligned(std::string_view text, std::size_t width) {
  // Counts bytes, not columns, so it aligns ASCII text only. The test keeps the unsigned
  // subtraction from wrapping, and text wider than the width comes back whole.
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + std::string(text);
}

// Writes control characters and malformed UTF-8 as \x and two hex digits and copies everything
// else. A backslash is copied too, so the result cannot be turned back with certainty.
std::string Escaped(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string shown;
  const auto escape = [&](unsigned char c) {
    shown += "\\x";
    shown += kHex[c >> 4];
    shown += kHex[c & 15];
  };
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The length of a well-formed UTF-8 sequence starting here, 0 for a byte that starts none.
    std::size_t length = c < 0x80                 ? 1
                         : c >= 0xC2 && c <= 0xDF ? 2
                         : c >= 0xE0 && c <= 0xEF ? 3
                         : c >= 0xF0 && c <= 0xF4 ? 4
                                                  : 0;
    // A missing or wrong continuation byte sets the length to 0, which also ends the loop. E2 82
    // at the end of the text thus comes out as \xe2\x82, one byte per pass.
    for (std::size_t n = 1; n < length; ++n) {
      if (i + n >= text.size() || (static_cast<unsigned char>(text[i + n]) & 0xC0) != 0x80)
        length = 0;
    }
    const bool c0 = c < 0x20 || c == 0x7F;
    // U+0080 to U+009F are control characters as well, encoded as C2 and a byte below A0; U+009B
    // is shown as \xc2\x9b. The length test comes first, so the second byte is known to exist.
    const bool c1 = length == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
    if (length == 0 || c0) {
      escape(c);
      ++i;
    } else if (c1) {
      escape(c);
      escape(static_cast<unsigned char>(text[i + 1]));
      i += 2;
    } else {
      shown.append(text.substr(i, length));
      i += length;
    }
  }
  return shown;
}

}  // namespace planner::commands
