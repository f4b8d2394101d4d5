// The main menu: ten items in a framed window, a highlight bar, hot keys and F1 help.
#pragma once

#include <array>
#include <string_view>

#include "planfiles/file_options.h"
#include "planner/app.h"

namespace planner {

using ScreenFn = void (*)(App&);

struct MainMenuEntry {
  std::string_view Label;
  std::string_view Description;  // shown on the prompt line while the item is highlighted
  char HotLetter;                // besides the digit; 0 for the quit item
  ScreenFn Run;                  // nullptr for the quit item
};

inline constexpr int kMainMenuItems = 10;
inline constexpr int kQuitItem = 10;

// The items in menu order; item k is entry k - 1.
const std::array<MainMenuEntry, kMainMenuItems>& MainMenuEntries();

// The file screens' context over the planner's plan and main screen, reading and writing files.
planfiles::FileContext MakeFileContext(App& app, platform::FileStore& files);

// Runs the main menu until the user quits with the quit item; the menu window is closed
// and the prompt line blanked on return.
void RunMainMenu(App& app);

}  // namespace planner
