// Formatting all three reports of a full plan, for the screen list and for the printer.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/plan.h"
#include "printer/printer_definition.h"
#include "reports/report_sink.h"
#include "reports/reports.h"
#include "tui/console.h"
#include "tui/printer_channel.h"

namespace {

// Devices that do nothing: the printer accepts everything, so no box is ever shown.
struct NullDevices : platform::Display,
                     platform::Keyboard,
                     platform::Clock,
                     platform::Speaker,
                     platform::Printer {
  void Present(const platform::ScreenBuffer&) override {}
  bool IsMonochrome() const override { return false; }
  // Esc is always ready, so code that does wait for a key gets one at once and the benchmark
  // cannot hang.
  std::optional<platform::Key> ReadKey(int) override { return platform::keys::kEsc; }
  bool KeyAvailable() override { return true; }
  bool CapsLock() const override { return false; }
  bool NumLock() const override { return false; }
  // A fixed date gives the reports the same input on every run.
  base::Date Today() const override { return {2026, 3, 7}; }
  platform::TimeOfDay Now() const override { return {}; }
  int MillisecondsToNextSecond() const override { return 1000; }
  void Tone(int, int) override {}
  void Wait(int) override {}
  bool Write(std::string_view bytes) override {
    bytes_ += bytes.size();
    return true;
  }
  // Total over all iterations; AllReports divides it down to one run.
  std::size_t bytes_ = 0;
};

// Rates run from 6 to 24 percent while the minimum is a sixtieth of the balance, so above 20
// percent a month's interest exceeds the minimum. For k = 5 the rate is 22 and the balance 8865:
// interest 162.53 against a minimum of 147.75.
engine::Plan FullPlan() {
  engine::Plan plan;
  for (int k = 0; k < engine::kMaxCreditors; ++k) {
    engine::Creditor& c = plan.Creditors[k];
    c.Name = "CREDITOR " + std::to_string(k + 1);
    // Pads the name with blanks to the fixed field width, and would cut a longer one.
    c.Name.resize(engine::kNameLength, ' ');
    c.Apr = 6 + (k * 7) % 19;
    c.Balance = 2000 + (k * 1373) % 9000;
    c.MinimumPayment = c.Balance / 60;
  }
  plan.CreditorCount = engine::kMaxCreditors;
  plan.StartMonth = 3;
  plan.PledgeMoney = 50;
  return plan;
}

void AllReports(benchmark::State& state, reports::Destination destination) {
  NullDevices devices;
  tui::Console console({devices, devices, devices, devices});
  tui::PrinterChannel channel(devices, console);
  reports::ReportSink sink(channel);
  engine::Plan plan = FullPlan();
  engine::PayoffSchedule schedule;
  // Run once ahead of the loop, so the timing covers the formatting alone. It reorders the plan's
  // slots, so the reports need this same plan beside its schedule.
  engine::RunEngine(plan, schedule);
  const printer::PrinterDefinition printer = printer::FactoryPrinter();
  const reports::ReportInputs inputs{plan, schedule, printer, devices.Today()};
  std::size_t lines = 0;
  for (auto _ : state) {
    // Inside the loop, so each iteration starts from a cleared list and the count below is that of
    // one run.
    reports::ClearScreenLines(sink);
    reports::PrintPaymentSchedule(inputs, sink, destination);
    reports::PrintBalanceReport(inputs, sink, destination);
    reports::PrintPriorityReport(inputs, sink, destination);
    lines = sink.Lines.Count();
    benchmark::DoNotOptimize(lines);
  }
  state.counters["screen_lines"] = static_cast<double>(lines);
  // The devices are created afresh in each call, so the byte total and the iteration count cover
  // the same runs.
  state.counters["printer_bytes_per_run"] =
      static_cast<double>(devices.bytes_) / static_cast<double>(state.iterations());
}

void BM_AllReportsToScreen(benchmark::State& state) {
  AllReports(state, reports::Destination::kToScreen);
}
void BM_AllReportsToPrinter(benchmark::State& state) {
  AllReports(state, reports::Destination::kToPrinter);
}
BENCHMARK(BM_AllReportsToScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AllReportsToPrinter)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
