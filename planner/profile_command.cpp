// planner profile: the financial profile's nine figures as the screen shows them.
#include <array>

#include "planner/command.h"
#include "planner/commands.h"
#include "planner/financial_profile.h"

namespace planner::commands {

namespace {

// The profile window's rows 4..18 from column 20, without trailing blanks.
std::string ProfileText(const PlanRun& run) {
  constexpr int kFirstRow = 4, kLastRow = 18;
  std::array<std::string, kLastRow - kFirstRow + 1> rows;
  const auto put = [&](int column, int row, std::string_view text) {
    std::string& line = rows[static_cast<std::size_t>(row - kFirstRow)];
    const auto at = static_cast<std::size_t>(column - kProfileLabelColumn);
    if (line.size() < at + text.size()) line.resize(at + text.size(), ' ');
    line.replace(at, text.size(), text);
  };
  for (const ProfileHeading& heading : kProfileHeadings)
    put(heading.Column, heading.Row, heading.Text);
  const std::array<std::string, 9> values = ProfileValues(run.plan, run.schedule);
  for (std::size_t i = 0; i < kProfileLabels.size(); ++i) {
    put(kProfileLabelColumn, kProfileLabels[i].Row, kProfileLabels[i].Text);
    put(kProfileValueColumn, kProfileLabels[i].Row, values[i]);
  }
  std::string text;
  for (std::string& line : rows) {
    line.erase(line.find_last_not_of(' ') + 1);
    text += line + "\n";
  }
  return text;
}

class ProfileCommand : public Command {
 public:
  explicit ProfileCommand(CLI::App& planner)
      : Command(planner, "profile", "The financial profile: the nine figures") {
    AddPlanArgument(*this);
    strategy_.Add(app);
  }

  Outcome Run(CommandLineDevices& devices) override {
    std::string error;
    const std::optional<engine::Plan> plan = LoadPlan(devices.files, plan_path, error);
    if (!plan) return Failed(kExitFileProblem, error);
    return {kExitSuccess, ProfileText(*RunStrategy(*plan, strategy_.Chosen().strategy)), {}};
  }

 private:
  StrategyOptions strategy_;
};

}  // namespace

std::unique_ptr<Command> DefineProfileCommand(CLI::App& planner) {
  return std::make_unique<ProfileCommand>(planner);
}

}  // namespace planner::commands
