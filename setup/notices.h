// The set-up program's own boxes. Their colours are fixed, not taken from the colour scheme.
#pragma once

#include "setup/setup_app.h"
#include "tui/screen.h"

namespace setup {

// The red notice that F7 works only in the main menu; closed by Esc alone.
void ShowNotAvailableNotice(SetupApp& app);

// The question before quitting with changes; true for Y, false for N (other keys are
// ignored). The question stays up in `window` until the caller closes it, so that the save
// a Y leads to runs over it.
bool AskSaveBeforeQuit(SetupApp& app, tui::SavedWindow& window);

// The question before replacing the configuration file; true only for Y.
bool AskOverwrite(SetupApp& app);

// The red notice that the configuration file could not be written; closed by Esc alone.
void ShowNotSavedNotice(SetupApp& app);

}  // namespace setup
