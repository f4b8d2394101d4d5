#include "planner/startup.h"

#include "planner/backdrop.h"
#include "planner/main_menu.h"

namespace planner {

namespace {

// A stand-in until the printer set-up is built; its own help windows will pick their fixed
// colours by the display type.
void StartPrinterSetUp(App&) {}

// Colours and printer from the configuration file; until that file is read, the factory
// values (with the monochrome scheme on a monochrome display).
void LoadConfiguration(App& app) {
  config::SetFactoryColours(app.Colours);
  config::ApplyMonochromeOverride(app.Colours, app.screen().IsMonochrome());
  app.ActivePrinter = config::FactoryPrinter();
  app.WorkingPrinter = app.ActivePrinter;
}

void StartReportSink(App& app) {
  reports::ClearScreenLines(app.Sink);
  app.Sink.SinkStopped = false;
}

}  // namespace

void StartUp(App& app) {
  // The window save buffers live in the screen object, located when the console was built.
  app.StartTextAttr = app.screen().TextAttr();
  StartPrinterSetUp(app);
  LoadConfiguration(app);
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

  screen.CloseWindow(app.Backdrop);
  screen.CursorNormal();
  screen.SetTextAttr(app.StartTextAttr);
  screen.SetTextWindow(1, 1, 80, 25);
  screen.ClearTextWindow();
  screen.Present();
}

}  // namespace planner
