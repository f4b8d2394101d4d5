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
  app.start_text_attr = app.screen().TextAttr();
  printer::StartPrinterSetup(app.printer_setup);
  config::LoadConfiguration(app.config, app.printer_setup, app.files);
  StartReportSink(app);
}

void RunPlanner(App& app, const StartingPlan& plan) {
  tui::Screen& screen = app.screen();
  screen.CursorHidden();
  screen.SetTextWindow(1, 1, 80, 25);
  DrawBackdrop(app, tui::FrameStyle::kDouble);

  const config::ColourScheme& c = app.config.Colours;
  app.console.SetHelpColours({c.HelpForeground, c.HelpHighlightFg, c.HelpBorder, c.HelpTitle,
                              c.HelpBackground, c.HelpHighlightBg});
  engine::ResetPlan(app.Plan, app.console.clock().Today());
  ShowFileName(app);
  if (plan.files != nullptr) {
    planfiles::FileContext context = MakeFileContext(app, *plan.files);
    // Load ends silently on a file it cannot open; one named at start says so instead.
    if (planfiles::LoadChosenPlanFile(context, plan.name) == planfiles::PlanFileLoad::kCannotOpen)
      planfiles::ShowFileError(context, planfiles::FileMessage::kReadError);
  }

  RunMainMenu(app);

  screen.EndProgram(app.backdrop, app.start_text_attr);
}

}  // namespace planner
