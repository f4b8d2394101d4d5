// The payoff engine and the number formatter, each beside a reference of the bare work.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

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
    plan = start;  // the run reorders the slots; BM_PlanResetOnly is what this costs
    engine::RunEngine(plan, schedule);
    benchmark::DoNotOptimize(schedule.Savings);
  }
  if (capped && schedule.MonthsWithout != engine::kBaselineMonthCap)
    state.SkipWithError("the baseline did not reach the month cap");
}

// The bare baseline arithmetic the engine cannot do without: the 30 creditors of the capped
// plan advanced side by side for the full 1000 months, with no stop test,
//   for month: for k: b[k] = b[k] * r[k] + b[k] - m[k]; paid[k] += m[k];
// in its fastest form: two creditors to a vector, each half of the creditors advanced through
// all the months with its balances and sums held in registers (the whole loop at once needs
// more registers than there are). The same arithmetic in the same order, so the same bits.
class BaselineArithmetic {
 public:
  BaselineArithmetic() {
    for (int k = 0; k < engine::kMaxCreditors; ++k) {
      const engine::Creditor& c = plan_.Creditors[k];
      balance_[k] = c.Balance;
      rate_[k] = c.Apr / 1200;
      minimum_[k] = c.MinimumPayment;
    }
  }
  void Run() const {
    static_assert(engine::kMaxCreditors == 2 * (8 + 7));
    double b[engine::kMaxCreditors], paid[engine::kMaxCreditors];
    benchmark::DoNotOptimize(balance_);
    Half<8>(0, b, paid);
    Half<7>(16, b, paid);
    benchmark::DoNotOptimize(b);
    benchmark::DoNotOptimize(paid);
  }

 private:
  using Pair = double __attribute__((vector_size(16)));

  template <int kPairs>
  [[gnu::always_inline]] void Half(int first, double* b_out, double* paid_out) const {
    Pair b[kPairs], paid[kPairs], r[kPairs], m[kPairs];
    for (int v = 0; v < kPairs; ++v) {
      std::memcpy(&b[v], &balance_[first + 2 * v], sizeof(Pair));
      std::memcpy(&r[v], &rate_[first + 2 * v], sizeof(Pair));
      std::memcpy(&m[v], &minimum_[first + 2 * v], sizeof(Pair));
      paid[v] = Pair{0, 0};
    }
    for (int n = 0; n < engine::kBaselineMonthCap; ++n) {
#pragma GCC unroll 8
      for (int v = 0; v < kPairs; ++v) {
        b[v] = b[v] * r[v] + b[v] - m[v];
        paid[v] += m[v];
      }
    }
    for (int v = 0; v < kPairs; ++v) {
      std::memcpy(&b_out[first + 2 * v], &b[v], sizeof(Pair));
      std::memcpy(&paid_out[first + 2 * v], &paid[v], sizeof(Pair));
    }
  }

  engine::Plan plan_ = FullPlan(true, engine::Strategy::kQuickElimination);
  double balance_[engine::kMaxCreditors], rate_[engine::kMaxCreditors],
      minimum_[engine::kMaxCreditors];
};

void BM_BaselineArithmeticReference(benchmark::State& state) {
  const BaselineArithmetic reference;
  for (auto _ : state) reference.Run();
}

// The full run and the reference timed in pairs, alternately first, so that both meet the
// same load: the counter `ratio` is the median of the pairs' ratios (run / reference). The
// timed figure is the run's own; the plan's reset before each pair is timed by neither, as
// the reference's own setup is not.
void RunToReference(benchmark::State& state, bool capped, engine::Strategy strategy) {
  using Clock = std::chrono::steady_clock;
  const BaselineArithmetic reference;
  const engine::Plan start = FullPlan(capped, strategy);
  engine::Plan plan;
  engine::PayoffSchedule schedule;
  const auto run = [&] {
    engine::RunEngine(plan, schedule);
    benchmark::DoNotOptimize(schedule.Savings);
  };
  std::vector<double> ratios;
  bool run_first = false;
  for (auto _ : state) {
    run_first = !run_first;
    plan = start;
    const Clock::time_point t0 = Clock::now();
    run_first ? run() : reference.Run();
    const Clock::time_point t1 = Clock::now();
    run_first ? reference.Run() : run();
    const Clock::time_point t2 = Clock::now();
    const double first = std::chrono::duration<double>(t1 - t0).count();
    const double second = std::chrono::duration<double>(t2 - t1).count();
    const double run_time = run_first ? first : second;
    state.SetIterationTime(run_time);
    ratios.push_back(run_time / (run_first ? second : first));
  }
  std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
  state.counters["ratio"] = ratios.empty() ? 0 : ratios[ratios.size() / 2];
}
void BM_EngineOrdinaryToReference(benchmark::State& state) {
  RunToReference(state, false, static_cast<engine::Strategy>(state.range(0)));
}
void BM_EngineBaselineCappedToReference(benchmark::State& state) {
  RunToReference(state, true, static_cast<engine::Strategy>(state.range(0)));
}

