/*
 * Runs the console's key wait against a scripted keyboard and clock, and checks what it draws
 * meanwhile: the Ins, Caps and Num indicators on row 25 and the clock on row 2. A test queues
 * keys, idle time and callbacks first, and the following waits play them back, so checks inside
 * callbacks see the display in the middle of a wait. WaitKey(false) updates the status line, and
 * WaitKey(true) leaves it alone. The last tests cover presenting, sounds and lock keys.
 */
#include "tui/status_line.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/screen_test.h"
#include "tui/console.h"

namespace {

namespace keys = platform::keys;
using testsupport::ScreenTest;

// The characters are all different and none occurs in an indicator, so a cell restored from the
// wrong column, or not at all, is recognisable.
constexpr char kBackground[] = "0123456789#$%&";  // row 25, columns 67..80

// Ins takes columns 67 to 71, Caps 71 to 76 and Num 76 to 80, so neighbours share columns 71 and
// 76. The clock takes columns 70 to 77 of row 2.
class StatusLineTest : public ScreenTest {
 protected:
  // This goes into the screen buffer before the first wait, which must find it there to capture
  // the background and the clock's colours.
  void SetUp() override {
    screen.WriteAt(67, 25, 14, 1, kBackground);  // attribute 0x1E
    screen.PaintAttr(60, 2, 11, 1, 21);
    screen.WriteAt(63, 2, 11, 1, "Time:");
  }
  // The text of row 25, columns 67..80.
  std::string Indicators() const { return vc.Text(67, 25, 14); }
  // Waits once with the status line and returns when the key is read.
  void WaitOnce() { console.WaitKey(false); }
};

// The key is already queued when the wait begins, yet the indicators appear, so the status line is
// updated before the key is returned.
TEST_F(StatusLineTest, FirstPollShowsCapsAndNumSideBySide) {
  vc.SetCapsLock(true);
  vc.SetNumLock(true);
  vc.Press(keys::kEnter);
  WaitOnce();
  EXPECT_EQ(Indicators(), "0123 Caps Num ");
  EXPECT_TRUE(vc.AttrRun(67, 25, 4, 0x1E));
  EXPECT_TRUE(vc.AttrRun(71, 25, 10, 0x31));
}

// Num alone covers columns 76 to 80. Column 76 is its leading blank, which hides the '9' of the
// background.
TEST_F(StatusLineTest, MonochromeIndicatorsAreBlackOnGrey) {
  vc.SetMonochrome(true);
  vc.SetNumLock(true);
  vc.Press(keys::kEnter);
  WaitOnce();
  EXPECT_EQ(Indicators(), "012345678 Num ");
  EXPECT_TRUE(vc.AttrRun(76, 25, 5, 0x70));
}

// The state flips when the key is read, after that wait has drawn its status line. The indicator
// therefore changes on the next wait, both when it comes on and when it goes off.
TEST_F(StatusLineTest, InsKeyTogglesTheInsertStateAndItsIndicator) {
  vc.Press({keys::kIns, keys::kEnter, keys::kIns, keys::kEnter});
  EXPECT_EQ(console.WaitKey(false), keys::kIns);  // returned to the caller as well
  EXPECT_TRUE(console.InsertActive());
  EXPECT_EQ(Indicators(), "0123456789#$%&");
  WaitOnce();
  EXPECT_EQ(Indicators(), " Ins 56789#$%&");
  EXPECT_TRUE(vc.AttrRun(67, 25, 5, 0x31));
  WaitOnce();
  EXPECT_FALSE(console.InsertActive());
  WaitOnce();
  EXPECT_EQ(Indicators(), "0123456789#$%&");
  EXPECT_TRUE(vc.AttrRun(67, 25, 14, 0x1E));
}

// Which indicators are shown before one goes off, and what row 25 shows after.
struct RestoreCase {
  bool ins, caps, num;  // shown first
  char going_off;       // 'I', 'C' or 'N'
  const char* after;    // columns 67..80
};

// Names the case in GoogleTest's failure output.
void PrintTo(const RestoreCase& c, std::ostream* os) {
  *os << (c.ins ? "Ins " : "") << (c.caps ? "Caps " : "") << (c.num ? "Num " : "") << "shown, "
      << c.going_off << " off";
}

class RestoreTest : public StatusLineTest, public testing::WithParamInterface<RestoreCase> {};

// An indicator going off gives back its own cells except those a neighbour still shows. With all
// three on, Caps going off restores columns 72 to 75 as "5678", while 71 and 76 stay with Ins and
// Num.
TEST_P(RestoreTest, RestoresOnlyTheCellsNoOtherIndicatorHolds) {
  const RestoreCase& c = GetParam();
  console.SetInsertActive(c.ins);
  vc.SetCapsLock(c.caps);
  vc.SetNumLock(c.num);
  // The callback stands between the two Enter keys, so the first wait has shown the starting set
  // before one goes off. The idle second gives the second wait time to notice.
  vc.Press(keys::kEnter).Then([&] {
    switch (c.going_off) {
      case 'I':
        console.SetInsertActive(false);
        break;
      case 'C':
        vc.SetCapsLock(false);
        break;
      default:
        vc.SetNumLock(false);
        break;
    }
  });
  vc.Idle(1000).Press(keys::kEnter);
  WaitOnce();
  WaitOnce();
  EXPECT_EQ(Indicators(), c.after);
  for (int column = 67; column <= 80; ++column) {
    // The expected colours follow from the character: a background character must have the
    // background's attribute back, and any other cell must still have the indicator's.
    const bool restored = vc.Char(column, 25) == kBackground[column - 67];
    EXPECT_EQ(vc.Attr(column, 25), restored ? 0x1E : 0x31) << "column " << column;
  }
}

// The cases switch an indicator off both with a neighbour that holds the shared cell and without
// one, when that cell has to be restored too.
INSTANTIATE_TEST_SUITE_P(Table, RestoreTest,
                         testing::Values(RestoreCase{true, true, false, 'I', "0123 Caps #$%&"},
                                         RestoreCase{true, false, false, 'I', "0123456789#$%&"},
                                         RestoreCase{true, true, true, 'C', " Ins 5678 Num "},
                                         RestoreCase{true, true, false, 'C', " Ins 56789#$%&"},
                                         RestoreCase{false, true, true, 'C', "012345678 Num "},
                                         RestoreCase{false, true, false, 'C', "0123456789#$%&"},
                                         RestoreCase{false, true, true, 'N', "0123 Caps #$%&"},
                                         RestoreCase{true, false, true, 'N', " Ins 56789#$%&"}));

// Caps gives back "456789" in columns 71 to 76 from the first capture, although the screen has
// since drawn over them. The cells around it, which no indicator held, show the new drawing.
TEST_F(StatusLineTest, BackgroundIsCapturedOnceAndRestoredLater) {
  vc.SetCapsLock(true);
  vc.Press(keys::kEnter).Then([&] { vc.SetCapsLock(false); }).Idle(1000).Press(keys::kEnter);
  WaitOnce();
  // The screen now draws something else on row 25; going off restores the capture.
  screen.WriteAt(67, 25, 15, 4, "ZZZZZZZZZZZZZZ");
  WaitOnce();
  EXPECT_EQ(Indicators(), "ZZZZ456789ZZZZ");
  EXPECT_EQ(vc.Attr(71, 25), 0x1E);
  EXPECT_EQ(vc.Attr(77, 25), 0x4F);
}

// Hours 0 and 12 both show as 12, and 13 shows as 1. A one-digit hour is padded with a blank to
// keep the text at eight characters, so a shorter hour leaves no old digit behind.
TEST_F(StatusLineTest, ClockShowsTheTwelveHourDial) {
  struct {
    int hour, minute, second;
    const char* text;
  } cases[] = {{0, 0, 5, "12:00:05"},  {12, 59, 59, "12:59:59"}, {13, 0, 0, " 1:00:00"},
               {9, 5, 7, " 9:05:07"},  {23, 59, 58, "11:59:58"}, {10, 0, 0, "10:00:00"},
               {1, 10, 20, " 1:10:20"}};
  for (const auto& c : cases) {
    EXPECT_EQ(std::string(tui::ClockText({c.hour, c.minute, c.second}).data()), c.text);
  }
  vc.SetTime(13, 0, 0);
  vc.Press(keys::kEnter);
  WaitOnce();
  EXPECT_EQ(vc.Text(63, 2, 16), "Time:   1:00:00 ");
  EXPECT_TRUE(vc.AttrRun(70, 2, 8, 0x1B));
}

// Starting at 400 ms into the second, 600 ms reach the next one. The later steps of 999 and 1 ms
// show that the clock changes on the second itself and not merely about once a second.
TEST_F(StatusLineTest, ClockTicksEachSecondWhileWaiting) {
  vc.SetTime(9, 59, 58, 400);
  vc.Then([&] { EXPECT_EQ(vc.Text(70, 2, 8), " 9:59:58"); })
      .Idle(600)
      .Then([&] { EXPECT_EQ(vc.Text(70, 2, 8), " 9:59:59"); })
      .Idle(1000)
      .Then([&] { EXPECT_EQ(vc.Text(70, 2, 8), "10:00:00"); })
      .Idle(999)
      .Then([&] { EXPECT_EQ(vc.Text(70, 2, 8), "10:00:00"); })
      .Idle(1)
      .Then([&] { EXPECT_EQ(vc.Text(70, 2, 8), "10:00:01"); })
      .Press(keys::kEsc);
  EXPECT_EQ(console.WaitKey(false), keys::kEsc);
  // The checks sit in callbacks, so this makes sure that they were run.
  EXPECT_TRUE(vc.ScriptDone());
}

// The clock reads the attribute at column 70 each time it draws. A window frame that now covers
// row 2 thus gives its colours to all eight digits, where a stored attribute would leave a patch
// in the old ones.
TEST_F(StatusLineTest, ClockTakesTheColoursFoundAtItsFirstCell) {
  vc.Press(keys::kEnter).Idle(1000).Press(keys::kEnter);
  WaitOnce();
  tui::SavedWindow w;
  screen.OpenWindow(w, tui::FrameStyle::kSingle, {60, 3, 75, 10}, {15, 4, 15, 4},
                    "");  // frame on row 2
  // The window is drawn in the buffer but not yet presented, so the console still shows the old
  // colours.
  EXPECT_EQ(vc.Attr(70, 2), 0x1B);
  WaitOnce();
  EXPECT_EQ(vc.Text(70, 2, 8), "10:00:01");
  EXPECT_TRUE(vc.AttrRun(70, 2, 8, 0x4F));
  screen.CloseWindow(w);
}

// A quiet wait neither draws the indicators and the clock nor removes what an earlier wait has
// drawn.
TEST_F(StatusLineTest, NoStatusWaitChangesNothingOnTheScreen) {
  vc.SetCapsLock(true);
  vc.Press(keys::kEnter).Idle(5000).Press(keys::kEnter);
  console.WaitKey(true);
  console.WaitKey(true);
  EXPECT_EQ(Indicators(), "0123456789#$%&");
  EXPECT_EQ(vc.Text(70, 2, 8), "        ");

  // After a status wait the clock stands still through a quiet one.
  vc.Press(keys::kEnter).Idle(3000).Press(keys::kEnter);
  // The five idle seconds have already passed in the quiet waits, so the clock first appears at
  // 10:00:05. Three more pass in the next quiet wait without moving it.
  WaitOnce();
  EXPECT_EQ(vc.Text(70, 2, 8), "10:00:05");
  console.WaitKey(true);
  EXPECT_EQ(vc.Text(70, 2, 8), "10:00:05");
  EXPECT_EQ(Indicators(), "0123 Caps #$%&");
}

// --- The rest of the console.

TEST_F(ScreenTest, WaitKeyShowsTheLatestDrawingBeforeItWaits) {
  // Nothing presents this text explicitly. The callback runs during the first wait and finds it on
  // the console, so the wait itself must have presented it.
  screen.WriteAt(1, 9, 15, 1, "Creditor");
  vc.Then([&] {
      EXPECT_EQ(vc.Text(1, 9, 8), "Creditor");
    }).Script("4", "Visa", platform::keys::kEnter);
  std::string typed;
  for (;;) {
    const platform::Key key = console.WaitKey(true);
    if (key == platform::keys::kEnter) break;
    typed += static_cast<char>(key.ch);
  }
  EXPECT_EQ(typed, "4Visa");
}

// With no key left a wait could not end, so the virtual console throws in both modes and the test
// fails at the call that asked for too much.
TEST_F(ScreenTest, ARunOutScriptFailsInsteadOfHanging) {
  vc.Press(platform::keys::kEnter);
  console.WaitKey(false);
  EXPECT_THROW(console.WaitKey(false), testsupport::ScriptExhausted);
  EXPECT_THROW(console.WaitKey(true), testsupport::ScriptExhausted);
}

TEST_F(ScreenTest, SpeakerPresentsTheScreenFirst) {
  screen.WriteAt(1, 5, 15, 4, "Error");
  // The sound call presents the pending drawing, so a message is visible by the time its beep is
  // heard.
  console.ShortBeep();
  EXPECT_EQ(vc.Text(1, 5, 5), "Error");
  console.Tone(777, 50);
  console.Wait(25);
  using Sound = testsupport::VirtualConsole::Sound;
  // A wait is recorded as a sound of pitch 0 in the full list, and Tones leaves it out.
  EXPECT_EQ(vc.sounds(), (std::vector<Sound>{{1100, 15}, {777, 50}, {0, 25}}));
  EXPECT_EQ(vc.Tones(), (std::vector<Sound>{{1100, 15}, {777, 50}}));
}

// Caps is pressed twice and Num once, so Caps ends off and Num on. No background was drawn here,
// so the cells Caps gives back are blank, and column 76 stays with Num.
TEST_F(ScreenTest, LockKeysPressedDuringTheScript) {
  vc.PressCapsLock().Idle(1000).Then([&] { EXPECT_EQ(vc.Text(71, 25, 6), " Caps "); });
  vc.PressNumLock().PressCapsLock().Idle(1000).Press(platform::keys::kEsc);
  console.WaitKey(false);
  EXPECT_FALSE(console.CapsLock());
  EXPECT_TRUE(console.NumLock());
  EXPECT_EQ(vc.Text(71, 25, 10), "      Num ");
}

}  // namespace
