#include "setup/setup_app.h"

#include "setup/main_screen.h"
#include "setup/setup_menu.h"

namespace setup {

void StartUp(SetupApp& app) {
  // The status line came with the console and the window save buffers live in the screen
  // object; then the printer set-up and the configuration.
  app.StartTextAttr = app.screen().TextAttr();
  printer::StartPrinterSetup(app.Printers);
  config::LoadConfiguration(app.Config, app.Printers, app.files);
}

void RunInstall(SetupApp& app) {
  tui::Screen& screen = app.screen();
  screen.OpenWindow(app.StartupWindow, tui::FrameStyle::kBlank, {3, 2, 78, 24}, {7, 0, 7, 0}, "");
  app.ChangesPending = false;
  app.WorkingPrinter = app.ActivePrinter;

  screen.SetTextWindow(1, 1, 80, 25);
  screen.ClearTextWindow();
  screen.CursorHidden();
  if (screen.IsMonochrome()) {
    // Colours cannot be chosen on a monochrome display: the printer menu is all there is.
    do printer::RunPrinterMenu(app.Printers, app.WorkingPrinter);
    while (!QuitCheck(app));
  } else {
    DrawPalette(app);
    DrawMainScreen(app);
    RunSetupMenu(app);
  }

  screen.EndProgram(app.StartupWindow, app.StartTextAttr);
}

}  // namespace setup
