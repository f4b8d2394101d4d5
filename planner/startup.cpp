#include "planner/startup.h"

#include "planner/backdrop.h"
#include "planner/main_menu.h"

namespace planner {

namespace {

void StartReportSink(App& app) {
  reports::ClearScreenLines(app.Sink);
  app.Sink.SinkStopped = false;
}

}  // namespace

void StartUp(App& app) {
  // The window save buffers live in the screen object, located when the console was built.
  app.StartTextAttr = app.screen().TextAttr();
  printer::StartPrinterSetup(app.Printers);
  config::LoadConfiguration(app.Config, app.Printers, app.files);
  StartReportSink(app);
}

void RunPlanner(App& app) {
  tui::Screen& screen = app.screen();
  screen.CursorHidden();
  screen.SetTextWindow(1, 1, 80, 25);
  DrawBackdrop(app, tui::FrameStyle::kDouble);

  const config::ColourScheme& c = app.Colours;
  app.console.SetHelpColours({c.HelpForeground, c.HelpHighlightFg, c.HelpBorder, c.HelpTitle,
                              c.HelpBackground, c.HelpHighlightBg});
  engine::ResetPlan(app.Plan, app.console.clock().Today());
  ShowFileName(app);

  RunMainMenu(app);

  screen.EndProgram(app.Backdrop, app.StartTextAttr);
}

}  // namespace planner
