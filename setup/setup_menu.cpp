/*
 * Runs the set-up menu as a loop around one bar picker: when the picker ends with an item chosen,
 * the loop carries it out, or for the quit item asks QuitCheck whether to stop. The save item and
 * the quit question both save through SaveSetup. ChangesPending ties the parts together:
 * FactoryDefaults sets it, a written file clears it, and QuitCheck ends without a question only
 * while it is false.
 */
#include "setup/setup_menu.h"

#include <cctype>
#include <utility>
#include <vector>

#include "config/configuration.h"
#include "platform/keys.h"
#include "printer/printer_setup.h"
#include "setup/colour_menus.h"
#include "setup/main_screen.h"
#include "setup/notices.h"
#include "tui/bar_picker.h"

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
    // Items count from 1 and colour groups from 0: item 1 becomes group 0, item 6 group 5.
    RunColourMenu(app, static_cast<ColourGroup>(item - 1));
  } else if (item == kPrinterItem) {
    printer::RunPrinterMenu(app.printer_setup, app.config.WorkingPrinter);
  } else if (item == kSaveItem) {
    SaveSetup(app, true);
  }
}

// The bar's item plain (its hot letter in the first-letter colour) or highlighted.
void PaintItem(SetupApp& app, int item, bool highlighted) {
  const config::ColourScheme& c = app.config.Colours;
  const int row = MenuRow(item);
  if (highlighted) {
    app.screen().PaintAttr(kMenuBarColumn, row, c.MenuHighlightFg, c.MenuHighlightBg,
                           kMenuBarCells);
    return;
  }
  app.screen().PaintAttr(kMenuBarColumn, row, c.MenuOptions, c.MenuBackground, kMenuBarCells);
  // Painted second because the line above covers this cell too; in the other order the letter
  // would lose its colour.
  app.screen().PaintAttr(kMenuBarColumn + 1, row, c.MenuFirstLetter, c.MenuBackground, 1);
}

}  // namespace

SaveOutcome SaveSetup(SetupApp& app, bool show_message) {
  app.config.ActivePrinter = app.config.WorkingPrinter;
  if (app.config.ConfigLoaded && !AskOverwrite(app)) return SaveOutcome::kDeclined;
  if (!config::SaveConfiguration(app.config, app.console, app.files, show_message)) {
    ShowNotSavedNotice(app);
    return SaveOutcome::kFailed;
  }
  // Reached only once the file is written; a declined or failed save leaves the flag as it was.
  app.ChangesPending = false;
  return SaveOutcome::kSaved;
}

bool QuitCheck(SetupApp& app) {
  // Noted in the flag before SaveSetup can run, since that makes the two printers equal. After a
  // failed save the flag alone still tells that there are changes.
  if (app.config.WorkingPrinter != app.config.ActivePrinter) app.ChangesPending = true;
  if (!app.ChangesPending) return true;
  tui::SavedWindow question;
  // SaveSetup runs only if the first call returns true. A declined overwrite is not a failure, so
  // the program then ends without saving.
  const bool failed =
      AskSaveBeforeQuit(app, question) && SaveSetup(app, false) == SaveOutcome::kFailed;
  app.screen().CloseWindow(question);
  if (failed) return false;
  app.ChangesPending = false;
  return true;
}

void FactoryDefaults(SetupApp& app) {
  // Comes before the drawing, so that what follows works from the factory colours.
  config::SetFactoryDefaults(app.config, app.screen());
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
  tui::BarPicker picker(
      app.console,
      {.items = std::move(items),
       .paint = [&app](int item, bool highlighted) { PaintItem(app, item, highlighted); },
       .esc_leaves = false,
       .own_keys = [&app](platform::Key key, int) -> tui::BarStep {
         if (key == platform::keys::kF7) FactoryDefaults(app);
         // A letter moves the bar and chooses the item in one step.
         if (const int item = HotKeyItem(key); item != 0) return {.move_to = item, .choose = true};
         return {};
       },
       .moved = [&app](int item) { app.SetupMenuItem = item; },
       // The bar afresh before every key: a colour sub-menu redraws the menu box under it.
       .before_wait = [&app] { DrawMenuBar(app); },
       .no_status = true},
      app.SetupMenuItem);
  for (;;) {
    picker.Run();
    if (picker.current() != kQuitItem) {
      CarryOut(app, picker.current());
    } else if (QuitCheck(app)) {
      return;
    }
  }
}

}  // namespace setup
