// One line for a screen test: a virtual console, the program's console on it and a colour
// scheme with the factory values.
//
//   class PledgeTest : public testsupport::ScreenTest {};
//   TEST_F(PledgeTest, ...) { vc.Script("4", "Visa", keys::kEnter); ... vc.Row(9) ... }
#pragma once

#include <gtest/gtest.h>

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

}  // namespace testsupport
