// The planner prints with the printer definition of its configuration file.
#include <gtest/gtest.h>

#include <string>

#include "planner/app.h"
#include "tests/planner/planner_fixture.h"

namespace plannertest {
namespace {

// One string field of the file: its length byte, the text and 0xFF up to its capacity.
std::string Field(const std::string& text, std::size_t capacity) {
  return static_cast<char>(text.size()) + text + std::string(capacity - text.size(), '\xFF');
}

class PrinterConfigTest : public PlannerTest {};

TEST_F(PrinterConfigTest, ReportsAndWorksheetUseTheLoadedLaserSequences) {
  const std::string normal =
      "\x1b"
      "E";
  const std::string compressed = "\x1b(s16.66H";
  // Factory colours with zeros in the reserved places, then a laser printer.
  const std::string colours = {1, 11, 11, 11, 0,  1,  11, 11, 11, 1,  3,  11, 0,
                               0, 1,  11, 11, 11, 1,  3,  0,  0,  1,  11, 11, 1,
                               3, 0,  0,  1,  11, 11, 1,  3,  11, 11, 1,  3};
  const std::string file = colours + Field("Laser", 10) + Field("Custom Laser Printer", 80) +
                           Field(normal, 136) + Field(compressed, 136);
  ASSERT_EQ(file.size(), 404u);
  files.Put("Tulmo.Cfg", file);

  planner::StartUp(app);
  ASSERT_EQ(app.config.ActivePrinter.PrinterModel, "Custom Laser Printer");
  vc.Script(KeyForChar('4'), "Visa\r18\r1000\r50\r", keys::kEsc);
  // The payment schedule, printed from its viewer.
  vc.Press({KeyForChar('7'), keys::kF8, keys::kAltP, keys::kEsc});
  vc.Then([&] {
    const std::string& bytes = printer.received();
    EXPECT_TRUE(bytes.starts_with(compressed));
    EXPECT_TRUE(bytes.ends_with("\f" + normal));
    printer.ClearReceived();
  });
  // The worksheet, after its paper question.
  vc.Press({KeyForChar('9'), keys::kEnter});
  vc.Press({KeyForChar('Q'), keys::kEnter});
  planner::RunPlanner(app);
  EXPECT_TRUE(vc.ScriptDone());

  const std::string& worksheet = printer.received();
  EXPECT_TRUE(worksheet.starts_with(normal + "\r\n"));
  EXPECT_EQ(worksheet.find("\x1b@"), std::string::npos);
  EXPECT_EQ(worksheet.find('\x0f'), std::string::npos);
}

}  // namespace
}  // namespace plannertest
