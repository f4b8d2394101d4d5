// The configuration file as the set-up program reads and writes it.
#pragma once

#include "setup/setup_app.h"

namespace setup {

// Colours and ActivePrinter from the file, or the factory values when there is none.
void LoadConfiguration(SetupApp& app);
// Factory colours and printer, then the monochrome override.
void SetFactoryDefaults(SetupApp& app);
// Writes the file from the colours and WorkingPrinter; whether it was written.
bool WriteConfiguration(SetupApp& app);

}  // namespace setup
