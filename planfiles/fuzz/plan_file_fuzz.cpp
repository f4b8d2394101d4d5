// Fuzz entry point for loading plan files: any bytes must give a loaded plan that saves and
// loads again unchanged, or a refusal that leaves the plan untouched.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/plan.h"
#include "planfiles/plan_file.h"

namespace {

bool SamePlan(const engine::Plan& a, const engine::Plan& b) {
  if (a.CreditorCount != b.CreditorCount || a.StartMonth != b.StartMonth ||
      a.PlanKind != b.PlanKind || a.PledgeMoney != b.PledgeMoney || a.Strategy != b.Strategy ||
      a.FileName != b.FileName) {
    return false;
  }
  for (int i = 0; i < engine::kMaxCreditors; ++i) {
    const engine::Creditor& x = a.Creditors[i];
    const engine::Creditor& y = b.Creditors[i];
    if (x.Name != y.Name || x.Apr != y.Apr || x.Balance != y.Balance ||
        x.MinimumPayment != y.MinimumPayment || x.EliminationRatio != y.EliminationRatio) {
      return false;
    }
  }
  return true;
}

engine::Plan SamplePlan() {
  engine::Plan plan;
  plan.Strategy = engine::Strategy::kQuickElimination;
  plan.FileName = "SAMPLE";
  plan.CreditorCount = 1;
  plan.Creditors[0] = {"VISA        ", 18.5, 1200.0, 40.0, 0.0};
  return plan;
}

void CheckLoad(std::string_view bytes) {
  const engine::Plan before = SamplePlan();
  engine::Plan plan = before;
  const planfiles::PlanFileLoad result = planfiles::DecodePlanFile(bytes, plan);
  if (result != planfiles::PlanFileLoad::kLoaded) {
    if (!SamePlan(plan, before)) std::abort();
    return;
  }
  if (plan.CreditorCount > engine::kMaxCreditors || plan.Strategy != before.Strategy ||
      plan.FileName != before.FileName) {
    std::abort();
  }
  const planfiles::PlanFileRecord record = planfiles::MakePlanFileRecord(plan);
  engine::Plan again = before;
  const std::string_view saved(reinterpret_cast<const char*>(record.Bytes.data()),
                               record.Bytes.size());
  if (planfiles::DecodePlanFile(saved, again) != planfiles::PlanFileLoad::kLoaded ||
      !SamePlan(plan, again)) {
    std::abort();
  }
}

}  // namespace

// Each input is loaded as it stands, and also read as (offset, byte) pairs patched into a
// valid record, so that mutations also reach the loading past the marker checks.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CheckLoad(std::string_view(reinterpret_cast<const char*>(data), size));

  engine::Plan plan = SamplePlan();
  plan.CreditorCount = 3;
  plan.Creditors[1] = {"MORTGAGE", 6.5, 99999.99, 900.0, 0.009};
  plan.Creditors[2] = {"", 0.0, 0.0, 0.0, 0.5};
  planfiles::PlanFileRecord record = planfiles::MakePlanFileRecord(plan);
  for (std::size_t i = 0; i + 2 < size; i += 3) {
    const std::size_t offset = (std::size_t{data[i]} << 8 | data[i + 1]) % record.Bytes.size();
    record.Bytes[offset] = data[i + 2];
  }
  CheckLoad(
      std::string_view(reinterpret_cast<const char*>(record.Bytes.data()), record.Bytes.size()));
  return 0;
}
