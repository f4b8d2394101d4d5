// planner payoff: each debt in the order the money goes, with the month it is paid off.
#include "planner/command.h"
#include "planner/commands.h"
#include "reports/report_export.h"

namespace planner::commands {

namespace {

// Stands in for the month in the text table only; for the same debt the CSV leaves the cell empty
// and the JSON writes null.
constexpr std::string_view kNotPaidOff = "not paid off";

// Only exactly 1 takes the singular: 1 gives "1 month", while 0 and 12 give "0 months" and "12
// months".
std::string MonthsText(int months) {
  return std::to_string(months) + (months == 1 ? " month" : " months");
}

// Runs the chosen strategy once per answer and renders that single run in one of three forms. All
// three take their rows from CreditorPayoffs(run) and number them from 1 in the order they come,
// so the row order is the priority and must not be changed here.
class PayoffCommand : public PlanCommand {
 public:
  explicit PayoffCommand(CLI::App& planner)
      : PlanCommand(planner, "payoff", "Each debt in priority order and the month it is paid off",
                    "the table", {"text", "csv", "json"}) {}

  // A format other than csv or json falls through to the text table. The renderers get run->plan,
  // the plan the strategy was run on, rather than loaded.plan, so settings, months and payoffs all
  // belong together.
  Outcome Answer(const Loaded& loaded, CommandLineDevices& /*devices*/) override {
    const std::unique_ptr<PlanRun> run = RunStrategy(loaded.plan, loaded.choice);
    const base::Date& today = loaded.today;
    if (format_ == "csv") return {kExitSuccess, Csv(*run, today), {}};
    if (format_ == "json")
      return {kExitSuccess, JsonText(Document(*run, loaded.choice, today)), {}};
    return {kExitSuccess, Text(*run, loaded.choice, today), {}};
  }

 private:
  std::string Text(const PlanRun& run, const StrategyChoice& choice,
                   const base::Date& today) const {
    const std::vector<CreditorPayoff> payoffs = CreditorPayoffs(run);
    const RunFigures figures = FiguresOf(run);
    std::vector<TextTable::Column> columns = {{"", false},  {"Creditor", true}, {"Rate"},
                                              {"Balance"},  {"Paid off"},       {"Months"},
                                              {"Interest"}, {"Total paid"}};
    // The extra column appears only when the run as a whole leaves something owed. Each row below
    // tests the same total, so header and rows keep the same number of cells: eight, or nine with
    // this one.
    if (figures.owed != 0) columns.push_back({"Still owed"});
    TextTable table(std::move(columns));
    for (std::size_t i = 0; i < payoffs.size(); ++i) {
      const CreditorPayoff& p = payoffs[i];
      // The initializer list must follow the column order above cell for cell. A paid_off_month of
      // 0 means the debt is never paid off within the plan, so it must not reach MonthOf.
      std::vector<std::string> row = {std::to_string(i + 1) + ".",
                                      p.name,
                                      Rate(p.apr),
                                      Amount(p.balance),
                                      p.paid_off_month != 0
                                          ? MonthOf(run.plan, today, p.paid_off_month)
                                          : std::string(kNotPaidOff),
                                      std::to_string(p.paying_months),
                                      Amount(p.interest),
                                      Amount(p.paid)};
      // Tests the total first, to match the header, and then this debt: a creditor that is paid
      // off in a plan that is not debt-free still gets a cell, but an empty one.
      if (figures.owed != 0) row.push_back(p.owed != 0 ? Amount(p.owed) : "");
      table.AddRow(std::move(row));
    }
    std::string text = SettingsText(plan_path, run.plan, today, &choice) + "\n" + table.Render();
    const int start = engine::FirstPlanMonth(run.plan);
    text += "\n";
    if (figures.debt_free_month != 0) {
      // The span counts both ends, hence the + 1: a plan starting in month 3 and debt-free in
      // month 14 took 14 - 3 + 1 = 12 months.
      text += "Debt-free in " + MonthOf(run.plan, today, figures.debt_free_month) + ", after " +
              MonthsText(figures.debt_free_month - start + 1) + ".\n";
    } else {
      // A debt_free_month of 0 means money is still owed when the schedule reaches its last month,
      // so the sentence names that month and the amount left.
      text += "Not debt-free: " + Amount(figures.owed) + " still owed after " +
              MonthOf(run.plan, today, engine::kLastMonth) + ".\n";
    }
    // The baseline month and MonthsWithout are used only when the baseline is known; otherwise the
    // sentence gives the cap on baseline months instead of a date.
    if (figures.baseline_known) {
      text += "Minimum payments only: debt-free in " +
              MonthOf(run.plan, today, figures.baseline_debt_free_month) + ", after " +
              MonthsText(static_cast<int>(run.schedule.MonthsWithout)) + ".\n";
    } else {
      text += "Minimum payments only: not debt-free within " +
              std::to_string(engine::kBaselineMonthCap) + " months.\n";
    }
    return text;
  }

