// The planner's start-up and main body.
#pragma once

#include <string>

#include "planner/app.h"
#include "platform/devices.h"

namespace planner {

// The start-up operations, in order: status line and printer channel (the devices exist
// already), window memory, printer help colours, configuration, report sink.
void StartUp(App& app);

// A plan file to open as the program starts.
struct StartingPlan {
  platform::FileStore* files = nullptr;  // where it is; none: the program starts empty
  std::string name;                      // its name there
};

// Draws the main screen, empties the plan, loads the starting plan as the file picker's Load
// would, runs the main menu until the user quits and restores the screen the program started
// on.
void RunPlanner(App& app, const StartingPlan& plan = {});

}  // namespace planner
