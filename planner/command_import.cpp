/*
 * Builds a plan from a list of debts and stores it as one file. The order matters: the options,
 * the target and then the list are checked, and the single store call comes last, so a refusal on
 * the way leaves the target as it was. Both paths are split into a directory and a name, because
 * files are read, probed and written by name within a directory's store.
 */
#include "planner/command_import.h"

#include <memory>
#include <optional>

#include "engine/creditor_rules.h"
#include "planfiles/plan_file.h"
#include "planfiles/plan_text.h"
#include "platform/posix_file_store.h"

namespace planner {

namespace {

struct PathParts {
  std::string directory;  // empty: the current directory
  std::string name;
};

// Cuts at the last slash: a/b/X.TDF gives a/b and X.TDF, a bare X.TDF gives an empty directory,
// and /X.TDF gives / because an empty directory would mean the current one.
PathParts SplitPath(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return {"", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// The files of a path's directory: the command line's own store for the current one.
class DirectoryFiles {
 public:
  DirectoryFiles(const std::string& directory, platform::FileStore& current) {
    // A store is created only for a named directory and lives as long as this object; otherwise
    // store_ borrows the caller's, which has to outlive it.
    if (!directory.empty()) own_ = std::make_unique<platform::PosixFileStore>(directory);
    store_ = own_ ? own_.get() : &current;
  }
  platform::FileStore& operator*() { return *store_; }

 private:
  std::unique_ptr<platform::PosixFileStore> own_;
  platform::FileStore* store_ = nullptr;
};

// A name the planner saves under and lists: 1 to 8 characters and the extension .TDF.
bool IsPlanFileName(const std::string& name) {
  // The last point divides the name, so my.debts.TDF is tested as my.debts and .TDF; the extension
  // matches in any case, and a name without a point is refused.
  const std::size_t point = name.rfind('.');
  return point != std::string::npos &&
         planfiles::UpperCaseName(name.substr(point)) == planfiles::kPlanFileExtension &&
         planfiles::IsPlanBaseName(name.substr(0, point));
}

int Refuse(CommandLineDevices& devices, int status, const std::string& why) {
  devices.write_err("planner: " + why + "\n");
  return status;
}

// The list's text, at most one byte past the most that is read, or why it cannot be had.
std::optional<std::string> ReadList(const std::string& input, CommandLineDevices& devices,
                                    std::string& error) {
  // One byte past the limit tells a list of exactly the limit from a longer one, which the caller
  // then marks as truncated.
  constexpr std::size_t kAsked = planfiles::kMaxPlanTextBytes + 1;
  if (input == "-") {
    // read_in may be unset, and calling an empty std::function throws, so that counts as
    // unreadable input.
    std::optional<std::string> text = devices.read_in ? devices.read_in(kAsked) : std::nullopt;
    if (!text) error = "standard input: cannot be read";
    return text;
  }
  const PathParts parts = SplitPath(input);
  DirectoryFiles files(parts.directory, devices.files);
  platform::FileRead read = (*files).ReadFileStart(parts.name, kAsked);
  switch (read.status) {
    case platform::ReadStatus::kOk:
      return std::move(read.bytes);
    case platform::ReadStatus::kCannotOpen:
      error = input +
              ((*files).Exists(parts.name) ? ": not a file that can be read" : ": no such file");
      return std::nullopt;
    case platform::ReadStatus::kReadError:
      error = input + ": cannot be read";
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

CLI::App* AddImportCommand(CLI::App& app, ImportOptions& options) {
  CLI::App* command = app.add_subcommand(
      "import", "A plan file from a list of debts: CSV with a header row, or export's JSON");
  command->add_option("FILE", options.input, "The list (CSV or JSON); - reads standard input")
      ->required();
  command->add_option("-o,--output", options.output, "The plan file to write (NAME.TDF)")
      ->required();
  command->add_option("--pledge", options.pledge, "Pledge money each month (default 0)");
  // The range applies only to a value that is given, so the initial 0 survives to mean that the
  // option was absent.
  command->add_option("--start-month", options.start_month, "Start month 1..12 (default: this)")
      ->check(CLI::Range(1, 12));
  command->add_option("--plan", options.plan, "Liquidation plan 1 or 2 (default 1)")
      ->check(CLI::IsMember({1, 2}));
  command->add_flag("--force", options.force, "Replace an existing plan file");
  return command;
}

int RunImport(const ImportOptions& options, CommandLineDevices& devices) {
  const PathParts out = SplitPath(options.output);
  if (!IsPlanFileName(out.name)) {
    return Refuse(devices, kExitUsage,
                  options.output + ": a plan file is named with 1 to 8 characters and .TDF");
  }
  // Left empty when the option is absent, so that a given 0.00 still overrides an amount in the
  // list.
  std::optional<double> pledge;
  if (!options.pledge.empty()) {
    pledge = planfiles::ReadAmount(options.pledge);
    // Comparing with the rounded value refuses a fraction of a cent, such as 10.005, instead of
    // silently storing a different amount.
    if (!pledge || engine::RoundToCents(*pledge) != *pledge ||
        engine::CheckPledgeMoney(*pledge) != engine::LimitCheck::kAccepted) {
      return Refuse(devices, kExitUsage,
                    "--pledge: " + options.pledge +
                        ": not an amount from 0.00 to 99999.99 with at most two decimals");
    }
  }

  // Only a plan file is ever replaced, and only when asked to.
  DirectoryFiles files(out.directory, devices.files);
  if ((*files).Exists(out.name)) {
    if (!options.force) {
      return Refuse(devices, kExitFileProblem,
                    options.output + ": already exists (--force replaces it)");
    }
    engine::Plan old;
    if (planfiles::FetchPlanFile(*files, out.name, old) != planfiles::PlanFileLoad::kLoaded) {
      return Refuse(devices, kExitFileProblem,
                    options.output + ": not a plan file, so it is not replaced");
    }
  }

  std::string error;
  // Read only after the target has been accepted, so standard input is not consumed by an import
  // that is refused for its options or its target.
  std::optional<std::string> text = ReadList(options.input, devices, error);
  if (!text) return Refuse(devices, kExitFileProblem, error);
  const bool truncated = text->size() > planfiles::kMaxPlanTextBytes;
  // Cuts off the extra byte; the flag tells the parser that the text stops before the list does.
  if (truncated) text->resize(planfiles::kMaxPlanTextBytes);
  planfiles::PlanText list = planfiles::ReadPlanText(*text, truncated);
  if (!list.Problems.empty()) {
    const std::string shown = options.input == "-" ? "stdin" : options.input;
    std::string report;
    for (const planfiles::TextProblem& problem : list.Problems)
      report += planfiles::FormatProblem(shown, problem) + "\n";
    devices.write_err(report);
    return kExitFileProblem;
  }

  // An option beats the file; without either, a fresh plan's settings.
  engine::Plan& plan = list.Plan;
  // The cast relies on the parser having let through only 1 or 2. A 0 means not given, and then
  // the list's setting is used, or kImmediate when it has none.
  plan.PlanKind = options.plan != 0 ? static_cast<engine::PlanKind>(options.plan)
                                    : list.Settings.PlanKind.value_or(engine::PlanKind::kImmediate);
  plan.StartMonth = static_cast<std::uint8_t>(
      options.start_month != 0 ? options.start_month
                               : list.Settings.StartMonth.value_or(devices.clock.Today().month));
  plan.PledgeMoney = pledge.value_or(list.Settings.PledgeMoney.value_or(0));
  if (!planfiles::StorePlanFileAs(*files, out.name, plan)) {
    return Refuse(devices, kExitFileProblem,
                  options.output + ": cannot be written; nothing was changed");
  }
  // The plan is saved: a reader that cannot take the note changes nothing of that.
  const int count = plan.CreditorCount;
  devices.write_out(options.output + ": " + std::to_string(count) +
                    (count == 1 ? " creditor" : " creditors") + " imported\n");
  return kExitSuccess;
}

}  // namespace planner