  // Unlike the text table, the nine columns are fixed and Still Owed is present even when nothing
  // is owed, so a reader can rely on the layout. Lines end in CR LF, header included.
  std::string Csv(const PlanRun& run, const base::Date& today) const {
    std::string csv =
        "Priority,Creditor,APR,Starting Balance,Paid Off,Months,Interest,Total Paid,Still Owed\r\n";
    int priority = 0;
    for (const CreditorPayoff& p : CreditorPayoffs(run)) {
      // The pre-increment makes the first row priority 1. The name goes through CsvText, while the
      // month is joined in as it is and so relies on MonthOf giving text without commas or quotes.
      csv += std::to_string(++priority) + "," + reports::CsvText(p.name) + "," +
             reports::CsvAmount(p.apr) + "," + reports::CsvAmount(p.balance) + "," +
             (p.paid_off_month != 0 ? MonthOf(run.plan, today, p.paid_off_month) : "") + "," +
             std::to_string(p.paying_months) + "," + reports::CsvAmount(p.interest) + "," +
             reports::CsvAmount(p.paid) + "," + reports::CsvAmount(p.owed) + "\r\n";
    }
    return csv;
  }

  // Each key is present whatever the outcome; what has no answer is null, so a reader need not
  // test for missing keys.
  Json Document(const PlanRun& run, const StrategyChoice& choice, const base::Date& today) const {
    const RunFigures figures = FiguresOf(run);
    // Month 0 stands for "never" in a creditor's payoff, in the plan's debt-free month and in the
    // baseline's, and this turns it into null before MonthOf could make a date of it.
    const auto month = [&](int m) { return m != 0 ? Json(MonthOf(run.plan, today, m)) : Json(); };
    Json creditors = Json::array();
    int priority = 0;
    for (const CreditorPayoff& p : CreditorPayoffs(run)) {
      // Each inner pair begins with a string, which is what makes Json build an object here and
      // not an array of arrays.
      creditors.push_back({{"priority", ++priority},
                           {"creditor", p.name},
                           {"apr", JsonAmount(p.apr)},
                           {"balance", JsonAmount(p.balance)},
                           {"paid_off", month(p.paid_off_month)},
                           {"months", p.paying_months},
                           {"interest", JsonAmount(p.interest)},
                           {"paid", JsonAmount(p.paid)},
                           {"still_owed", JsonAmount(p.owed)}});
    }
    const int start = engine::FirstPlanMonth(run.plan);
    return {
        {"plan", JsonSettings(plan_path, run.plan, today)},
        {"strategy", JsonStrategy(choice)},
        {"creditors", creditors},
        {"debt_free", month(figures.debt_free_month)},
        {"months",
         figures.debt_free_month != 0 ? Json(figures.debt_free_month - start + 1) : Json()},
        {"still_owed", JsonAmount(figures.owed)},
        {"minimum_payments",
         {{"debt_free", month(figures.baseline_debt_free_month)},
          {"months",
           figures.baseline_known ? Json(static_cast<int>(run.schedule.MonthsWithout)) : Json()}}},
    };
  }
};

}  // namespace

std::unique_ptr<Command> DefinePayoffCommand(CLI::App& planner) {
  return std::make_unique<PayoffCommand>(planner);
}

}  // namespace planner::commands
