// The planner's working data, alive from start-up to exit.
#pragma once

#include "config/program_context.h"
#include "engine/plan.h"
#include "reports/report_sink.h"
#include "tui/screen.h"

namespace planner {

// One per program run; main (or a test) creates it and hands it to every screen.
struct App : config::ProgramContext {
  using ProgramContext::ProgramContext;

  reports::ReportSink Sink{printer_channel};

  engine::Plan Plan;
  engine::PayoffSchedule Schedule;

  tui::SavedWindow backdrop;  // the screen as it was before the planner drew its own
  int MainMenuItem = 1;       // the highlighted main-menu item, 1..10
  int StrategyHighlight = 1;  // the line the strategy picker opens on, 1..3
};

}  // namespace planner
