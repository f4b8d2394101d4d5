#include "setup/startup.h"

#include "setup/main_screen.h"
#include "setup/setup_menu.h"

namespace setup {

void StartUp(SetupApp& app) {
  // The status line came with the console and the window save buffers live in the screen
  // object; then the printer set-up and the configuration.
  app.start_text_attr = app.screen().TextAttr();
  printer::StartPrinterSetup(app.printer_setup);
  config::LoadConfiguration(app.config, app.printer_setup, app.files);
}

void RunInstall(SetupApp& app) {
  tui::Screen& screen = app.screen();
  screen.OpenWindow(app.startup_window, tui::FrameStyle::kBlank, {3, 2, 78, 24}, {7, 0, 7, 0}, "");
  app.ChangesPending = false;
  app.config.WorkingPrinter = app.config.ActivePrinter;

  screen.SetTextWindow(1, 1, 80, 25);
  screen.ClearTextWindow();
  screen.CursorHidden();
  if (screen.IsMonochrome()) {
    // Colours cannot be chosen on a monochrome display: the printer menu is all there is.
    do printer::RunPrinterMenu(app.printer_setup, app.config.WorkingPrinter);
    while (!QuitCheck(app));
  } else {
    DrawPalette(app);
    DrawMainScreen(app);
    RunSetupMenu(app);
  }

  screen.EndProgram(app.startup_window, app.start_text_attr);
}

}  // namespace setup
