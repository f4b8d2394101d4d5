// The planner's start-up and main body.
#pragma once

#include "planner/app.h"

namespace planner {

// The start-up operations, in order: status line and printer channel (the devices exist
// already), window memory, printer help colours, configuration, report sink.
void StartUp(App& app);

// Draws the main screen, empties the plan, runs the main menu until the user quits and
// restores the screen the program started on.
void RunPlanner(App& app);

}  // namespace planner
