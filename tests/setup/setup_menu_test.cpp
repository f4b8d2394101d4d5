// The set-up program's main menu: moving the bar, F7, saving with the overwrite question,
// and the quit question.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <ostream>
#include <string>

#include "setup/main_screen.h"
#include "setup/setup_menu.h"
#include "tests/setup/setup_fixture.h"

namespace setuptest {
namespace {

constexpr int kBorderOffset = 1;  // BackdropBorder's byte in the file

class SetupMenuTest : public SetupTest {
 protected:
  int BarAttr() const { return MakeAttr(c().MenuHighlightFg, c().MenuHighlightBg); }
  void ExpectBarOn(int item) const {
    for (int k = 1; k <= setup::kSetupMenuItems; ++k) {
      const int row = setup::MenuRow(k);
      if (k == item) {
        EXPECT_TRUE(vc.AttrRun(43, row, 25, BarAttr())) << "item " << k << "\n" << vc.Dump();
      } else {
        EXPECT_EQ(vc.Attr(44, row), MakeAttr(c().MenuFirstLetter, c().MenuBackground));
        EXPECT_TRUE(vc.AttrRun(45, row, 23, MakeAttr(c().MenuOptions, c().MenuBackground)))
            << "item " << k;
      }
    }
  }
};

TEST_F(SetupMenuTest, QuitAtOnceAsksNothingAndClearsTheScreen) {
  vc.Press(KeyForChar('Q'));
  StartWithConfig();
  const std::string before = *SavedFile();
  RunToEnd();
  EXPECT_EQ(files.writes_attempted, 0);
  EXPECT_EQ(*SavedFile(), before);
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(vc.Row(row), std::string(80, ' ')) << "row " << row;
    EXPECT_TRUE(vc.AttrRun(1, row, 80, MakeAttr(7, 0))) << "row " << row;
  }
  EXPECT_EQ(vc.View().Cursor(), platform::CursorShape::kNormal);
  EXPECT_EQ(vc.View().CursorColumn(), 1);
  EXPECT_EQ(vc.View().CursorRow(), 1);
}

TEST_F(SetupMenuTest, BarWrapsAtBothEndsAndEnterOnQuitLeaves) {
  vc.Then([this] { ExpectBarOn(1); });
  vc.Press(keys::kUp).Then([this] { ExpectBarOn(9); });
  vc.Press(keys::kDown).Then([this] { ExpectBarOn(1); });
  vc.Press({keys::kDown, keys::kDown}).Then([this] { ExpectBarOn(3); });
  // Keys without a meaning change nothing.
  vc.Press({keys::kF1, KeyForChar('x'), keys::kEsc}).Then([this] { ExpectBarOn(3); });
  vc.Press({keys::kUp, keys::kUp, keys::kUp, keys::kEnter});
  StartWithConfig();
  UseDistinctColours();
  RunToEnd();
  EXPECT_EQ(files.writes_attempted, 0);
}

// One colour change, then Q: the quit question; N leaves the file alone, Y writes it after
// the overwrite question and without the confirmation window, and Y then N at the overwrite
// question ends the program without writing.
struct QuitAnswers {
  const char* keys;  // after the quit question
  bool written;
  friend void PrintTo(const QuitAnswers& answers, std::ostream* out) { *out << answers.keys; }
};

class QuitQuestionTest : public SetupMenuTest, public ::testing::WithParamInterface<QuitAnswers> {};

TEST_P(QuitQuestionTest, FollowsAColourChange) {
  const QuitAnswers answers = GetParam();
  ScriptBorderChange();
  vc.Press(KeyForChar('q')).Then([this] { EXPECT_TRUE(QuitQuestionShown()) << vc.Dump(); });
  vc.Press(KeyForChar('x')).Then([this] { EXPECT_TRUE(QuitQuestionShown()); });
  for (const char* key = answers.keys; *key != 0; ++key) {
    vc.Press(KeyForChar(*key));
    if (*key == 'Y') vc.Then([this] { EXPECT_TRUE(OverwriteQuestionShown()) << vc.Dump(); });
  }
  StartWithConfig();
  const std::string before = *SavedFile();
  RunToEnd();
  EXPECT_EQ(files.writes_attempted, answers.written ? 1 : 0);
  EXPECT_EQ(SavedByte(kBorderOffset), answers.written ? 4 : 11);
  if (!answers.written) {
    EXPECT_EQ(*SavedFile(), before);
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, QuitQuestionTest,
                         ::testing::Values(QuitAnswers{"n", false}, QuitAnswers{"Yy", true},
                                           QuitAnswers{"Yn", false}));

TEST_F(SetupMenuTest, SaveAsksBeforeReplacingTheFileItFoundAtStart) {
  ScriptBorderChange();
  vc.Press(KeyForChar('S')).Then([this] {
    EXPECT_TRUE(OverwriteQuestionShown()) << vc.Dump();
    EXPECT_TRUE(vc.AttrRun(10, 3, 60, MakeAttr(14, 1)));
    EXPECT_EQ(vc.Char(8, 3), 0xBA);  // the double frame
    EXPECT_EQ(vc.Attr(8, 3), MakeAttr(15, 1));
  });
  // Any key but Y: nothing written, the change still pending.
  vc.Press(KeyForChar('x')).Then([this] {
    EXPECT_FALSE(OverwriteQuestionShown());
    EXPECT_EQ(files.writes_attempted, 0);
    EXPECT_TRUE(app.ChangesPending);
  });
  vc.Press(KeyForChar('s')).Press(KeyForChar('y')).Then([this] {
    EXPECT_EQ(vc.Text(10, 3, 60), " Changes have been saved to TULMO.CFG      Press any key... ");
    EXPECT_EQ(SavedByte(kBorderOffset), 4);
  });
  // Saved: Q asks nothing more.
  vc.Press(keys::kEnter).Press(KeyForChar('Q'));
  StartWithConfig();
  RunToEnd();
  EXPECT_EQ(files.writes_attempted, 1);
}

// Without a file the first start writes one; a save later in the run replaces it without
// asking.
TEST_F(SetupMenuTest, FirstStartThenSaveAsksNothing) {
  vc.Then([this] {
    EXPECT_NE(vc.Find(17, "Config file and printer definition not found."), 0) << vc.Dump();
  });
  vc.Press(keys::kEnter).Then([this] { EXPECT_NE(vc.Find(10, " Printer Menu "), 0) << vc.Dump(); });
  vc.Press(keys::kEsc).Then([this] { ASSERT_TRUE(SavedFile()); });
  ScriptBorderChange();
  vc.Press(KeyForChar('S')).Then([this] {
    EXPECT_EQ(vc.Text(10, 3, 60), " Changes have been saved to TULMO.CFG      Press any key... ");
  });
  vc.Press({keys::kEnter, KeyForChar('Q')});
  setup::StartUp(app);
  RunToEnd();
  EXPECT_EQ(SavedByte(kBorderOffset), 4);
  EXPECT_EQ(files.writes_attempted, 2);
}

// The manual override chosen and kept with [5] in the printer menu.
void ScriptManualPrinter(testsupport::VirtualConsole& vc) {
  vc.Press(KeyForChar('C')).Then([&vc] { EXPECT_NE(vc.Find(10, " Printer Menu "), 0); });
  vc.Press({KeyForChar('4'), KeyForChar('5')});
}

TEST_F(SetupMenuTest, APrinterPickedCountsAsAChange) {
  ScriptManualPrinter(vc);
  vc.Press(KeyForChar('Q')).Then([this] { EXPECT_TRUE(QuitQuestionShown()) << vc.Dump(); });
  vc.Press(KeyForChar('N'));
  StartWithConfig();
  RunToEnd();
  EXPECT_EQ(files.writes_attempted, 0);
  EXPECT_EQ(app.config.WorkingPrinter.PrinterKind, "Manual");
}

TEST_F(SetupMenuTest, FactoryDefaultsRepaintTheMiniatureAndKeepThePrinterBeingEdited) {
  const printer::PrinterDefinition manual{"Manual", "Manual Override", "", ""};
  ScriptManualPrinter(vc);
  vc.Press(keys::kF7).Then([this, manual] {
    config::ColourScheme factory;
    config::SetFactoryColours(factory);
    EXPECT_EQ(app.config.Colours, factory);
    EXPECT_TRUE(app.ChangesPending);
    EXPECT_EQ(app.config.WorkingPrinter, manual);
    EXPECT_EQ(app.config.ActivePrinter, printer::FactoryPrinter());
    struct Probe {
      int column, row, fg, bg;
    };
    for (const Probe& p :
         {Probe{31, 6, 11, 1}, Probe{33, 7, 11, 1}, Probe{41, 24, 11, 1}, Probe{42, 10, 11, 1},
          Probe{52, 10, 11, 1}, Probe{44, 12, 11, 1}, Probe{45, 12, 11, 1}, Probe{45, 17, 1, 3}})
      EXPECT_EQ(vc.Attr(p.column, p.row), MakeAttr(p.fg, p.bg)) << p.column << "," << p.row;
  });
  vc.Press(KeyForChar('Q')).Then([this] { EXPECT_TRUE(QuitQuestionShown()); });
  vc.Press(KeyForChar('N'));
  StartWithConfig();
  UseDistinctColours();
  RunToEnd();
  EXPECT_EQ(files.writes_attempted, 0);
}

// A file that cannot be replaced: the red notice, closed by Esc alone; the old file stays,
// and the changes stay pending until a save succeeds. A failed save at quit runs under the
// quit question and goes back to the menu.
TEST_F(SetupMenuTest, FailedSaveKeepsTheChangesAndTheOldFile) {
  const auto expect_not_saved = [this] {
    EXPECT_EQ(vc.Text(11, 5, 58), " Cannot write TULMO.CFG, changes NOT saved     Press <Esc>")
        << vc.Dump();
    EXPECT_TRUE(vc.AttrRun(11, 5, 58, MakeAttr(14, 4)));
    EXPECT_EQ(vc.Char(9, 4), 0xDA);  // the single frame, white on red
    EXPECT_EQ(vc.Attr(9, 4), MakeAttr(15, 4));
    EXPECT_EQ(SavedByte(kBorderOffset), 11);
  };
  ScriptBorderChange();
  vc.Then([this] { files.full_disk = true; });
  vc.Press({KeyForChar('S'), KeyForChar('Y')}).Then(expect_not_saved);
  vc.Press(keys::kEnter).Then(expect_not_saved);
  vc.Press(keys::kEsc).Then([this] {
    EXPECT_EQ(vc.Text(11, 5, 5), "     ");
    EXPECT_TRUE(app.ChangesPending);
  });
  vc.Press({KeyForChar('Q'), KeyForChar('Y'), KeyForChar('Y')}).Then([this, expect_not_saved] {
    expect_not_saved();
    EXPECT_TRUE(QuitQuestionShown()) << vc.Dump();
  });
  vc.Press(keys::kEsc).Then([this] {
    EXPECT_FALSE(QuitQuestionShown());
    EXPECT_TRUE(app.ChangesPending);
    EXPECT_TRUE(vc.AttrRun(43, setup::MenuRow(9), 25, BarAttr())) << vc.Dump();
    files.full_disk = false;
  });
  vc.Press({KeyForChar('Q'), KeyForChar('Y'), KeyForChar('Y')});
  StartWithConfig();
  RunToEnd();
  EXPECT_EQ(SavedByte(kBorderOffset), 4);
  EXPECT_EQ(vc.CountTones({777, 50}), 6);
}

// A save the user declines at the overwrite question still takes the printer being edited
// as the active one: quitting then asks nothing when no colour changed.
TEST_F(SetupMenuTest, DeclinedSaveStillTakesThePrinter) {
  ScriptManualPrinter(vc);
  vc.Press({KeyForChar('S'), KeyForChar('N')}).Then([this] {
    EXPECT_EQ(app.config.ActivePrinter.PrinterKind, "Manual");
  });
  vc.Press(KeyForChar('Q'));
  StartWithConfig();
  RunToEnd();
  EXPECT_EQ(files.writes_attempted, 0);
}

// On a monochrome display the printer menu is all there is; leaving it with nothing changed
// ends the program at once, a printer kept with [5] brings the quit question, and a save
// that fails there goes back to the printer menu with the printer still being edited.
enum class MonochromeRun { kNothingChanged, kPrinterPicked, kSaveFailsFirst };

class MonochromeTest : public SetupMenuTest, public ::testing::WithParamInterface<MonochromeRun> {};

TEST_P(MonochromeTest, OffersOnlyThePrinterMenu) {
  const MonochromeRun run = GetParam();
  vc.SetMonochrome(true);
  vc.Then([this] {
    EXPECT_NE(vc.Find(10, " Printer Menu "), 0) << vc.Dump();
    EXPECT_EQ(vc.Find(7, "Tulmo Install"), 0);
  });
  const auto quit_and_save = [this] {
    vc.Then([this] { EXPECT_TRUE(QuitQuestionShown()) << vc.Dump(); });
    vc.Press(KeyForChar('y'));  // then the overwrite question
    vc.Press(KeyForChar('y'));
  };
  if (run == MonochromeRun::kNothingChanged) {
    vc.Press(keys::kEsc);
  } else {
    if (run == MonochromeRun::kSaveFailsFirst) vc.Then([this] { files.full_disk = true; });
    vc.Press({KeyForChar('4'), KeyForChar('5')});
    quit_and_save();
    if (run == MonochromeRun::kSaveFailsFirst) {
      vc.Then([this] {
        EXPECT_NE(vc.Find(5, "Cannot write TULMO.CFG, changes NOT saved"), 0) << vc.Dump();
      });
      vc.Press(keys::kEsc).Then([this] {
        EXPECT_NE(vc.Find(10, " Printer Menu "), 0) << vc.Dump();
        EXPECT_EQ(app.config.WorkingPrinter.PrinterKind, "Manual");
        files.full_disk = false;
      });
      vc.Press(KeyForChar('5'));
      quit_and_save();
    }
  }
  StartWithConfig();
  RunToEnd();
  const int writes[] = {0, 1, 2};
  EXPECT_EQ(files.writes_attempted, writes[static_cast<int>(run)]);
  if (run != MonochromeRun::kNothingChanged) {
    config::ColourScheme colours;
    printer::PrinterDefinition saved;
    config::ReadConfigRecord(*config::DecodeConfigRecord(*SavedFile()), colours, saved);
    EXPECT_EQ(saved.PrinterKind, "Manual");
  }
  config::ColourScheme mono;
  config::SetMonochromeColours(mono);
  EXPECT_EQ(app.config.Colours, mono);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(vc.Row(row), std::string(80, ' '));
}

INSTANTIATE_TEST_SUITE_P(Runs, MonochromeTest,
                         ::testing::Values(MonochromeRun::kNothingChanged,
                                           MonochromeRun::kPrinterPicked,
                                           MonochromeRun::kSaveFailsFirst));

// Any key sequence leaves the program in one piece: it either ends or waits for more keys,
// with every window it opened closed again at the end.
TEST_F(SetupMenuTest, AnyKeysLeaveTheProgramInOnePiece) {
  const platform::Key pool[] = {
      keys::kUp,       keys::kDown,     keys::kEnter,    keys::kEsc,      keys::kF2,
      keys::kF7,       keys::kF1,       keys::kAltP,     KeyForChar('b'), KeyForChar('M'),
      KeyForChar('h'), KeyForChar('P'), KeyForChar('d'), KeyForChar('R'), KeyForChar('c'),
      KeyForChar('s'), KeyForChar('y'), KeyForChar('n'), KeyForChar('x'), KeyForChar('0'),
      KeyForChar('7'), KeyForChar('W'), KeyForChar('t'), KeyForChar('1'), KeyForChar('5'),
  };
  std::uint32_t seed = 12345;
  for (int i = 0; i < 3000; ++i) {
    seed = seed * 1664525u + 1013904223u;
    vc.Press(pool[(seed >> 16) % std::size(pool)]);
  }
  StartWithConfig();
  try {
    setup::RunInstall(app);
  } catch (const testsupport::ScriptExhausted&) {
  }
  EXPECT_TRUE(vc.ScriptDone());
  EXPECT_GE(app.SetupMenuItem, 1);
  EXPECT_LE(app.SetupMenuItem, setup::kSetupMenuItems);
}

}  // namespace
}  // namespace setuptest
