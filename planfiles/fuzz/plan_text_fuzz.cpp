// Fuzz entry point for reading plans as text: any bytes, read as CSV or JSON, must give either
// problems, each on a line of the text, or a plan that keeps every entry rule; such a plan,
// written as JSON and read back, must give the same plan file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/creditor_rules.h"
#include "engine/plan.h"
#include "planfiles/plan_file.h"
#include "planfiles/plan_text.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

std::string FileBytes(const engine::Plan& plan) {
  const planfiles::PlanFileRecord record = planfiles::MakePlanFileRecord(plan);
  return std::string(record.Bytes.begin(), record.Bytes.end());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  planfiles::PlanText read = planfiles::ReadPlanText(text);
  const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n') +
                                         std::count(text.begin(), text.end(), '\r'));
  for (const planfiles::TextProblem& problem : read.Problems) {
    Check(problem.Line >= 0 && problem.Line <= lines && !problem.What.empty());
  }
  if (!read.Problems.empty()) return 0;

  engine::Plan& plan = read.Plan;
  Check(plan.CreditorCount >= 1 && plan.CreditorCount <= engine::kMaxCreditors);
  for (int k = 0; k < plan.CreditorCount; ++k) {
    const engine::Creditor& c = plan.Creditors[static_cast<std::size_t>(k)];
    Check(c.Name.size() == static_cast<std::size_t>(engine::kNameLength));
    Check(engine::CheckName(c.Name) == engine::NameCheck::kAccepted);
    Check(engine::CheckApr(c.Apr) == engine::LimitCheck::kAccepted);
    Check(engine::CheckBalance(c.Balance) == engine::LimitCheck::kAccepted);
    Check(engine::CheckPayment(c, c.MinimumPayment) == engine::LimitCheck::kAccepted);
  }
  if (read.Settings.PledgeMoney) {
    Check(engine::CheckPledgeMoney(*read.Settings.PledgeMoney) == engine::LimitCheck::kAccepted);
  }
  plan.PlanKind = read.Settings.PlanKind.value_or(engine::PlanKind::kImmediate);
  plan.StartMonth = static_cast<std::uint8_t>(read.Settings.StartMonth.value_or(1));
  plan.PledgeMoney = read.Settings.PledgeMoney.value_or(0);

  // As export would see it: the plan loaded from the file it was saved as.
  const std::string bytes = FileBytes(plan);
  engine::Plan loaded;
  Check(planfiles::DecodePlanFile(bytes, loaded) == planfiles::PlanFileLoad::kLoaded);
  planfiles::PlanText again = planfiles::ReadPlanText(planfiles::PlanJson(loaded));
  Check(again.Problems.empty());
  again.Plan.PlanKind = *again.Settings.PlanKind;
  again.Plan.StartMonth = static_cast<std::uint8_t>(*again.Settings.StartMonth);
  again.Plan.PledgeMoney = *again.Settings.PledgeMoney;
  Check(FileBytes(again.Plan) == bytes);
  return 0;
}
