/*
 * Drives the file options box, the name field and the save and load flows with a scripted console
 * and an in-memory file store. Each test first queues keys and screen checks on vc and then calls
 * a flow, which works through that script as it waits for keys, so a queued check sees the screen
 * as it stands between two keys. Outcomes are read from the returned result, the plan, the stored
 * files and the callbacks that the fixture records. Flows called one after another in a test share
 * the plan and the files, so the later ones start from what the earlier ones left.
 */
#include "planfiles/file_options.h"

#include <gtest/gtest.h>

#include "planfiles/plan_file.h"
#include "tests/support/memory_file_store.h"
#include "tests/support/screen_test.h"

namespace {

using namespace platform::keys;
using planfiles::FileOptionsResult;
using platform::KeyForChar;
using Sound = testsupport::VirtualConsole::Sound;

// Text attributes are foreground plus 16 times background: 14 + 16 * 1 is yellow on blue, and 14 +
// 16 * 4 below is yellow on red.
constexpr std::uint8_t kBoxColours = 14 + 16 * 1;
constexpr std::uint8_t kErrorColours = 14 + 16 * 4;
constexpr std::uint8_t kMonochrome = 7;

// Each beep is a tone entry followed by a silent one, so one message box gives six entries in
// sounds().
const std::vector<Sound> kThreeBeeps = {{777, 50}, {0, 25}, {777, 50}, {0, 25}, {777, 50}, {0, 25}};

class FileOptionsTest : public testsupport::ScreenTest {
 protected:
  FileOptionsTest() {
    plan.CreditorCount = 2;
    plan.Creditors[0] = {"VISA        ", 18.9, 2500.0, 75.5, 0.0};
    plan.Creditors[1] = {"CAR LOAN    ", 7.25, 12000.0, 310.0, 0.0};
    // The help screens are declared after context, but all members are constructed by the time
    // this body runs.
    context.options_help = &options_help;
    context.save_name_help = &name_help;
  }

  // Uses the encoder itself, so a match shows that a flow stored this plan's record, not that the
  // byte layout is right. The explicit length keeps any zero bytes in the string.
  std::string Record(const engine::Plan& p) {
    const auto record = planfiles::MakePlanFileRecord(p);
    return std::string(reinterpret_cast<const char*>(record.Bytes.data()), record.Bytes.size());
  }
  // Text of row 5 without the frame's surroundings.
  bool Row5Has(std::string_view text) const { return vc.Find(5, text) > 0; }
  // Queues the check and does not run it, so it must be called before the flow and in step with
  // the queued keys. The text is captured by value because the check runs after this function has
  // returned. Centring example: a text of 40 characters starts at column 40 - 20 = 20.
  void ExpectOnRow5(const std::string& text, std::uint8_t attr) {
    vc.Then([this, text, attr] {
      const int column = vc.Find(5, text);
      ASSERT_GT(column, 0) << "no \"" << text << "\"\n" << vc.Dump();
      EXPECT_EQ(column, 40 - static_cast<int>(text.size()) / 2);
      EXPECT_TRUE(vc.AttrRun(column, 5, static_cast<int>(text.size()), attr));
    });
  }

