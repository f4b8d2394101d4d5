// The full engine run on a full creditor table.
#include <benchmark/benchmark.h>

#include <string>

#include "base/numbers.h"
#include "engine/format.h"
#include "engine/plan.h"

namespace {

// 30 creditors of assorted rates and balances; when `capped`, every minimum payment only
// covers the interest, so each baseline runs the full 1000 months.
engine::Plan FullPlan(bool capped, engine::Strategy strategy) {
  engine::Plan plan;
  for (int k = 0; k < engine::kMaxCreditors; ++k) {
    engine::Creditor& c = plan.Creditors[k];
    c.Name = "CREDITOR " + std::to_string(k + 1);
    c.Apr = 6 + (k * 7) % 19;
    c.Balance = 500 + (k * 1373) % 9000;
    c.MinimumPayment = capped ? c.Apr * c.Balance / 1200 : c.Balance / 24;
  }
  plan.CreditorCount = engine::kMaxCreditors;
  plan.StartMonth = 3;
  plan.PledgeMoney = 250;
  plan.Strategy = strategy;
  return plan;
}

void RunFull(benchmark::State& state, bool capped, engine::Strategy strategy) {
  const engine::Plan start = FullPlan(capped, strategy);
  engine::Plan plan;
  engine::PayoffSchedule schedule;
  for (auto _ : state) {
    state.PauseTiming();
    plan = start;  // the run reorders the slots
    state.ResumeTiming();
    engine::RunEngine(plan, schedule);
    benchmark::DoNotOptimize(schedule.Savings);
  }
  if (capped && schedule.MonthsWithout != engine::kBaselineMonthCap)
    state.SkipWithError("the baseline did not reach the month cap");
}

// What the per-run reset of the plan costs by itself, to subtract from the figures above.
void BM_PlanResetOnly(benchmark::State& state) {
  const engine::Plan start = FullPlan(false, engine::Strategy::kHighestRate);
  engine::Plan plan;
  for (auto _ : state) {
    state.PauseTiming();
    plan = start;
    state.ResumeTiming();
    benchmark::DoNotOptimize(plan);
  }
}

void BM_EngineOrdinary(benchmark::State& state) {
  RunFull(state, false, engine::Strategy::kHighestRate);
}
void BM_EngineOrdinaryFinanceCharge(benchmark::State& state) {
  RunFull(state, false, engine::Strategy::kHighestFinanceCharge);
}
void BM_EngineBaselineCapped(benchmark::State& state) {
  RunFull(state, true, engine::Strategy::kQuickElimination);
}
void BM_EngineBaselineCappedFinanceCharge(benchmark::State& state) {
  RunFull(state, true, engine::Strategy::kHighestFinanceCharge);
}

// A report writes one amount per creditor and month.
void BM_FormatFixedCents(benchmark::State& state) {
  double v = 1234.56;
  for (auto _ : state) {
    benchmark::DoNotOptimize(base::FormatFixed(v, 2));
    v += 0.01;
  }
}
void BM_FormatAmount(benchmark::State& state) {
  double v = 12345.67;
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::FormatAmount(v));
    v += 0.01;
  }
}

}  // namespace

BENCHMARK(BM_EngineOrdinary)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineOrdinaryFinanceCharge)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineBaselineCapped)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineBaselineCappedFinanceCharge)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlanResetOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FormatFixedCents);
BENCHMARK(BM_FormatAmount);

BENCHMARK_MAIN();
