// Shared set-up of the report tests: the test console, a recording printer behind the
// printer channel, a sink, and small plans run through the engine.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/plan.h"
#include "printer/printer_definition.h"
#include "reports/report_sink.h"
#include "reports/reports.h"
#include "tests/support/recording_printer.h"
#include "tests/support/screen_test.h"
#include "tui/printer_channel.h"

namespace reportstest {

struct CreditorEntry {
  const char* name;
  double apr, balance, minimum;
};

// A plan with the given creditors, run through the engine.
inline engine::Plan MakePlan(std::uint8_t start_month, double pledge,
                             const std::vector<CreditorEntry>& creditors,
                             engine::Strategy strategy = engine::Strategy::kHighestRate) {
  engine::Plan plan;
  plan.StartMonth = start_month;
  plan.PledgeMoney = pledge;
  plan.Strategy = strategy;
  for (const CreditorEntry& c : creditors) {
    engine::Creditor& slot = plan.Creditors[plan.CreditorCount++];
    slot.Name = c.name;
    slot.Name.resize(engine::kNameLength, ' ');
    slot.Apr = c.apr;
    slot.Balance = c.balance;
    slot.MinimumPayment = c.minimum;
  }
  return plan;
}

// The printer's bytes made readable: CR LF as a line end, control bytes by name.
inline std::string Readable(std::string_view bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      out += '\n';
      ++i;
    } else if (c == '\f') {
      out += "<FF>";
    } else if (c == '\x1b') {
      out += "<ESC>";
    } else if (c == '\x0f') {
      out += "<SI>";
    } else if (static_cast<unsigned char>(c) < 32) {
      out += "<" + std::to_string(static_cast<unsigned char>(c)) + ">";
    } else {
      out += c;
    }
  }
  return out;
}

// Lines of text split at '\n' (the last line may lack it).
inline std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// Compares text with a file under tests/data/reports; UPDATE_GOLDEN=1 rewrites the file.
inline void ExpectGolden(const std::string& name, const std::string& actual) {
  const std::string path = std::string(TEST_DATA_DIR) + "/reports/" + name;
  if (std::getenv("UPDATE_GOLDEN") != nullptr) {
    std::ofstream(path, std::ios::binary) << actual;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "missing golden file " << path;
  const std::string expected{std::istreambuf_iterator<char>(in), {}};
  const auto want = SplitLines(expected), got = SplitLines(actual);
  for (std::size_t i = 0; i < std::min(want.size(), got.size()); ++i) {
    ASSERT_EQ(want[i], got[i]) << name << " line " << i + 1;
  }
  EXPECT_EQ(want.size(), got.size()) << name;
  EXPECT_EQ(expected, actual) << name;
}

class ReportTest : public testsupport::ScreenTest {
 protected:
  ReportTest() { vc.SetDate(2026, 3, 7); }

  std::vector<std::string> ScreenLines() const {
    std::vector<std::string> lines;
    for (const reports::ScreenLine* l = sink.Lines.First(); l != nullptr; l = l->Next) {
      lines.push_back(l->Text);
    }
    return lines;
  }

  reports::ReportInputs Inputs() const { return {plan, schedule, printer_def, vc.Today()}; }

  void Run(const std::vector<CreditorEntry>& creditors, std::uint8_t start_month = 7,
           double pledge = 150.75) {
    plan = MakePlan(start_month, pledge, creditors);
    engine::RunEngine(plan, schedule);
  }

  testsupport::RecordingPrinter printer;
  tui::PrinterChannel channel{printer, console};
  reports::ReportSink sink{channel};
  printer::PrinterDefinition printer_def = printer::FactoryPrinter();
  engine::Plan plan;
  engine::PayoffSchedule schedule;
};

}  // namespace reportstest
