// The set-up program under a soak of random keys (see tests/support/soak.h), as the planner
// is in tests/planner; `make soak` runs a million keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printer/printer_definition.h"
#include "setup/colour_menus.h"
#include "setup/main_screen.h"
#include "setup/startup.h"
#include "tests/support/soak.h"

namespace {

using testsupport::SoakWorld;
using testsupport::WeightedKey;

// The keys of install's screens: menu digits and letters, the colour keys (digits and
// Q W E R T Y), the Y/N answers, the slash text of the sequence editors, and the editing,
// paging and function keys of the printer set-up.
std::vector<WeightedKey> InstallKeys() {
  std::vector<WeightedKey> mix = testsupport::KeysOf("0123456789", 5);
  for (const auto& more :
       {testsupport::KeysOf("QWERTYNBMHPDCSLA", 3), testsupport::KeysOf("qwertynbmhpdcsla", 1),
        testsupport::KeysOf("/\\ fgijkouvxz", 1)}) {
    mix.insert(mix.end(), more.begin(), more.end());
  }
  const std::vector<WeightedKey> toolkit = testsupport::ToolkitKeys();
  mix.insert(mix.end(), toolkit.begin(), toolkit.end());
  return mix;
}

bool FitsItsFields(const printer::PrinterDefinition& printer) {
  return printer.PrinterKind.size() <= printer::kPrinterKindLength &&
         printer.PrinterModel.size() <= printer::kPrinterModelLength &&
         printer.NormalSequence.size() <= printer::kSequenceLength &&
         printer.CompressedSequence.size() <= printer::kSequenceLength;
}

// What always holds for install's state: the menu bar on one of its items, the remembered
// sub-menu lines on an element, both printer definitions within their fields.
void CheckSetup(const setup::SetupApp& app, std::vector<std::string>& broken) {
  if (app.SetupMenuItem < 1 || app.SetupMenuItem > setup::kSetupMenuItems) {
    broken.push_back("menu item " + std::to_string(app.SetupMenuItem));
  }
  for (int g = 0; g < setup::kColourGroups; ++g) {
    const int remembered = app.remembered_element[static_cast<std::size_t>(g)];
    if (remembered < 1 || remembered > setup::ElementCount(static_cast<setup::ColourGroup>(g))) {
      broken.push_back("a sub-menu line off its menu");
    }
  }
  if (!FitsItsFields(app.config.ActivePrinter) || !FitsItsFields(app.config.WorkingPrinter)) {
    broken.push_back("a printer definition longer than its fields");
  }
}

void RunInstallOnce(SoakWorld& world) {
  setup::SetupApp app(*world.console, world.printer, world.files);
  world.check = [&app](std::vector<std::string>& broken) { CheckSetup(app, broken); };
  world.written = [&app](const std::string& name, const std::string& content,
                         std::vector<std::string>& broken) {
    testsupport::CheckConfigWritten(app.config, name, content, broken);
  };
  setup::StartUp(app);
  setup::RunInstall(app);
  world.CheckWrittenFiles();
}

const testsupport::SoakProgram kInstall{"install", RunInstallOnce, InstallKeys(),
                                        testsupport::ChurnConfigFile};

TEST(InstallSoak, RandomKeysKeepTheSetUpAndTheScreenWhole) {
  testsupport::ExpectSoakHolds(kInstall, 20261221);
}

}  // namespace