  testsupport::MemoryFileStore files;
  engine::Plan plan;
  std::vector<std::string> prompts;
  int prompt_clears = 0;
  int file_name_shows = 0;
  planfiles::FileContext context{console,
                                 files,
                                 plan,
                                 [this] { ++prompt_clears; },
                                 [this](std::string_view text) {
                                   // The view is copied into a string to outlast the call, and the
                                   // text is also drawn so that tests can look for it on row 24.
                                   prompts.emplace_back(text);
                                   screen.WriteCentered(24, 15, 1, text);
                                 },
                                 [this] { ++file_name_shows; }};
  // The screens the program hands the box and the file-name field for F1.
  tui::HelpScreen options_help{" Help - File Options ",
                               tui::PageBuilder(1, 1).Line(1, "Save.").Done(), nullptr};
  tui::HelpScreen name_help{" Help - Save File Name ",
                            tui::PageBuilder(1, 1).Line(1, "Name.").Done(), &tui::TextKeysPage()};
};

TEST_F(FileOptionsTest, TheBoxAndItsKeys) {
  vc.Then([this] {
    EXPECT_EQ(vc.Text(18, 5, 45), " File Options  (S)ave  (L)oad  (N)ew   <Esc> ");
    EXPECT_TRUE(vc.AttrRun(18, 5, 45, kBoxColours));
    EXPECT_EQ(vc.Char(16, 4), 0xDA);
    EXPECT_NE(vc.Row(24).find("<F1> Help   (S) Save   (L) Load   (N) New   <ESC> Abandon"),
              std::string::npos);
    EXPECT_EQ(screen.buffer().cursor_shape, platform::CursorShape::kHidden);
  });
  // Neither x nor Down is a choice, so the box stays open until F1 puts the help over it.
  vc.Press({KeyForChar('x'), kDown, kF1});
  vc.Then([this] { EXPECT_NE(vc.Dump().find(" Help - File Options "), std::string::npos); });
  vc.Press(kEsc);  // closes the help only
  vc.Then([this] { EXPECT_EQ(vc.Text(18, 5, 13), " File Options"); });
  vc.Press(kEsc);
  EXPECT_EQ(planfiles::FileOptions(context), FileOptionsResult::kAbandon);
  // One entry only: opening and closing the help does not issue the prompt a second time.
  EXPECT_EQ(prompts,
            std::vector<std::string>{"<F1> Help   (S) Save   (L) Load   (N) New   <ESC> Abandon"});
  EXPECT_EQ(prompt_clears, 1);
  EXPECT_EQ(Live().Text(17, 4, 47), std::string(47, ' '));  // the box is closed
}

TEST_F(FileOptionsTest, NewEmptiesThePlanWithoutAsking) {
  plan.FileName = "BUDGET";
  vc.Press(KeyForChar('n'));
  EXPECT_EQ(planfiles::FileOptions(context), FileOptionsResult::kNew);
  EXPECT_EQ(plan.CreditorCount, 0);
  EXPECT_TRUE(plan.Creditors[0].Name.empty());
  // The eight question marks stand for a plan that has no file name yet.
  EXPECT_EQ(plan.FileName, "????????");
  EXPECT_EQ(file_name_shows, 1);
}

TEST_F(FileOptionsTest, SavingWithNoCreditorsShowsMessageSixUntilEsc) {
  plan.CreditorCount = 0;
  vc.Press(KeyForChar('s'));
  ExpectOnRow5(" There are no records to save...   Press <Esc>", kErrorColours);
  // Enter and y must not close the message. If one did, Esc would not be read by it, and the
  // script and sound checks below guard the exact sequence.
  vc.Press({kEnter, KeyForChar('y'), kEsc});
  EXPECT_EQ(planfiles::FileOptions(context), FileOptionsResult::kAbandon);
  EXPECT_TRUE(vc.ScriptDone());
  EXPECT_EQ(files.writes_attempted, 0);
  EXPECT_EQ(vc.sounds(), kThreeBeeps);
}

TEST_F(FileOptionsTest, SavesTheTypedNameInUpperCase) {
  vc.Press(KeyForChar('S')).Then([this] {
    EXPECT_EQ(vc.Text(20, 5, 24), "       Save File Name:  ");
    EXPECT_TRUE(vc.AttrRun(20, 5, 24, kBoxColours));
    EXPECT_EQ(vc.Char(18, 4), 0xC9);        // double frame
    // The label starts at column 20 and is 24 wide, so the field begins at 44.
    EXPECT_EQ(vc.Attr(44, 5), 0 + 16 * 7);  // the field while editing
    EXPECT_NE(vc.Row(24).find(" Enter the file name you wish to Save    <Esc> Abandon "),
              std::string::npos);
  });
  vc.Type("budget\r");
  EXPECT_EQ(planfiles::FileOptions(context), FileOptionsResult::kSave);
  // The extension belongs to the stored file only; the plan keeps the bare base name.
  EXPECT_EQ(files.Content("BUDGET.TDF"), Record(plan));
  EXPECT_EQ(plan.FileName, "BUDGET");
  EXPECT_EQ(file_name_shows, 1);
}

TEST_F(FileOptionsTest, TheDefaultNameIsTheCurrentOne) {
  plan.FileName = "????????";
  // The placeholder for an unnamed plan is offered as an empty field, not as eight question marks
  // to delete.
  vc.Then([this] { EXPECT_EQ(vc.Text(44, 5, 8), "        "); }).Type("a\r");
  EXPECT_EQ(planfiles::EnterFileName(context), "A");

  plan.FileName = "BUDGET";
  vc.Then([this] { EXPECT_EQ(vc.Text(44, 5, 8), "BUDGET  "); }).Press(kEnter);
  EXPECT_EQ(planfiles::EnterFileName(context), "BUDGET");
}

TEST_F(FileOptionsTest, RejectedNamesAreCleanedAndEditedAgain) {
  // A leading space and two words: cleaned, then refused for the inner blank.
  vc.Type(" my plan\r");
  ExpectOnRow5(" Invalid File Name  Press any key to continue... <Esc> to quit ", kErrorColours);
  vc.Press(KeyForChar('x'));
  vc.Then([this] { EXPECT_EQ(vc.Text(44, 5, 8), "MY PLAN "); });
  // Eight presses cover the whole width of the field, whatever it holds.
  vc.Press(kDel, 8).Type("a.b\r");  // a point is refused too
  ExpectOnRow5(" Invalid File Name  Press any key to continue... <Esc> to quit ", kErrorColours);
  vc.Press(kEnter);
  vc.Press(kDel, 8).Press(kEnter);  // empty
  ExpectOnRow5(" Invalid File Name  Press any key to continue... <Esc> to quit ", kErrorColours);
  vc.Press(kEsc);
  EXPECT_EQ(planfiles::EnterFileName(context), std::nullopt);
  // The empty return alone does not tell the caller how to end, so the result in the context is
  // checked as well.
  EXPECT_EQ(context.result, FileOptionsResult::kAbandon);
  // Three refusals with three beeps each make 9; the silent entries are not counted here.
  EXPECT_EQ(vc.Tones().size(), 9u);
}

TEST_F(FileOptionsTest, EscAndF7InTheNameField) {
  // F7 does not end the field: the text is still shown and Esc is still needed to leave.
  vc.Type("ab").Press(kF7).Then([this] { EXPECT_EQ(vc.Text(44, 5, 8), "AB      "); });
  vc.Press(kEsc);
  EXPECT_EQ(planfiles::EnterFileName(context), std::nullopt);
  EXPECT_EQ(Live().Text(18, 4, 44), std::string(44, ' '));
}

TEST_F(FileOptionsTest, TheOverwriteQuestion) {
  files.Put("BUDGET.TDF", "old plan");
  vc.Type("budget\r");
  ExpectOnRow5("BUDGET already exists... Overwrite (Y/N)", kErrorColours);
  // The question has 40 characters and starts at column 20; the frame's corner lies two columns
  // further left, at 18.
  vc.Then([this] { EXPECT_EQ(vc.Char(40 - 20 - 2, 4), 0xC9); });
  // Enter and x are no answer. Had either counted as yes, the old content checked below would be
  // gone.
  vc.Press({kEnter, KeyForChar('x'), KeyForChar('n')});
  EXPECT_EQ(planfiles::SavePlanFlow(context), FileOptionsResult::kAbandon);
  EXPECT_EQ(files.Content("BUDGET.TDF"), "old plan");
  EXPECT_EQ(files.writes_attempted, 0);
  EXPECT_EQ(vc.sounds(), kThreeBeeps);

  // Esc at the question declines just as n does, and the flow ends without asking for another
  // name.
  vc.Type("budget\r").Press(kEsc);
  EXPECT_EQ(planfiles::SavePlanFlow(context), FileOptionsResult::kAbandon);
  EXPECT_EQ(files.Content("BUDGET.TDF"), "old plan");

  vc.Type("budget\r").Press(KeyForChar('Y'));
  EXPECT_EQ(planfiles::SavePlanFlow(context), FileOptionsResult::kSave);
  EXPECT_EQ(files.Content("BUDGET.TDF"), Record(plan));
}

// File names are told apart without regard to case: the file that exists is asked about and
// replaced under its own name.
TEST_F(FileOptionsTest, AnExistingFileInOtherCaseIsAskedAboutAndKeepsItsName) {
  files.Put("valid.tdf", "old plan");
  vc.Type("valid\r");
  ExpectOnRow5("VALID already exists... Overwrite (Y/N)", kErrorColours);
  vc.Press(KeyForChar('y'));
  EXPECT_EQ(planfiles::SavePlanFlow(context), FileOptionsResult::kSave);
  // Still one file: the save replaced valid.tdf and did not add VALID.TDF beside it.
  EXPECT_EQ(files.files().size(), 1u);
  EXPECT_EQ(files.Content("valid.tdf"), Record(plan));
  EXPECT_EQ(plan.FileName, "VALID");
}

TEST_F(FileOptionsTest, AFullDiskKeepsTheOldFileAndAsksAgain) {
  files.Put("BUDGET.TDF", "old plan");
  // Set for the whole test, so both confirmed overwrites below fail.
  files.full_disk = true;
  vc.Type("budget\r").Press(KeyForChar('y'));
  ExpectOnRow5(" Error During Write  Press any key to continue... <Esc> to quit ", kErrorColours);
  vc.Press(kEnter);  // any key: the name is asked again
  vc.Then([this] {
    EXPECT_EQ(vc.Text(20, 5, 24), "       Save File Name:  ");
    EXPECT_EQ(vc.Text(44, 5, 8), "        ");  // FileName is still unset
  });
  vc.Type("budget\r").Press(KeyForChar('y'));
  vc.Press(kEsc);  // Esc in the error box abandons
  EXPECT_EQ(planfiles::SavePlanFlow(context), FileOptionsResult::kAbandon);
  EXPECT_EQ(files.Content("BUDGET.TDF"), "old plan");
  EXPECT_EQ(plan.FileName, "????????");
  // One call for each of the two failed attempts, although the name ends up unset again.
  EXPECT_EQ(file_name_shows, 2);
}

TEST_F(FileOptionsTest, LoadsTheChosenFile) {
  engine::Plan saved;
  saved.PlanKind = engine::PlanKind::kDeferred;
  saved.StartMonth = 4;
  saved.Creditors[0].Name = "ONE";
  saved.Creditors[1].Name = "TWO";
  // Slots 2 and 3 stay unnamed, which leaves a gap between TWO and FIVE. Loading closes it, so
  // three creditors end up in slots 0 to 2.
  saved.Creditors[4].Name = "FIVE";
  files.Put("budget.tdf", Record(saved));
  // Set on the plan in memory, not on the saved one: the load takes PlanKind from the file but
  // must leave this choice alone.
  plan.Strategy = engine::Strategy::kQuickElimination;
  // L opens the picker, where the only file is already highlighted, so Enter is enough.
  vc.Press(KeyForChar('L')).Press(kEnter);
  EXPECT_EQ(planfiles::FileOptions(context), FileOptionsResult::kLoad);
  EXPECT_EQ(plan.FileName, "BUDGET");
  EXPECT_EQ(plan.CreditorCount, 3);
  EXPECT_EQ(plan.Creditors[2].Name, "FIVE");  // moved up into the gap
  EXPECT_EQ(plan.PlanKind, engine::PlanKind::kDeferred);
  EXPECT_EQ(plan.Strategy, engine::Strategy::kQuickElimination);
  EXPECT_EQ(file_name_shows, 1);
}

// A load that fails leaves the plan and its name as they were, so that the next save does
// not offer the refused file's name and overwrite it with the other plan.
TEST_F(FileOptionsTest, RefusedFilesLeaveThePlanAndItsName) {
  struct Case {
    std::string content;
    bool fail_read;
    const char* message;
  };
  std::string foreign = Record(plan);
  // Byte 550 is among those the load checks, so changing it makes an otherwise complete record
  // foreign.
  foreign[550] = 3;
  // A cut record and a foreign one are refused for their content and share a message; the third
  // record is intact and fails in the reading, which has its own message.
  const Case cases[] = {
      {Record(plan).substr(0, 1120), false,
       " Not a TULMO data file.  Press any key to continue... <Esc> to quit "},
      {foreign, false, " Not a TULMO data file.  Press any key to continue... <Esc> to quit "},
      {Record(plan), true, " Error During Read  Press any key to continue... <Esc> to quit "},
  };
  for (const Case& c : cases) {
    // Restored at the end of the loop, so that each case starts from the same plan and name.
    engine::Plan before = plan;
    plan.Creditors[0].Name = "KEEP";
    plan.FileName = "BUDGET";
    files.Put("OTHER.TDF", c.content);
    files.fail_read = c.fail_read;
    vc.Press(kEnter);
    ExpectOnRow5(c.message, kErrorColours);
    // Any key ends a failed load with abandon, whereas a failed save asks for the name again.
    vc.Press(KeyForChar(' '));
    EXPECT_EQ(planfiles::LoadPlanFlow(context), FileOptionsResult::kAbandon) << c.message;
    EXPECT_EQ(plan.Creditors[0].Name, "KEEP");
    EXPECT_EQ(plan.CreditorCount, 2);
    EXPECT_EQ(plan.FileName, "BUDGET");
    // Queued only now, so it runs in the EnterFileName call below and shows which name a following
    // save would offer.
    vc.Then([this] {
        EXPECT_EQ(vc.Text(44, 5, 8), "BUDGET  ") << "the name the save offers";
      }).Press(kEsc);
    EXPECT_EQ(planfiles::EnterFileName(context), std::nullopt);
    plan = before;
  }
}

TEST_F(FileOptionsTest, AFileThatCannotBeOpenedEndsTheLoadSilently) {
  files.Put("GONE.TDF", Record(plan));
  // The file is still listed, so the picker can choose it; the failure comes only when it is
  // opened.
  files.fail_open = true;
  vc.Press(kEnter);
  plan.FileName = "BUDGET";
  EXPECT_EQ(planfiles::LoadPlanFlow(context), FileOptionsResult::kAbandon);
  // No tones means that no message box came up, unlike the refused files above.
  EXPECT_TRUE(vc.Tones().empty());
  EXPECT_EQ(plan.FileName, "BUDGET");
}

TEST_F(FileOptionsTest, MonochromeBoxes) {
  UseMonochrome();
  files.Put("BUDGET.TDF", "old");
  vc.Then([this] { EXPECT_TRUE(vc.AttrRun(18, 5, 45, kMonochrome)); });
  vc.Press(KeyForChar('s'));
  vc.Then([this] {
    EXPECT_TRUE(vc.AttrRun(20, 5, 24, kMonochrome));
    // The field being edited keeps its reversed colours, black on light grey, which sets it apart
    // from the plain box around it.
    EXPECT_EQ(vc.Attr(44, 5), 0 + 16 * 7);
  });
  vc.Type("budget\r");
  // The warning has no colours of its own in monochrome and uses the same attribute as the
  // ordinary boxes.
  ExpectOnRow5("BUDGET already exists... Overwrite (Y/N)", kMonochrome);
  vc.Press(kEsc);
  EXPECT_EQ(planfiles::FileOptions(context), FileOptionsResult::kAbandon);
}

}  // namespace
