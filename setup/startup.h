// The set-up program's start-up and main body.
#pragma once

#include "setup/setup_app.h"

namespace setup {

// The start-up operations, in order: status line and printer channel (the devices exist
// already), window memory, printer set-up, configuration.
void StartUp(SetupApp& app);

// Draws the miniature of the planner's main screen and runs the set-up menu until the user
// quits (only the printer menu on a monochrome display), then restores the screen.
void RunInstall(SetupApp& app);

}  // namespace setup
