// The set-up program's working data, alive from start-up to exit.
#pragma once

#include <array>

#include "config/program_context.h"
#include "tui/screen.h"

namespace setup {

inline constexpr int kColourGroups = 6;

// One per program run; main (or a test) creates it and hands it to every screen.
struct SetupApp : config::ProgramContext {
  using ProgramContext::ProgramContext;

  // Something was changed since start-up or the last save.
  bool ChangesPending = false;
  int SetupMenuItem = 1;  // the highlighted main-menu item, 1..9
  // Per colour group, the element its sub-menu opens on (1-based).
  std::array<int, kColourGroups> remembered_element = {1, 1, 1, 1, 1, 1};

  tui::SavedWindow startup_window;  // the screen as it was when the program started
};

}  // namespace setup
