// planner profile: the financial profile's nine figures as the screen shows them.
#include <array>

#include "planner/command.h"
#include "planner/commands.h"
#include "planner/financial_profile.h"

namespace planner::commands {

namespace {

// The profile window's rows 4..18 from column 20, without trailing blanks.
std::string ProfileText(const PlanRun& run) {
  // Both ends count, so the array has 18 - 4 + 1 = 15 lines and screen row 4 is index 0.
  constexpr int kFirstRow = 4, kLastRow = 18;
  std::array<std::string, kLastRow - kFirstRow + 1> rows;
  // Writes text into the lines as if they were the screen, padding with blanks only as far as
  // needed. Five characters placed 30 columns right of the label column make the line at least 35
  // long. A column left of kProfileLabelColumn or a row outside 4..18 would give an index out of
  // range.
  const auto put = [&](int column, int row, std::string_view text) {
    std::string& line = rows[static_cast<std::size_t>(row - kFirstRow)];
    const auto at = static_cast<std::size_t>(column - kProfileLabelColumn);
    if (line.size() < at + text.size()) line.resize(at + text.size(), ' ');
    line.replace(at, text.size(), text);
  };
  for (const ProfileHeading& heading : kProfileHeadings)
    put(heading.Column, heading.Row, heading.Text);
  // Values and labels are matched by index alone, so ProfileValues must keep the order of
  // kProfileLabels.
  const std::array<std::string, 9> values = ProfileValues(run.plan, run.schedule);
  for (std::size_t i = 0; i < kProfileLabels.size(); ++i) {
    put(kProfileLabelColumn, kProfileLabels[i].Row, kProfileLabels[i].Text);
    put(kProfileValueColumn, kProfileLabels[i].Row, values[i]);
  }
  std::string text;
  for (std::string& line : rows) {
    // On an empty or blank line find_last_not_of returns npos, and npos + 1 wraps to 0, so the
    // whole line is erased. Its newline is still added, which keeps the vertical spacing.
    line.erase(line.find_last_not_of(' ') + 1);
    text += line + "\n";
  }
  return text;
}

// The nine figures: the undetermined ones as null, with the condition beside them.
Json ProfileJson(const PlanRun& run) {
  const engine::PayoffSchedule& s = run.schedule;
  const bool baseline = !engine::BaselineUndetermined(s);
  const bool plan = !engine::PlanUndetermined(run.plan, s);
  // The value is built before the call either way; the flag only decides whether it or null is
  // passed on. Savings compares both sides, so it needs both to be determined.
  const auto known = [](bool is_known, Json value) { return is_known ? value : Json(nullptr); };
  return {
      {"without",
       {{"total_debts", JsonAmount(s.TotalDebts)},
        {"interest", known(baseline, JsonAmount(s.InterestWithout))},
        {"paid", known(baseline, JsonAmount(s.PaidWithout))},
        {"months", known(baseline, static_cast<int>(s.MonthsWithout))},
        {"determined", baseline}}},
      {"using",
       {{"total_debts", JsonAmount(s.TotalDebts)},
        {"interest", known(plan, JsonAmount(s.InterestUsing))},
        {"paid", known(plan, JsonAmount(s.PaidUsing))},
        {"months", known(plan, static_cast<int>(s.MonthsUsing))},
        {"determined", plan}}},
      {"savings", known(baseline && plan, JsonAmount(s.Savings))},
  };
}

class ProfileCommand : public PlanCommand {
 public:
  explicit ProfileCommand(CLI::App& planner)
      : PlanCommand(planner, "profile", "The financial profile: the nine figures", "the profile",
                    {"text", "json"}) {}

  Outcome Answer(const Loaded& loaded, CommandLineDevices& /*devices*/) override {
    const std::unique_ptr<PlanRun> run = RunStrategy(loaded.plan, loaded.choice);
    if (format_ == "json") {
      Json document = {{"plan", JsonSettings(plan_path, loaded.plan, loaded.today)},
                       {"strategy", JsonStrategy(loaded.choice)}};
      // Merges the keys without, using and savings into the top level beside plan and strategy,
      // instead of nesting them under a key of their own.
      document.update(ProfileJson(*run));
      return {kExitSuccess, JsonText(document), {}};
    }
    return {kExitSuccess, ProfileText(*run), {}};
  }
};

}  // namespace

std::unique_ptr<Command> DefineProfileCommand(CLI::App& planner) {
  return std::make_unique<ProfileCommand>(planner);
}

}  // namespace planner::commands
