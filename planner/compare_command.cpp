// planner compare: minimum payments only and every strategy side by side, with the plan's
// settings, each strategy's debt-free month and the best one marked.
#include "engine/format.h"
#include "planner/command.h"
#include "planner/commands.h"

namespace planner::commands {

namespace {

constexpr std::string_view kUndeterminedWord = "Undetermined";
constexpr std::string_view kNotPaidOff = "not paid off";

// One row of the comparison: minimum payments only, or a strategy's run.
struct Row {
  std::string name;
  std::string title;
  const PlanRun* run = nullptr;
  RunFigures figures;
};

// Both arguments are evaluated before the call, so the text is formatted even when the figure is
// unknown; the flag only decides whether it is shown.
std::string Known(bool known, const std::string& text) {
  return known ? text : std::string(kUndeterminedWord);
}

std::string Months(double value) {
  return Trimmed(engine::FormatMonths(value));
}

// Run builds three lists in step: the choices, their runs and the pointers given to BestRun.
// Position i means the same strategy in each, and Text and Document rely on that when they take a
// strategy's name from choices and its figures from runs. The strategies are run before the output
// format is looked at, so the text and the JSON report the same results.
class CompareCommand : public Command {
 public:
  explicit CompareCommand(CLI::App& planner)
      : Command(planner, "compare",
                "Minimum payments and every strategy side by side, the best marked") {
    AddPlanArgument(*this);
    AddOrderOption(app, order_);
    AddDateOption(app, date_, "The day the months are counted from");
    AddFormatOption(app, format_, {"text", "json"});
    AddOutputOption(*this, "the comparison");
  }

  Outcome Run(CommandLineDevices& devices) override {
    std::string error;
    const std::optional<engine::Plan> plan = LoadPlan(devices.files, plan_path, error);
    if (!plan) return Failed(kExitFileProblem, error);
    std::vector<StrategyChoice> choices;
    // The user's own order cannot be run without a list of creditors, so it is left out here and
    // appended after the loop only when the order option was given.
    for (const StrategyName& name : kStrategies) {
      if (name.option != kOwnOrder) choices.push_back({&name, {}, {}});
    }
    if (!order_.empty()) {
      // The order is checked against the loaded plan, which is why the plan has to be read first.
      // An order that does not fit it ends the command as a usage error, not as a file problem.
      std::optional<engine::SlotOrder> order = OwnOrder(*plan, order_, error);
      if (!order) return Failed(kExitUsage, error);
      choices.push_back(OwnOrderChoice(*plan, std::move(*order)));
    }
    // The runs are held by pointer so that each PlanRun stays at its address while the vector
    // grows; compared keeps raw pointers to them and must not outlive runs.
    std::vector<std::unique_ptr<PlanRun>> runs;
    std::vector<const PlanRun*> compared;
    for (const StrategyChoice& choice : choices) {
      runs.push_back(RunStrategy(*plan, choice));
      compared.push_back(runs.back().get());
    }
    // The index counts within compared and therefore also within choices and runs. It is empty
    // when no run qualifies as best.
    const std::optional<std::size_t> best = BestRun(compared);
    const base::Date today = DayOf(date_, devices.clock);
    if (format_ == "json")
      return {kExitSuccess, JsonText(Document(*plan, choices, runs, best, today)), {}};
    return {kExitSuccess, Text(*plan, choices, runs, best, today), {}};
  }

