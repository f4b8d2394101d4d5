// planner whatif: the plan run with other pledge amounts, to see what more money buys.
#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "planner/command.h"
#include "planner/commands.h"
#include "reports/report_export.h"

namespace planner::commands {

namespace {

// The pledge money the screen takes: 0 to 99999.99, at most 8 characters.
constexpr double kLargestPledge = 99999.99;
constexpr std::size_t kLongestPledge = 8;
constexpr std::size_t kMostPledges = 20;
constexpr std::string_view kNotWithinPlan = "not within the plan";

// A pledge as the pledge field takes it: digits with at most two decimals, not above the
// largest pledge.
std::optional<double> ParsePledge(std::string_view text) {
  // Without a point, npos makes `whole` the entire text and leaves `cents` empty. "12.5" splits
  // into "12" and "5"; in "1.2.3" the second point falls into `cents` and fails the digit check.
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view cents = point == std::string_view::npos ? "" : text.substr(point + 1);
  // True for an empty part too, so ".5" and "5." pass; a lone "." needs its own test below.
  const auto digits = [](std::string_view part) {
    return part.find_first_not_of("0123456789") == std::string_view::npos;
  };
  if (text.empty() || text.size() > kLongestPledge || text == "." || !digits(whole) ||
      !digits(cents) || cents.size() > 2) {
    return std::nullopt;
  }
  const double value = base::ParseNumber(text);
  // The length limit alone is not enough: "99999999" has eight characters but is above the largest
  // pledge.
  if (value > kLargestPledge) return std::nullopt;
  return value;
}

// The largest of 1, 2 or 5 times a power of ten that is not above `value` (at least 1).
double RoundStep(double value) {
  // 130 gives 100, since 200 is already above it; 50 gives 10 and then 5 * 10 = 50. The value must
  // be finite, or the loop would not end.
  double step = 1;
  while (step * 10 <= value) step *= 10;
  if (step * 5 <= value) return step * 5;
  return step * 2 <= value ? step * 2 : step;
}

// One pledge tried. The run is owned here because the writers read its schedule again after the
// figures are taken; that also makes rows movable but not copyable.
struct PledgeRow {
  double pledge = 0;
  std::unique_ptr<PlanRun> run;
  RunFigures figures;
};

// CheckOptions turns the option's text into amounts, Answer makes one PledgeRow for each amount,
// and Text, Csv or Document writes the same rows in the chosen format.
class WhatIfCommand : public PlanCommand {
 public:
  explicit WhatIfCommand(CLI::App& planner)
      : PlanCommand(planner, "whatif", "The plan with other pledge amounts: what more money buys",
                    "the table", {"text", "csv", "json"}) {
    // The option is bound to list_ by reference, so this object must stay where it is until the
    // command line has been parsed.
    app.add_option("--pledge", list_,
                   "Pledge amounts to try, comma-separated (default: a list around the plan's "
                   "own pledge)");
  }

  // The --pledge list as amounts, checked before the plan is read.
  Outcome CheckOptions() override {
    pledges_.clear();
    // An absent list leaves pledges_ empty, which Answer takes as the request for the default
    // list.
    for (const std::string& item : list_.empty() ? std::vector<std::string>() : ListItems(list_)) {
      const std::optional<double> pledge = ParsePledge(item);
      if (!pledge) {
        return Failed(kExitUsage, "--pledge: " + item + ": not an amount from 0 to " +
                                      base::FormatFixed(kLargestPledge, 2));
      }
      pledges_.push_back(*pledge);
    }
    // Counted after the loop, so a malformed amount is reported before an excess of amounts.
    // Duplicates count, and the order typed is the order shown.
    if (pledges_.size() > kMostPledges) {
      return Failed(kExitUsage, "--pledge: at most " + std::to_string(kMostPledges) + " amounts");
    }
    return {};
  }

