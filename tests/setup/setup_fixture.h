// A fresh set-up program on the virtual console for every test.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "config/colour_scheme.h"
#include "config/config_file.h"
#include "platform/keys.h"
#include "setup/startup.h"
#include "tests/support/memory_file_store.h"
#include "tests/support/recording_printer.h"
#include "tests/support/screen_test.h"

namespace setuptest {

namespace keys = platform::keys;
using platform::KeyForChar;
using testsupport::MakeAttr;
using testsupport::ScreenView;

class SetupTest : public testsupport::ScreenTest {
 protected:
  // A configuration file with the factory settings, as if written by an earlier run.
  void PutConfigFile() {
    files.Put(config::kConfigFileName,
              std::string(config::MakeConfigRecord({}, printer::FactoryPrinter()).View()));
  }

  // Start-up on a directory that holds a configuration file.
  void StartWithConfig() {
    PutConfigFile();
    setup::StartUp(app);
  }
  // The program's main body until it ends; the script must be used up.
  void RunToEnd() {
    setup::RunInstall(app);
    EXPECT_TRUE(vc.ScriptDone());
  }

  // Slot n holds n mod 16 (background slots on black would hide nothing), so that a cell
  // painted from the wrong slot shows.
  void UseDistinctColours() {
    for (int n = 1; n <= config::kColourSlots; ++n)
      config::Slot(app.config.Colours, n) = static_cast<std::uint8_t>(n % 16);
  }

  std::optional<std::string> SavedFile() const { return files.Content(config::kConfigFileName); }
  // The byte at an offset of the saved file.
  int SavedByte(int offset) const { return static_cast<std::uint8_t>(SavedFile()->at(offset)); }

  const config::ColourScheme& c() const { return app.config.Colours; }

  // The boxes on row 3, as the user sees them now.
  bool QuitQuestionShown() const {
    return vc.Text(20, 3, 40) == " Save changes to TULMO CFG...     (Y/N) ";
  }
  bool OverwriteQuestionShown() const {
    return vc.Text(10, 3, 60) == " Config file already exists...    Overwrite TULMO.CFG (Y/N) ";
  }
  // Opens the Backdrop sub-menu, gives the border colour 4 and goes back to the main menu.
  void ScriptBorderChange() {
    vc.Press({KeyForChar('B'), keys::kDown, KeyForChar('4'), keys::kEsc});
  }

  testsupport::RecordingPrinter printer;
  testsupport::MemoryFileStore files;
  setup::SetupApp app{console, printer, files};
};

}  // namespace setuptest
