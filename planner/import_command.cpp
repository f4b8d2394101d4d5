// planner import: a plan file made from a list of debts in CSV or JSON, every creditor held to
// the entry form's rules.
#include "engine/creditor_rules.h"
#include "planfiles/file_names.h"
#include "planfiles/plan_file.h"
#include "planfiles/plan_text.h"
#include "planner/command.h"
#include "planner/commands.h"

namespace planner::commands {

namespace {

// The last part of a path: the file's own name.
std::string FileNameOf(const std::string& path) {
  return path.substr(path.find_last_of('/') + 1);
}

// A name the planner saves under and lists: 1 to 8 characters and the extension .TDF.
bool IsPlanFileName(const std::string& name) {
  const std::size_t point = name.rfind('.');
  return point != std::string::npos &&
         planfiles::UpperCaseName(name.substr(point)) == planfiles::kPlanFileExtension &&
         planfiles::IsPlanBaseName(name.substr(0, point));
}

class ImportCommand : public Command {
 public:
  explicit ImportCommand(CLI::App& planner)
      : Command(planner, "import",
                "A plan file from a list of debts: CSV with a header row, or export's JSON") {
    app.add_option("FILE", input_, "The list (CSV or JSON); - reads standard input")->required();
    // Not the shared -o: that one takes the command's answer, here the note on standard output.
    app.add_option("-o,--output", plan_out_, "The plan file to write (NAME.TDF)")->required();
    app.add_option("--pledge", pledge_, "Pledge money each month (default 0)");
    app.add_option("--start-month", start_month_, "Start month 1..12 (default: this month)")
        ->check(CLI::Range(1, 12));
    app.add_option("--plan", plan_kind_, "Liquidation plan 1 or 2 (default 1)")
        ->check(CLI::IsMember({1, 2}));
    app.add_flag("--force", force_, "Replace an existing plan file");
  }

  Outcome Run(CommandLineDevices& devices) override {
    if (!IsPlanFileName(FileNameOf(plan_out_))) {
      return Failed(kExitUsage,
                    plan_out_ + ": a plan file is named with 1 to 8 characters and .TDF");
    }
    std::optional<double> pledge;
    if (!pledge_.empty()) {
      pledge = planfiles::ReadAmount(pledge_);
      if (!pledge || engine::RoundToCents(*pledge) != *pledge ||
          engine::CheckPledgeMoney(*pledge) != engine::LimitCheck::kAccepted) {
        return Failed(kExitUsage, "--pledge: " + pledge_ +
                                      ": not an amount from 0.00 to 99999.99 with at most two "
                                      "decimals");
      }
    }

    // Only a plan file is ever replaced, and only when asked to.
    if (devices.files.KindOfPath(plan_out_) != platform::PathKind::kMissing) {
      if (!force_)
        return Failed(kExitFileProblem, plan_out_ + ": already exists (--force replaces it)");
      engine::Plan old;
      if (planfiles::DecodePlanFile(
              devices.files.ReadPathStart(plan_out_, planfiles::kPlanRecordSize).bytes, old) !=
          planfiles::PlanFileLoad::kLoaded)
        return Failed(kExitFileProblem, plan_out_ + ": not a plan file, so it is not replaced");
    }

    std::string error;
    std::optional<std::string> text = ReadList(devices, error);
    if (!text) return Failed(kExitFileProblem, error);
    const bool truncated = text->size() > planfiles::kMaxPlanTextBytes;
    if (truncated) text->resize(planfiles::kMaxPlanTextBytes);
    planfiles::PlanText list = planfiles::ReadPlanText(*text, truncated);
    if (!list.Problems.empty()) {
      const std::string shown = input_ == "-" ? "stdin" : input_;
      std::string report;
      for (const planfiles::TextProblem& problem : list.Problems)
        report += planfiles::FormatProblem(shown, problem) + "\n";
      devices.write_err(report);
      const std::size_t count = list.Problems.size();
      return Failed(kExitFileProblem, shown + ": " + std::to_string(count) +
                                          (count == 1 ? " problem" : " problems") +
                                          ", no plan file written");
    }

    // An option beats the file; without either, a fresh plan's settings.
    engine::Plan& plan = list.Plan;
    plan.PlanKind = plan_kind_ != 0 ? static_cast<engine::PlanKind>(plan_kind_)
                                    : list.Settings.PlanKind.value_or(engine::PlanKind::kImmediate);
    plan.StartMonth = static_cast<std::uint8_t>(
        start_month_ != 0 ? start_month_
                          : list.Settings.StartMonth.value_or(devices.clock.Today().month));
    plan.PledgeMoney = pledge.value_or(list.Settings.PledgeMoney.value_or(0));
    if (!planfiles::StorePlanFileAtPath(devices.files, plan_out_, plan))
      return Failed(kExitFileProblem, plan_out_ + ": cannot be written; nothing was changed");
    const int count = plan.CreditorCount;
    return {kExitSuccess,
            plan_out_ + ": " + std::to_string(count) + (count == 1 ? " creditor" : " creditors") +
                " imported\n",
            {}};
  }

 private:
  // The list's text, at most one byte past the most that is read, or why it cannot be had.
  std::optional<std::string> ReadList(CommandLineDevices& devices, std::string& error) {
    constexpr std::size_t kAsked = planfiles::kMaxPlanTextBytes + 1;
    if (input_ == "-") {
      std::optional<std::string> text = devices.read_in ? devices.read_in(kAsked) : std::nullopt;
      if (!text) error = "standard input: cannot be read";
      return text;
    }
    platform::FileRead read = devices.files.ReadPathStart(input_, kAsked);
    if (read.status == platform::ReadStatus::kOk) return std::move(read.bytes);
    error = input_ + ": " +
            (read.status == platform::ReadStatus::kReadError ? "cannot be read"
                                                             : OpenProblem(devices.files, input_));
    return std::nullopt;
  }

  std::string input_;
  std::string plan_out_;
  std::string pledge_;
  int start_month_ = 0;  // 0: from the file, or this month
  int plan_kind_ = 0;    // 0: from the file, or Plan 1
  bool force_ = false;
};

}  // namespace

std::unique_ptr<Command> DefineImportCommand(CLI::App& planner) {
  return std::make_unique<ImportCommand>(planner);
}

}  // namespace planner::commands