  Outcome Answer(const Loaded& loaded, CommandLineDevices& /*devices*/) override {
    const engine::Plan& plan = loaded.plan;
    const StrategyChoice& choice = loaded.choice;
    std::vector<PledgeRow> rows;
    if (pledges_.empty()) {
      rows = AroundThePlan(plan, choice);
    } else {
      for (const double pledge : pledges_) rows.push_back(RunWith(plan, choice, pledge));
    }
    if (format_ == "csv") return {kExitSuccess, Csv(plan, rows, loaded.today), {}};
    if (format_ == "json") {
      return {kExitSuccess, JsonText(Document(plan, choice, rows, loaded.today)), {}};
    }
    return {kExitSuccess, Text(plan, choice, rows, loaded.today), {}};
  }

 private:
  // Works on a copy, so every row starts from the same loaded plan and differs from it in the
  // pledge money alone.
  static PledgeRow RunWith(const engine::Plan& loaded, const StrategyChoice& choice,
                           double pledge) {
    engine::Plan plan = loaded;
    plan.PledgeMoney = pledge;
    PledgeRow row{pledge, RunStrategy(plan, choice), {}};
    row.figures = FiguresOf(*row.run);
    return row;
  }

  // No pledge, then steps of a round amount up from it, the plan's own among them, until two
  // steps in a row past the plan's own shorten the plan by a month at most (or the list is
  // long enough).
  static std::vector<PledgeRow> AroundThePlan(const engine::Plan& plan,
                                              const StrategyChoice& choice) {
    double minimums = 0;
    for (int k = 0; k < engine::CreditorsInUse(plan); ++k)
      minimums += plan.Creditors[k].MinimumPayment;
    // Rounded just as in IsOwn, so that the row made from it compares equal there and gets marked.
    const double own = engine::RoundToCents(plan.PledgeMoney);
    // Steps of about half the money a month already pays, minimums or pledge, whichever is more.
    const double scale = std::max({std::isfinite(own) ? own : 0.0, minimums, 100.0});
    // Minimums of 260 and a pledge of 130 give a scale of 260 and a step of 100. The cap of a
    // tenth of the largest pledge keeps the step at 5000 or less.
    const double step = RoundStep(std::min(scale / 2, kLargestPledge / 10));
    std::vector<PledgeRow> rows;
    // An own pledge that is not finite or lies out of range counts as shown already: it gets no
    // row and does not hold up the end of the loop.
    bool own_shown = !std::isfinite(own) || own < 0 || own > kLargestPledge;
    // A run with no debt-free month counts as 1000 months, so the first pledge that does clear the
    // debts normally shows as a large drop, not a flat step.
    const auto months = [](const PledgeRow& row) {
      return row.figures.debt_free_month != 0 ? row.figures.debt_free_month : 1000;
    };
    int flat = 0;
    // The limit is tested before a pass that may add two rows, so the plan's own pledge can make a
    // fifteenth.
    for (double pledge = 0; pledge <= kLargestPledge && rows.size() < 14; pledge += step) {
      // Slips the own pledge in ahead of the first step above it: 130 with steps of 100 gives 0,
      // 100, 130, 200. When it falls on a step, that step's row serves for both.
      if (!own_shown && own <= pledge) {
        if (own < pledge) rows.push_back(RunWith(plan, choice, own));
        own_shown = true;
      }
      rows.push_back(RunWith(plan, choice, pledge));
      if (rows.size() > 1 && months(rows[rows.size() - 2]) - months(rows.back()) <= 1) {
        ++flat;
      } else {
        flat = 0;
      }
      // Two runs that never clear the debts also differ by nothing, so a flat stretch ends the
      // list only once the last row has a debt-free month.
      if (own_shown && flat >= 2 && rows.back().figures.debt_free_month != 0) break;
    }
    // The row limit was reached below the own pledge, so adding it last keeps the amounts rising:
    // for 90000 the steps stop at 65000 and 90000 follows.
    if (!own_shown) rows.push_back(RunWith(plan, choice, own));
    return rows;
  }

  static bool IsOwn(const engine::Plan& plan, const PledgeRow& row) {
    return row.pledge == engine::RoundToCents(plan.PledgeMoney);
  }

