// The set-up program takes a click as the keys it stands for: the same script, once clicked
// and once typed, gives the same screens, colours and file.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "setup/startup.h"
#include "tests/setup/setup_fixture.h"

namespace setuptest {
namespace {

// A set-up program of its own on a directory with a configuration file, run with one script,
// keeping the screen at each Shot.
struct Install : testsupport::TestConsole, testsupport::ScreenShots {
  testsupport::RecordingPrinter printer;
  testsupport::MemoryFileStore files;
  setup::SetupApp app{console, printer, files};

  explicit Install(const std::function<void(Install&)>& script) {
    files.Put(config::kConfigFileName,
              std::string(config::MakeConfigRecord({}, printer::FactoryPrinter()).View()));
    setup::StartUp(app);
    script(*this);
    setup::RunInstall(app);
  }
  void Shot() { ScreenShots::Shot(vc); }
  // The main menu's item k (1..9) is on row 10 + k.
  void ClickItem(int k) { vc.Click(50, 10 + k); }
};

struct Case {
  const char* name;
  std::function<void(Install&)> clicks;
  std::function<void(Install&)> keys;
};

TEST(InstallMouse, AClickGivesTheScreenItsKeysGive) {
  const Case cases[] = {
      {"a colour sub-menu: an element, a palette swatch, <Esc>; quit without saving",
       [](Install& s) {
         s.ClickItem(2);
         s.Shot();
         s.vc.Click(10, 17);  // Highlighted Foreground
         s.Shot();
         s.vc.Click(22, 2).Click(40, 15);  // colour 4; nothing
         s.Shot();
         s.vc.Click(27, 3);  // colour 5's key hint
         s.Shot();
         s.vc.ClickText(21, "When done");
         s.Shot();
         s.ClickItem(9);
         s.Shot();
         s.vc.ClickText(3, "(Y/N)", 3);
       },
       [](Install& s) {
         s.vc.Press(keys::kDown).Press(keys::kEnter);
         s.Shot();
         s.vc.Press(keys::kDown, 4);
         s.Shot();
         s.vc.Type("4");
         s.Shot();
         s.vc.Type("5");
         s.Shot();
         s.vc.Press(keys::kEsc);
         s.Shot();
         s.vc.Press(keys::kDown, 7).Press(keys::kEnter);
         s.Shot();
         s.vc.Type("n");
       }},
      {"save from the menu: Y in the overwrite question",
       [](Install& s) {
         s.ClickItem(8);
         s.Shot();
         s.vc.ClickText(3, "(Y/N)", 1);
         s.Shot();
         s.vc.Press(keys::kEsc).Type("q");
       },
       [](Install& s) {
         s.vc.Press(keys::kDown, 7).Press(keys::kEnter);
         s.Shot();
         s.vc.Type("y");
         s.Shot();
         s.vc.Press(keys::kEsc).Type("q");
       }},
  };
  for (const Case& c : cases) {
    const Install clicked(c.clicks);
    const Install typed(c.keys);
    testsupport::ExpectSameScreens(clicked, typed, c.name);
    EXPECT_EQ(clicked.vc.sounds(), typed.vc.sounds()) << c.name;
    EXPECT_EQ(clicked.app.config.Colours.MenuHighlightFg, typed.app.config.Colours.MenuHighlightFg)
        << c.name;
    EXPECT_EQ(clicked.files.files(), typed.files.files()) << c.name;
  }
}

}  // namespace
}  // namespace setuptest
