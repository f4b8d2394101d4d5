// The planner's data-entry screens on the virtual console: a fresh App over the backdrop,
// key scripts, and the error boxes the screens raised, read off the screen as they showed.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "config/colour_scheme.h"
#include "engine/plan.h"
#include "planner/app.h"
#include "planner/backdrop.h"
#include "platform/keys.h"
#include "tests/support/memory_file_store.h"
#include "tests/support/recording_printer.h"
#include "tests/support/screen_test.h"
#include "tests/support/virtual_console.h"

namespace data_entry_test {

using platform::Key;
namespace keys = platform::keys;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testsupport::MakeAttr;

class DataEntryTest : public testsupport::ScreenTest {
 protected:
  testsupport::RecordingPrinter printer;
  testsupport::MemoryFileStore files;  // empty
  planner::App app{console, printer, files};
  // The message of every error box, in the order they appeared.
  std::vector<std::string> boxes;

  void SetUp() override {
    config::SetFactoryColours(app.config.Colours);
    app.Plan.StartMonth = 1;
    planner::DrawBackdrop(app, tui::FrameStyle::kDouble);
    planner::ClearPromptLine(app);  // as every screen leaves the prompt line
    console.screen().Present();
  }

  // Typed text; '\r' is Enter.
  void Type(std::string_view text) { vc.Type(text); }
  void Press(Key key, int times = 1) { vc.Press(key, times); }
  // Runs a check when the program next waits for a key.
  void Then(std::function<void()> check) { vc.Then(std::move(check)); }

  // The program shows an error box now: its message is recorded and Esc closes it.
  void Box() {
    vc.Then([this] { boxes.push_back(BoxMessage()); });
    vc.Press(keys::kEsc);
  }

  // The inside of the single-line box on row 5, without the blank column on either side.
  std::string BoxMessage() const {
    const std::string row = vc.Row(5);
    const std::string bar = "\u2502";
    const std::size_t first = row.find(bar);
    const std::size_t last = row.rfind(bar);
    if (first == std::string::npos || last <= first) return "(no box)";
    const std::string inside = row.substr(first + bar.size(), last - first - bar.size());
    return inside.size() >= 2 ? inside.substr(1, inside.size() - 2) : inside;
  }

  // Puts a creditor straight into the next slot, as a loaded plan would.
  void AddCreditor(std::string name, double apr, double balance, double payment) {
    engine::Plan& plan = app.Plan;
    engine::Creditor& c = plan.Creditors[plan.CreditorCount];
    name.resize(engine::kNameLength, ' ');
    c.Name = name;
    c.Apr = apr;
    c.Balance = balance;
    c.MinimumPayment = payment;
    ++plan.CreditorCount;
  }

  std::string Text(int column, int row, int count) const { return vc.Text(column, row, count); }
  std::uint8_t Attr(int column, int row) const { return vc.Attr(column, row); }

  // The screen as the program last presented it, taken now.
  platform::ScreenBuffer Snapshot() {
    console.screen().Present();
    return vc.screen();
  }
  // The first cell where two screens differ, or empty when they are the same. The status
  // line (the clock on row 2, the lock indicators on row 25) is left out: it runs on its own.
  static std::string FirstDifference(const platform::ScreenBuffer& a,
                                     const platform::ScreenBuffer& b) {
    for (int row = 1; row <= 25; ++row)
      for (int column = 1; column <= 80; ++column)
        if (!IsStatusCell(column, row) && (a.at(column, row).ch != b.at(column, row).ch ||
                                           a.at(column, row).attr != b.at(column, row).attr))
          return "cell " + std::to_string(column) + "," + std::to_string(row) + ": " +
                 std::to_string(a.at(column, row).ch) + "/" +
                 std::to_string(a.at(column, row).attr) + " against " +
                 std::to_string(b.at(column, row).ch) + "/" +
                 std::to_string(b.at(column, row).attr);
    return {};
  }

  static bool IsStatusCell(int column, int row) {
    return (row == 2 && column >= 70 && column <= 77) || (row == 25 && column >= 67);
  }

  int ErrorTones() const { return vc.CountTones({777, 50}); }
};

}  // namespace data_entry_test
