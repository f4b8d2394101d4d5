// Runs the plan-file fuzz entry point on random and mutated buffers, so that every test run
// covers it under the sanitizers; `make fuzz` runs it under libFuzzer for longer. Each
// loaded plan also runs through the engine and six reports, which sets the number of runs.
#include <gtest/gtest.h>

#include <random>
#include <string_view>
#include <vector>

#include "fuzz/plan_file_fuzz.cpp"

namespace {

TEST(PlanFileFuzz, RandomAndMutatedBuffersNeverBreakTheLoad) {
  int loaded = 0, refused = 0;
  std::mt19937 random(20240611);
  engine::Plan plan;
  plan.PlanKind = engine::PlanKind::kImmediate;
  plan.StartMonth = 3;
  plan.PledgeMoney = 100;
  plan.CreditorCount = 30;
  for (int i = 0; i < engine::kMaxCreditors; ++i) {
    plan.Creditors[i] = {"CREDITOR " + std::to_string(i), 1.0 * i, 100.0 * i + 0.37, 12.34, 0.01};
  }
  const planfiles::PlanFileRecord valid = planfiles::MakePlanFileRecord(plan);
  auto byte = [&] { return static_cast<std::uint8_t>(random() & 0xFF); };

  for (int run = 0; run < 800; ++run) {
    std::vector<std::uint8_t> buffer;
    if (run % 3 == 0) {
      buffer.resize(random() % 1300);
      for (auto& b : buffer) b = byte();
    } else {
      // A valid record with some bytes changed, sometimes cut or lengthened.
      buffer.assign(valid.Bytes.begin(), valid.Bytes.end());
      for (int flips = 1 + static_cast<int>(random() % 40); flips > 0; --flips) {
        buffer[random() % buffer.size()] = byte();
      }
      // Mostly keep the bytes that are checked, so that the loading itself is exercised.
      if (run % 5 != 0) {
        for (std::size_t at : {0, 1, 188, 369, 550}) buffer[at] = valid.Bytes[at];
      }
      if (run % 7 == 0) buffer.resize(random() % buffer.size());
      if (run % 11 == 0) buffer.resize(buffer.size() + random() % 50, byte());
    }
    // The entry point aborts on a broken load invariant; the sanitizers catch the rest.
    LLVMFuzzerTestOneInput(buffer.data(), buffer.size());
    engine::Plan target;
    const std::string_view bytes(reinterpret_cast<const char*>(buffer.data()), buffer.size());
    const bool ok = planfiles::DecodePlanFile(bytes, target) == planfiles::PlanFileLoad::kLoaded;
    ++(ok ? loaded : refused);
  }
  // Both outcomes are reached, so the buffers exercise the loading and not only its refusals.
  EXPECT_GT(loaded, 100);
  EXPECT_GT(refused, 100);
}

}  // namespace