 private:
  std::string Text(const engine::Plan& plan, const std::vector<StrategyChoice>& choices,
                   const std::vector<std::unique_ptr<PlanRun>>& runs,
                   std::optional<std::size_t> best, const base::Date& today) const {
    // The column for remaining debt appears only if at least one run leaves something owed. The
    // same flag decides later whether a row gets that cell, so headings and cells stay in step.
    bool owing = false;
    for (const auto& run : runs) owing = owing || FiguresOf(*run).owed != 0;
    std::vector<TextTable::Column> columns = {{"Strategy", true}, {"Debt-free"},  {"Months"},
                                              {"Total interest"}, {"Total paid"}, {"Savings"}};
    if (owing) columns.push_back({"Still owed"});
    // The last column has no heading and holds the star of the best strategy.
    columns.push_back({""});
    TextTable table(std::move(columns));

    // The figures without a strategy are read from the first run's schedule, so runs must hold at
    // least one entry.
    const PlanRun& first = *runs.front();
    const RunFigures baseline = FiguresOf(first);
    const engine::PayoffSchedule& b = first.schedule;
    // This row stops after the total paid: savings, remaining debt and the star have no cell here,
    // as they belong to a strategy.
    std::vector<std::string> minimum = {
        "minimum",
        baseline.baseline_known ? MonthOf(plan, today, baseline.baseline_debt_free_month)
                                : std::string(kUndeterminedWord),
        Known(baseline.baseline_known, Months(b.MonthsWithout)),
        Known(baseline.baseline_known, Amount(b.InterestWithout)),
        Known(baseline.baseline_known, Amount(b.PaidWithout))};
    table.AddRow(std::move(minimum));
    for (std::size_t i = 0; i < runs.size(); ++i) {
      const RunFigures f = FiguresOf(*runs[i]);
      const engine::PayoffSchedule& s = runs[i]->schedule;
      // A debt-free month of 0 stands for a plan that does not clear its debts, so it is tested
      // before MonthOf turns the number into a calendar month.
      std::vector<std::string> row = {std::string(choices[i].name->option),
                                      f.debt_free_month != 0
                                          ? MonthOf(plan, today, f.debt_free_month)
                                          : std::string(kNotPaidOff),
                                      Known(f.plan_known, Months(s.MonthsUsing)),
                                      Known(f.plan_known, Amount(s.InterestUsing)),
                                      Known(f.plan_known, Amount(s.PaidUsing)),
                                      Known(f.plan_known && f.baseline_known, Amount(s.Savings))};
      // Once the column exists every strategy row needs a cell in it, so a run that owes nothing
      // adds an empty one; otherwise its star would slip one column to the left.
      if (owing) row.push_back(f.owed != 0 ? Amount(f.owed) : "");
      // An empty best compares unequal to any index, so no row is starred when there is no best
      // strategy.
      row.push_back(best == i ? "*" : "");
      table.AddRow(std::move(row));
    }

    std::string text = SettingsText(plan_path, plan, today, nullptr) + "\n" + table.Render() + "\n";
    // The key: each name of the table in words, the names aligned after the longest.
    constexpr std::size_t kKeyIndent = 10;
    // Resizing pads the name with blanks to 10 characters: "minimum" has 7 and gets 3 more. It
    // would also cut a longer name, so the indent must exceed the longest option name.
    const auto key = [&](std::string_view name, std::string title) {
      std::string head(name);
      head.resize(kKeyIndent, ' ');
      return head + title + "\n";
    };
    text += key("minimum", "Minimum payments only");
    for (const StrategyChoice& choice : choices) {
      std::string title(choice.name->title);
      if (choice.name->option == "rate") title += " (avalanche)";
      // Only a choice that carries creditor names needs the list form. Its head is padded the same
      // way, and the indent is passed on to ListLines together with the names.
      if (choice.order_names.empty()) {
        text += key(choice.name->option, title);
      } else {
        std::string head(choice.name->option);
        head.resize(kKeyIndent, ' ');
        text += ListLines(head + title + ": ", choice.order_names, kKeyIndent);
      }
    }
    text += best ? "\n* best strategy: the largest savings\n"
                 : "\nNo strategy clears every debt by the end of the sixth year.\n";
    return text;
  }

  Json Document(const engine::Plan& plan, const std::vector<StrategyChoice>& choices,
                const std::vector<std::unique_ptr<PlanRun>>& runs, std::optional<std::size_t> best,
                const base::Date& today) const {
    const RunFigures baseline = FiguresOf(*runs.front());
    const engine::PayoffSchedule& b = runs.front()->schedule;
    // Turns a figure that is not known into null, so a reader of the JSON never meets a
    // placeholder number. The text form prints a word in the same places.
    const auto known = [](bool is_known, Json value) { return is_known ? value : Json(nullptr); };
    Json strategies = Json::array();
    for (std::size_t i = 0; i < runs.size(); ++i) {
      const RunFigures f = FiguresOf(*runs[i]);
      const engine::PayoffSchedule& s = runs[i]->schedule;
      Json strategy = JsonStrategy(choices[i]);
      // These members are merged into the object JsonStrategy made for the choice; a key present
      // in both would take the value given here.
      strategy.update({
          {"debt_free", known(f.debt_free_month != 0, MonthOf(plan, today, f.debt_free_month))},
          {"months", known(f.plan_known, static_cast<int>(s.MonthsUsing))},
          {"interest", known(f.plan_known, JsonAmount(s.InterestUsing))},
          {"paid", known(f.plan_known, JsonAmount(s.PaidUsing))},
          {"savings", known(f.plan_known && f.baseline_known, JsonAmount(s.Savings))},
          {"still_owed", JsonAmount(f.owed)},
          {"best", best == i},
      });
      strategies.push_back(std::move(strategy));
    }
    return {
        {"plan", JsonSettings(plan_path, plan, today)},
        {"minimum_payments",
         {{"debt_free",
           known(baseline.baseline_known, MonthOf(plan, today, baseline.baseline_debt_free_month))},
          {"months", known(baseline.baseline_known, static_cast<int>(b.MonthsWithout))},
          {"interest", known(baseline.baseline_known, JsonAmount(b.InterestWithout))},
          {"paid", known(baseline.baseline_known, JsonAmount(b.PaidWithout))}}},
        {"strategies", strategies},
        {"best", best ? Json(choices[*best].name->option) : Json(nullptr)},
    };
  }

  // The constructor hands these members to the option helpers and Run reads them later. An empty
  // order_ means that no order of the user's own is compared.
  std::string order_;
  std::string date_;
  std::string format_;
};

}  // namespace

std::unique_ptr<Command> DefineCompareCommand(CLI::App& planner) {
  return std::make_unique<CompareCommand>(planner);
}

}  // namespace planner::commands
