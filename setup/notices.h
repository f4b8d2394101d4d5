// The set-up program's own boxes. Their colours are fixed, not taken from the colour scheme.
#pragma once

#include "setup/setup_app.h"

namespace setup {

// The red notice that F7 works only in the main menu; closed by Esc alone.
void ShowNotAvailableNotice(SetupApp& app);

// The question before quitting with changes; true for Y, false for N (other keys are
// ignored).
bool AskSaveBeforeQuit(SetupApp& app);

// The question before replacing the configuration file; true only for Y.
bool AskOverwrite(SetupApp& app);

// The configuration file could not be written; any key closes the notice.
void ShowNotSavedMessage(SetupApp& app);

}  // namespace setup
