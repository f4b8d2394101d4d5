#include "setup/setup_menu.h"

#include <cctype>
#include <vector>

#include "config/configuration.h"
#include "platform/keys.h"
#include "printer/printer_setup.h"
#include "setup/colour_menus.h"
#include "setup/main_screen.h"
#include "setup/notices.h"

namespace setup {

namespace {

constexpr int kPrinterItem = 7, kSaveItem = 8, kQuitItem = 9;

// The item a letter key chooses, 0 for none.
int HotKeyItem(platform::Key key) {
  if (key.ch == 0) return 0;
  const int upper = std::toupper(key.ch);
  for (int item = 1; item <= kSetupMenuItems; ++item)
    if (MenuLetter(item) == upper) return item;
  return 0;
}

void CarryOut(SetupApp& app, int item) {
  if (item <= kColourGroups) {
    RunColourMenu(app, static_cast<ColourGroup>(item - 1));
  } else if (item == kPrinterItem) {
    printer::RunPrinterMenu(app.Printers, app.WorkingPrinter);
  } else if (item == kSaveItem) {
    SaveSetup(app, true);
  }
}

void MoveBar(SetupApp& app, int target) {
  if (target == app.SetupMenuItem) return;
  const config::ColourScheme& c = app.Colours;
  const int row = MenuRow(app.SetupMenuItem);
  app.screen().PaintAttr(kMenuBarColumn, row, c.MenuOptions, c.MenuBackground, kMenuBarCells);
  app.screen().PaintAttr(kMenuBarColumn + 1, row, c.MenuFirstLetter, c.MenuBackground, 1);
  app.SetupMenuItem = target;
  DrawMenuBar(app);
}

}  // namespace

SaveOutcome SaveSetup(SetupApp& app, bool show_message) {
  app.ActivePrinter = app.WorkingPrinter;
  if (app.Config.ConfigLoaded && !AskOverwrite(app)) return SaveOutcome::kDeclined;
  if (!config::SaveConfiguration(app.Config, app.console, app.files, show_message)) {
    ShowNotSavedNotice(app);
    return SaveOutcome::kFailed;
  }
  app.ChangesPending = false;
  return SaveOutcome::kSaved;
}

bool QuitCheck(SetupApp& app) {
  if (app.WorkingPrinter != app.ActivePrinter) app.ChangesPending = true;
  if (!app.ChangesPending) return true;
  tui::SavedWindow question;
  const bool failed =
      AskSaveBeforeQuit(app, question) && SaveSetup(app, false) == SaveOutcome::kFailed;
  app.screen().CloseWindow(question);
  if (failed) return false;
  app.ChangesPending = false;
  return true;
}

void FactoryDefaults(SetupApp& app) {
  config::SetFactoryDefaults(app.Config, app.screen());
  ResetBackdropGroup(app, false);
  ResetMenuGroup(app, false);
  ResetHelpGroup(app, false);
  ResetPrefGroup(app, false);
  ResetDialogGroup(app, false);
  ResetReportGroup(app, false);
  DrawMainScreen(app);
  app.ChangesPending = true;
}

void RunSetupMenu(SetupApp& app) {
  std::vector<tui::Rect> items;
  for (int item = 1; item <= kSetupMenuItems; ++item) {
    items.push_back(
        {kMenuBarColumn, MenuRow(item), kMenuBarColumn + kMenuBarCells - 1, MenuRow(item)});
  }
  for (;;) {
    DrawMenuBar(app);
    tui::ClickMap clicks;
    tui::AddBarItems(clicks, items, app.SetupMenuItem - 1);
    const platform::Key key = app.console.WaitKey(true, clicks);
    if (key == platform::keys::kUp) {
      MoveBar(app, app.SetupMenuItem == 1 ? kSetupMenuItems : app.SetupMenuItem - 1);
    } else if (key == platform::keys::kDown) {
      MoveBar(app, app.SetupMenuItem == kSetupMenuItems ? 1 : app.SetupMenuItem + 1);
    } else if (key == platform::keys::kF7) {
      FactoryDefaults(app);
    } else if (key == platform::keys::kEnter || HotKeyItem(key) != 0) {
      if (key != platform::keys::kEnter) MoveBar(app, HotKeyItem(key));
      if (app.SetupMenuItem != kQuitItem) {
        CarryOut(app, app.SetupMenuItem);
      } else if (QuitCheck(app)) {
        return;
      }
    }
  }
}

}  // namespace setup