  std::string Text(const engine::Plan& plan, const StrategyChoice& choice,
                   const std::vector<PledgeRow>& rows, const base::Date& today) const {
    TextTable table(
        {{"Pledge"}, {"Months"}, {"Debt-free"}, {"Interest"}, {"Total paid"}, {"Savings"}, {""}});
    // Only the first matching row gets the star, even if the list repeats the amount; Csv and
    // Document flag each match.
    bool own_marked = false;
    for (const PledgeRow& row : rows) {
      const engine::PayoffSchedule& s = row.run->schedule;
      const RunFigures& f = row.figures;
      const std::string undetermined = "Undetermined";
      const bool mark = !own_marked && IsOwn(plan, row);
      own_marked = own_marked || mark;
      table.AddRow({Amount(row.pledge),
                    f.plan_known ? std::to_string(static_cast<int>(s.MonthsUsing))
                                 : std::string(kNotWithinPlan),
                    f.debt_free_month != 0 ? MonthOf(plan, today, f.debt_free_month) : "",
                    f.plan_known ? Amount(s.InterestUsing) : undetermined,
                    f.plan_known ? Amount(s.PaidUsing) : undetermined,
                    f.plan_known && f.baseline_known ? Amount(s.Savings) : undetermined,
                    mark ? "*" : ""});
    }
    std::string text = SettingsText(plan_path, plan, today, &choice) + "\n" + table.Render();
    if (own_marked) text += "\n* the plan's own pledge money\n";
    return text;
  }

  // Unknown figures become empty fields, not words, so each line keeps its seven columns.
  std::string Csv(const engine::Plan& plan, const std::vector<PledgeRow>& rows,
                  const base::Date& today) const {
    std::string csv = "Pledge,Months,Debt-Free,Interest,Total Paid,Savings,Plan's Own\r\n";
    for (const PledgeRow& row : rows) {
      const engine::PayoffSchedule& s = row.run->schedule;
      const RunFigures& f = row.figures;
      csv += reports::CsvAmount(row.pledge) + "," +
             (f.plan_known ? std::to_string(static_cast<int>(s.MonthsUsing)) : "") + "," +
             (f.debt_free_month != 0 ? MonthOf(plan, today, f.debt_free_month) : "") + "," +
             (f.plan_known ? reports::CsvAmount(s.InterestUsing) : "") + "," +
             (f.plan_known ? reports::CsvAmount(s.PaidUsing) : "") + "," +
             (f.plan_known && f.baseline_known ? reports::CsvAmount(s.Savings) : "") + "," +
             (IsOwn(plan, row) ? "yes" : "") + "\r\n";
    }
    return csv;
  }

  Json Document(const engine::Plan& plan, const StrategyChoice& choice,
                const std::vector<PledgeRow>& rows, const base::Date& today) const {
    Json pledges = Json::array();
    for (const PledgeRow& row : rows) {
      const engine::PayoffSchedule& s = row.run->schedule;
      const RunFigures& f = row.figures;
      // An unknown figure keeps its key but holds a default Json value in place of a number that
      // means nothing.
      const auto known = [](bool is_known, Json value) { return is_known ? value : Json(); };
      pledges.push_back(
          {{"pledge", JsonAmount(row.pledge)},
           {"months", known(f.plan_known, static_cast<int>(s.MonthsUsing))},
           {"debt_free", known(f.debt_free_month != 0, MonthOf(plan, today, f.debt_free_month))},
           {"interest", known(f.plan_known, JsonAmount(s.InterestUsing))},
           {"paid", known(f.plan_known, JsonAmount(s.PaidUsing))},
           {"savings", known(f.plan_known && f.baseline_known, JsonAmount(s.Savings))},
           {"plans_own", IsOwn(plan, row)}});
    }
    return {{"plan", JsonSettings(plan_path, plan, today)},
            {"strategy", JsonStrategy(choice)},
            {"pledges", pledges}};
  }

  std::string list_;
  // Filled by CheckOptions, which must run before Answer; empty means the list around the plan's
  // own pledge.
  std::vector<double> pledges_;
};

}  // namespace

// The returned command must outlive the parsing of `planner`, whose --pledge option writes into
// it.
std::unique_ptr<Command> DefineWhatIfCommand(CLI::App& planner) {
  return std::make_unique<WhatIfCommand>(planner);
}

}  // namespace planner::commands
