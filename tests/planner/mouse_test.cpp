// The planner's screens take a click or a wheel turn as the keys it stands for: the same
// script, once clicked and once typed, gives the same screens.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "planner/app.h"
#include "planner/backdrop.h"
#include "planner/main_menu.h"
#include "tests/planner/planner_fixture.h"

namespace plannertest {
namespace {

using testsupport::VirtualConsole;

// A planner of its own, run on the main menu with one script, keeping the screen at each
// Shot.
struct Planner : testsupport::TestConsole, testsupport::ScreenShots {
  // The app is built from the console, the printer and the file store, so these two stand before
  // it; the console comes from a base class and is ready earlier still.
  testsupport::RecordingPrinter printer;
  testsupport::MemoryFileStore files;
  planner::App app{console, printer, files};

  // The entire run happens in the constructor: the script is queued, then RunMainMenu works
  // through it until the program quits. A finished Planner therefore already holds its shots,
  // sounds, files and plan, and the script must end by quitting.
  explicit Planner(const std::function<void(Planner&)>& script) {
    files.Put(config::kConfigFileName,
              std::string(config::MakeConfigRecord({}, printer::FactoryPrinter()).View()));
    planner::StartUp(app);
    // The creditors go straight into the plan, so no script has to type them. Number 2 becomes
    // Card 2 at 20 % with 2000 owed and 50 a month, its name padded to 12 characters.
    for (int k = 1; k <= 3; ++k) {
      engine::Creditor& creditor = app.Plan.Creditors[k - 1];
      creditor.Name = std::string("Card ") + static_cast<char>('0' + k) + "      ";
      creditor.Apr = 10.0 * k;
      creditor.Balance = 1000.0 * k;
      creditor.MinimumPayment = 25.0 * k;
    }
    app.Plan.CreditorCount = 3;
    script(*this);
    planner::DrawBackdrop(app, tui::FrameStyle::kDouble);
    planner::RunMainMenu(app);
  }
  // The base class needs to be told which console to capture; scripts call this shorter form.
  void Shot() { ScreenShots::Shot(vc); }
  // The main menu's item k, 1..10 (the Quit item is 10).
  void ClickMenuItem(int k) { vc.Click(30, 7 + k); }
};

struct Case {
  const char* name;
  const char* first_shows;  // a text the first screen shows
  std::function<void(Planner&)> clicks;
  std::function<void(Planner&)> keys;
};

// Both scripts end back on the main menu and quit with q Enter.
void Quit(Planner& run) {
  run.vc.Press({KeyForChar('q'), keys::kEnter});
}

// Each case runs twice on separate planners, and both scripts must take their shots at matching
// moments, since the screens are compared pairwise.
TEST(PlannerMouse, AClickGivesTheScreenItsKeysGive) {
  const Case cases[] = {
      {"main menu item 8 opens the file options", "File Options",
       [](Planner& r) {
         r.ClickMenuItem(8);
         r.Shot();
         r.vc.Press(keys::kEsc);
         r.Shot();
         r.vc.Mouse({.column = 30, .row = 17});  // the program ends before the release
       },
       [](Planner& r) {
         // The bar starts on item 1, so seven steps down reach item 8.
         r.vc.Press(keys::kDown, 7).Press(keys::kEnter);
         r.Shot();
         r.vc.Press(keys::kEsc);
         r.Shot();
         // The bar is still on item 8 after Esc, so two more steps reach Quit, item 10.
         r.vc.Press(keys::kDown, 2).Press(keys::kEnter);
       }},
      {"file options: (S)ave in the box, then Y in the overwrite question", "BUDGET",
       [](Planner& r) {
         // The file has to exist beforehand, or saving under this name would raise no overwrite
         // question.
         r.files.Put("BUDGET.TDF", "old plan");
         r.ClickMenuItem(8);
         r.vc.ClickText(5, "(S)ave", 3).Type("budget\r");
         r.Shot();
         // The click at 40,5 has no counterpart in the typed script, so it must have no effect.
         // The next one lands one character into (Y/N), on the Y.
         r.vc.Click(40, 5).ClickText(5, "(Y/N)", 1);
         r.Shot();
         Quit(r);
       },
       [](Planner& r) {
         r.files.Put("BUDGET.TDF", "old plan");
         r.vc.Press(keys::kDown, 7).Press(keys::kEnter).Type("sbudget\r");
         r.Shot();
         r.vc.Type("y");
         r.Shot();
         Quit(r);
       }},
      {"file options: (N)ew in the box", "File Options",
       [](Planner& r) {
         r.ClickMenuItem(8);
         r.Shot();
         r.vc.ClickText(5, "(N)ew");
         r.Shot();
         Quit(r);
       },
       [](Planner& r) {
         r.vc.Press(keys::kDown, 7).Press(keys::kEnter);
         r.Shot();
         r.vc.Type("n");
         r.Shot();
         Quit(r);
       }},
      {"main menu: Press <F1> For Online Help", "Help",
       [](Planner& r) {
         r.vc.ClickText(21, "For Online");
         r.Shot();
         r.vc.Press(keys::kEsc);
         Quit(r);
       },
       [](Planner& r) {
         r.vc.Press(keys::kF1);
         r.Shot();
         r.vc.Press(keys::kEsc);
         Quit(r);
       }},
      {"profile: the <F8> caption, the wheel and the arrow captions in the viewer", "Pmt",
       [](Planner& r) {
         r.ClickMenuItem(7);
         r.Shot();
         r.vc.ClickText(24, "<F8> Pmt", 6);
         r.Shot();
         // One wheel notch stands for three arrow keys: two notches down match six Down keys, and
         // one notch up matches three Up keys.
         r.vc.WheelDown(2);
         r.Shot();
         r.vc.WheelUp().ClickText(24, "\u2192");
         r.Shot();
         r.vc.Press(keys::kEsc).Press(keys::kEsc);
         Quit(r);
       },
       [](Planner& r) {
         // Going up from item 1 wraps round to the end, 10, 9, 8, 7, so four steps reach the
         // profile.
         r.vc.Press(keys::kUp, 4).Press(keys::kEnter);
         r.Shot();
         r.vc.Press(keys::kF8);
         r.Shot();
         r.vc.Press(keys::kDown, 6);
         r.Shot();
         r.vc.Press(keys::kUp, 3).Press(keys::kRight);
         r.Shot();
         r.vc.Press(keys::kEsc).Press(keys::kEsc);
         Quit(r);
       }},
      {"start month: a click on March chooses it", "September",
       [](Planner& r) {
         r.ClickMenuItem(1);
         r.Shot();
         r.vc.Click(42, 11);
         r.Shot();
         Quit(r);
       },
       [](Planner& r) {
         r.vc.Press(keys::kEnter);
         r.Shot();
         // Two steps right from January reach March.
         r.vc.Press(keys::kRight, 2).Press(keys::kEnter);
         r.Shot();
         Quit(r);
       }},
      {"start month: the prompt line's <Esc> No Change", "September",
       [](Planner& r) {
         r.ClickMenuItem(1);
         // The bar is moved first so that Esc has a change to discard; the start month is compared
         // after the run.
         r.vc.Press(keys::kDown);
         r.Shot();
         r.vc.Click(5, 20).Click(3, 24);  // on nothing
         r.vc.ClickText(24, "<Esc> No Change", 8);
         r.Shot();
         Quit(r);
       },
       [](Planner& r) {
         r.vc.Press(keys::kEnter).Press(keys::kDown);
         r.Shot();
         r.vc.Press(keys::kEsc);
         r.Shot();
         Quit(r);
       }},
      {"plan: a click on Plan 2", " Plan 2 ",
       [](Planner& r) {
         r.ClickMenuItem(2);
         r.Shot();
         r.vc.Click(60, 11);
         r.Shot();
         Quit(r);
       },
       [](Planner& r) {
         r.vc.Press(keys::kDown).Press(keys::kEnter);
         r.Shot();
         r.vc.Press(keys::kRight).Press(keys::kEnter);
         r.Shot();
         Quit(r);
       }},
      {"strategy: a click on Quick Elimination, with its explanation on the way",
       "Quick Elimination",
       [](Planner& r) {
         r.ClickMenuItem(6);
         r.Shot();
         r.vc.Click(20, 14);
         r.Shot();
         Quit(r);
       },
       [](Planner& r) {
         r.vc.Press(keys::kDown, 5).Press(keys::kEnter);
         r.Shot();
         r.vc.Press(keys::kDown, 2).Press(keys::kEnter);
         r.Shot();
         Quit(r);
       }},
      {"creditor list: a click moves the bar, a second click opens the record", "Card 3",
       [](Planner& r) {
         r.ClickMenuItem(5);
         // The list shows two records to a row, so record 2 is the right half of row 8 and record
         // 3 the left half of row 9.
         r.vc.Click(50, 8);  // record 2, right half
         r.Shot();
         r.vc.Click(10, 9);  // record 3
         r.Shot();
         // The bar is already on record 3, so this same click now acts as Enter; the click before
         // it only moved the bar.
         r.vc.Click(10, 9);
         r.Shot();
         r.vc.Press(keys::kEsc);
         r.Shot();
         r.vc.Press(keys::kEsc);
         Quit(r);
       },
       [](Planner& r) {
         r.vc.Press(keys::kDown, 4).Press(keys::kEnter).Press(keys::kRight);
         r.Shot();
         r.vc.Press(keys::kRight);
         r.Shot();
         r.vc.Press(keys::kEnter);
         r.Shot();
         r.vc.Press(keys::kEsc);
         r.Shot();
         r.vc.Press(keys::kEsc);
         Quit(r);
       }},
  };
  for (const Case& c : cases) {
    const Planner clicked(c.clicks);
    const Planner typed(c.keys);
    // A click that was not taken as intended can leave later keys unread.
    EXPECT_TRUE(clicked.vc.ScriptDone()) << c.name;
    testsupport::ExpectSameScreens(clicked, typed, c.name);
    // Two runs that both went nowhere would also look alike, so the first shot must show a text of
    // the screen under test.
    EXPECT_NE(testsupport::ScreenView(typed.shots[0]).Dump().find(c.first_shows), std::string::npos)
        << c.name;
    EXPECT_EQ(clicked.vc.sounds(), typed.vc.sounds()) << c.name << ": a click beeps no more";
    const engine::Plan& a = clicked.app.Plan;
    const engine::Plan& b = typed.app.Plan;
    // Equal screens could still hide a different choice, so the plan's settings and the stored
    // files are compared as well.
    EXPECT_EQ(std::tie(a.StartMonth, a.PlanKind, a.Strategy, a.CreditorCount),
              std::tie(b.StartMonth, b.PlanKind, b.Strategy, b.CreditorCount))
        << c.name;
    EXPECT_EQ(clicked.files.files(), typed.files.files()) << c.name;
  }
}

}  // namespace
}  // namespace plannertest