// The baseline step by itself.
void Baseline(benchmark::State& state, bool capped) {
  const engine::Plan plan = FullPlan(capped, engine::Strategy::kQuickElimination);
  engine::PayoffSchedule schedule;
  for (auto _ : state) {
    engine::ComputeBaseline(plan, schedule);
    benchmark::DoNotOptimize(schedule.PaidWithout);
  }
}
void BM_BaselineOrdinary(benchmark::State& state) {
  Baseline(state, false);
}
void BM_BaselineCapped(benchmark::State& state) {
  Baseline(state, true);
}

// The steps after the baseline, each by itself on the sorted plan; the argument is the
// strategy, plus 10 for the capped plan.
template <void (*Step)(const engine::Plan&, engine::PayoffSchedule&)>
void PlanStep(benchmark::State& state) {
  engine::Plan plan =
      FullPlan(state.range(0) >= 10, static_cast<engine::Strategy>(state.range(0) % 10));
  engine::PayoffSchedule schedule;
  engine::RunEngine(plan, schedule);
  for (auto _ : state) {
    Step(plan, schedule);
    benchmark::DoNotOptimize(schedule);
  }
}
// From the unsorted plan each time, the reset included.
void BM_SortOnly(benchmark::State& state) {
  engine::Plan start = FullPlan(false, engine::Strategy::kQuickElimination);
  engine::ComputeEliminationRatios(start);
  engine::Plan plan;
  for (auto _ : state) {
    plan = start;
    engine::SortCreditors(plan);
    benchmark::DoNotOptimize(plan);
  }
}

// What the per-run reset of the plan costs by itself, included in the full runs' figures
// (pausing the timer around it would cost more than the copy) but not in the paired ratios.
void BM_PlanResetOnly(benchmark::State& state) {
  const engine::Plan start = FullPlan(false, engine::Strategy::kHighestRate);
  engine::Plan plan;
  for (auto _ : state) {
    plan = start;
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
// The standard library's shortest fixed-notation writer with two decimals, into a buffer
// (it rounds the exact value half to even): the reference for FormatFixed.
void BM_ToCharsCentsReference(benchmark::State& state) {
  double v = 1234.56;
  char buf[64];
  for (auto _ : state) {
    const auto result = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
    benchmark::DoNotOptimize(buf);
    benchmark::DoNotOptimize(result.ptr);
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
BENCHMARK(BM_BaselineArithmeticReference)->Unit(benchmark::kMicrosecond);
// The argument is the strategy: 0 quick elimination, 1 highest rate, 2 finance charge.
BENCHMARK(BM_EngineOrdinaryToReference)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineBaselineCappedToReference)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselineOrdinary)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselineCapped)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlanStep<engine::ClearSchedule>)->Arg(1);
BENCHMARK(PlanStep<engine::SimulatePlan>)->Arg(1)->Arg(2)->Arg(10)->Arg(12);
BENCHMARK(PlanStep<engine::MarkYears>)->Arg(1)->Arg(10);
BENCHMARK(PlanStep<engine::TotalPlan>)->Arg(1)->Arg(10);
BENCHMARK(BM_SortOnly);
BENCHMARK(BM_PlanResetOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FormatFixedCents);
BENCHMARK(BM_ToCharsCentsReference);
BENCHMARK(BM_FormatAmount);

BENCHMARK_MAIN();
