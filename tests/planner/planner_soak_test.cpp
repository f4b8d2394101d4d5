// The planner under a soak of random keys (see tests/support/soak.h). The short run here is
// part of every test run; `make soak` runs a million keys (SOAK_KEYS and SOAK_SEED set it).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/plan.h"
#include "planfiles/file_names.h"
#include "planfiles/plan_file.h"
#include "planner/app.h"
#include "planner/startup.h"
#include "tests/support/soak.h"

namespace {

using testsupport::SoakWorld;
using testsupport::WeightedKey;

// The keys of the planner's screens: menu digits and hot letters, the letters of the boxes
// (Y/N, S/L/N, R/A), what the number and name fields take, and the editing and paging keys.
std::vector<WeightedKey> PlannerKeys() {
  std::vector<WeightedKey> mix = testsupport::KeysOf("0123456789", 6);
  for (const auto& more :
       {testsupport::KeysOf("CSIEVTPFWQYNLRA", 3), testsupport::KeysOf("cstqynlra", 1),
        testsupport::KeysOf("abdghjkmoxz.- ", 1)}) {
    mix.insert(mix.end(), more.begin(), more.end());
  }
  const std::vector<WeightedKey> toolkit = testsupport::ToolkitKeys();
  mix.insert(mix.end(), toolkit.begin(), toolkit.end());
  return mix;
}

// A plan as a user could have entered it, or now and then one with names that leave gaps
// and values no entry screen would take.
engine::Plan RandomPlan(SoakWorld& world) {
  engine::Plan plan;
  plan.PlanKind = static_cast<engine::PlanKind>(world.Uniform(0, 3));
  plan.StartMonth = static_cast<std::uint8_t>(world.Uniform(0, 13));
  plan.PledgeMoney = world.Uniform(0, 50000) / 100.0;
  const bool odd = world.Chance(20);
  const int count = world.Uniform(0, engine::kMaxCreditors);
  for (int k = 0; k < count; ++k) {
    engine::Creditor& c = plan.Creditors[odd ? world.Uniform(0, engine::kMaxCreditors - 1) : k];
    c.Name = world.Bytes(world.Uniform(1, engine::kNameLength));
    c.Apr = world.Uniform(0, 3000) / 100.0;
    c.Balance = world.Uniform(1, 5'000'000) / 100.0;
    c.MinimumPayment = world.Uniform(1, 100'000) / 100.0;
    if (odd) {
      c.Balance *= world.Uniform(-2, 2);
      c.Apr *= world.Uniform(0, 1000);
    }
  }
  return plan;
}

// Plan files appear, change, break and vanish under a few names, in either case.
void ChurnPlanFiles(SoakWorld& world) {
  static const char* const kNames[] = {"BUDGET.TDF", "A.TDF", "PLAN2.TDF", "low.tdf", "X1.TDF"};
  const std::string name = kNames[world.Uniform(0, 4)];
  const planfiles::PlanFileRecord record = planfiles::MakePlanFileRecord(RandomPlan(world));
  std::string bytes(reinterpret_cast<const char*>(record.Bytes.data()), record.Bytes.size());
  switch (world.Uniform(0, 7)) {
    case 0:
      world.files.Remove(name);
      return;
    case 1:  // some bytes changed
      for (int n = world.Uniform(1, 30); n > 0; --n)
        bytes[world.Uniform(0, static_cast<int>(bytes.size()) - 1)] =
            static_cast<char>(world.Uniform(0, 255));
      break;
    case 2:  // cut short
      bytes.resize(world.Uniform(0, static_cast<int>(bytes.size()) - 1));
      break;
    case 3:
      bytes = world.Bytes(world.Uniform(0, 1200));
      break;
    case 4:
      world.files.PutOther("DIR.TDF");
      return;
    default:
      break;
  }
  world.files.Put(name, bytes);
}

void Churn(SoakWorld& world) {
  if (world.Chance(25)) {
    testsupport::ChurnConfigFile(world);
  } else {
    ChurnPlanFiles(world);
  }
}

// What always holds for the plan, whatever was typed or loaded: the count within the 30
// slots, the slots beyond it free, no value that is not a number. While a record is being
// entered its slot, the one after the count, holds what was typed so far.
void CheckPlan(const engine::Plan& plan, bool entering, std::vector<std::string>& broken) {
  if (plan.CreditorCount > engine::kMaxCreditors) {
    broken.push_back("creditor count " + std::to_string(plan.CreditorCount));
  }
  if (!std::isfinite(plan.PledgeMoney)) broken.push_back("pledge money not a number");
  const int free_from = plan.CreditorCount + (entering ? 1 : 0);
  for (int k = 0; k < engine::kMaxCreditors; ++k) {
    const engine::Creditor& c = plan.Creditors[k];
    const std::string slot = "slot " + std::to_string(k + 1);
    if (k >= free_from && !c.Name.empty()) broken.push_back(slot + " beyond the count");
    if (c.Name.size() > engine::kNameLength) broken.push_back(slot + " name too long");
    for (double value : {c.Apr, c.Balance, c.MinimumPayment, c.EliminationRatio}) {
      if (!std::isfinite(value)) broken.push_back(slot + " holds a value that is not a number");
    }
  }
}

// A file the planner wrote: a plan file holds the plan in memory to the byte, the
// configuration file (written on a first start) the configuration.
void CheckWritten(const planner::App& app, const std::string& name, const std::string& content,
                  std::vector<std::string>& broken) {
  if (name.size() < 4 || planfiles::UpperCaseName(name.substr(name.size() - 4)) != ".TDF") {
    testsupport::CheckConfigWritten(app.config, name, content, broken);
    return;
  }
  const planfiles::PlanFileRecord record = planfiles::MakePlanFileRecord(app.Plan);
  if (content !=
      std::string_view(reinterpret_cast<const char*>(record.Bytes.data()), record.Bytes.size())) {
    broken.push_back(name + " was written with other contents than the plan");
  }
}

void RunPlannerOnce(SoakWorld& world) {
  planner::App app(*world.console, world.printer, world.files);
  world.check = [&app](std::vector<std::string>& broken) { CheckPlan(app.Plan, true, broken); };
  world.written = [&app](const std::string& name, const std::string& content,
                         std::vector<std::string>& broken) {
    CheckWritten(app, name, content, broken);
  };
  planner::StartUp(app);
  planner::RunPlanner(app);
  world.CheckWrittenFiles();
  CheckPlan(app.Plan, false, world.broken);
}

const testsupport::SoakProgram kPlanner{"planner", RunPlannerOnce, PlannerKeys(), Churn};

TEST(PlannerSoak, RandomKeysKeepThePlanAndTheScreenWhole) {
  testsupport::ExpectSoakHolds(kPlanner, 20261220);
}

}  // namespace
