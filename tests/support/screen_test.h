// One line for a screen test: a virtual console, the program's console on it and a colour
// scheme with the factory values.
//
//   class PledgeTest : public testsupport::ScreenTest {};
//   TEST_F(PledgeTest, ...) { vc.Script("4", "Visa", keys::kEnter); ... vc.Row(9) ... }
#pragma once

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "config/colour_scheme.h"
#include "tests/support/virtual_console.h"
#include "tui/console.h"
#include "tui/screen.h"

namespace testsupport {

struct TestConsole {
  VirtualConsole vc;
  tui::Console console{tui::Devices{vc, vc, vc, vc}};
  tui::Screen& screen = console.screen();
  config::ColourScheme colours;  // factory values

  // The screen as the program holds it now, presented or not.
  ScreenView Live() const { return ScreenView(screen.buffer()); }
  // A monochrome display, with the colour scheme it forces.
  void UseMonochrome() {
    vc.SetMonochrome(true);
    config::SetMonochromeColours(colours);
  }
};

class ScreenTest : public ::testing::Test, public TestConsole {};

// Screens kept by a script (Then) to hold one run against another: a run driven by clicks
// against the same run driven by keys.
struct ScreenShots {
  std::vector<platform::ScreenBuffer> shots;
  // Keeps the screen the program waits on when it next reads a key.
  void Shot(VirtualConsole& vc) {
    vc.Then([this, &vc] { shots.push_back(vc.screen()); });
  }
};

// The same number of screens, each the same cell for cell; the two are shown where not.
inline void ExpectSameScreens(const ScreenShots& got, const ScreenShots& expected,
                              std::string_view label) {
  ASSERT_EQ(got.shots.size(), expected.shots.size()) << label;
  ASSERT_FALSE(expected.shots.empty()) << label;
  for (std::size_t i = 0; i < expected.shots.size(); ++i) {
    EXPECT_EQ(got.shots[i], expected.shots[i]) << label << ", screen " << i + 1 << ": got\n"
                                               << ScreenView(got.shots[i]).Dump() << "expected\n"
                                               << ScreenView(expected.shots[i]).Dump();
  }
}

}  // namespace testsupport
