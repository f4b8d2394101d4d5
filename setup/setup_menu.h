// The set-up program's main menu (the menu box of the miniature), saving and quitting.
#pragma once

#include "setup/setup_app.h"

namespace setup {

// Runs the menu until the user quits and the quit check lets the program end.
void RunSetupMenu(SetupApp& app);

enum class SaveOutcome {
  kSaved,
  kDeclined,  // the user would not replace the existing file
  kFailed,    // the file could not be written; the user was told
};

// Writes the configuration from the colours and WorkingPrinter, asking first when the file
// existed at start-up; with show_message the save is confirmed in a window.
SaveOutcome SaveSetup(SetupApp& app, bool show_message);

// At quit: a printer being edited counts as a change; with changes the user is asked
// whether to save them. False when the user chose to save and the save failed, so that
// the program goes on with the changes kept.
bool QuitCheck(SetupApp& app);

// F7: the factory colours and printer (the printer being edited stays) on the whole
// miniature.
void FactoryDefaults(SetupApp& app);

}  // namespace setup
