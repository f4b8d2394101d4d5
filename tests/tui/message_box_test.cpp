// The one message box: where it stands, how it looks and sounds, and which keys close it.
#include "tui/message_box.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/screen_test.h"

namespace {

namespace keys = platform::keys;
using testsupport::MakeAttr;

class MessageBoxTest : public testsupport::ScreenTest {
 protected:
  // White on blue beneath, so that a shadow shows.
  void SetUp() override {
    for (int row = 3; row <= 24; ++row) screen.WriteAt(1, row, 15, 1, std::string(80, ' '));
  }
  std::string Rows3To24() const {
    std::string text;
    for (int row = 3; row <= 24; ++row) text += vc.Row(row);
    return text;
  }
};

TEST_F(MessageBoxTest, CentredOverItsTextWithAShadowAndClosedByAnyKey) {
  screen.Present();
  const std::string before = Rows3To24();
  tui::MessageBox box;
  box.Text = " Twelve chars";  // 13 characters: columns 34..46
  vc.Then([&] {
    EXPECT_EQ(vc.Text(34, 5, 13), " Twelve chars");
    EXPECT_EQ(vc.Attr(34, 5), MakeAttr(14, 4));
    EXPECT_EQ(vc.Char(32, 4), 0xDA);  // the single frame, two columns out
    EXPECT_EQ(vc.Attr(32, 4), MakeAttr(15, 4));
    EXPECT_EQ(vc.Attr(50, 6), 0x07);  // the shadow
    EXPECT_EQ(vc.Attr(52, 6), MakeAttr(15, 1));
    EXPECT_EQ(vc.screen().cursor_shape, platform::CursorShape::kHidden);
  });
  vc.Type("q");
  EXPECT_EQ(tui::ShowMessageBox(console, box), platform::KeyForChar('q'));
  EXPECT_EQ(vc.CountTones({777, 50}), 3);
  screen.Present();
  EXPECT_EQ(Rows3To24(), before);
  EXPECT_EQ(vc.Attr(50, 6), MakeAttr(15, 1));
}

TEST_F(MessageBoxTest, OnlyItsClosingKeysCloseItAndTheToneSoundsBeforeEachKey) {
  tui::MessageBox box;
  box.Text = "(Y)es or (N)o";
  box.Row = 13;
  box.Shadow = false;
  box.Highlights = {1, 10};
  box.Sound = tui::BoxSound::kToneBeforeKey;
  box.Closes = [](const platform::Key& key) { return tui::IsLetterKey(key, 'N'); };
  vc.Then([&] {
    EXPECT_EQ(vc.Attr(35, 13), MakeAttr(15, 4));  // Y
    EXPECT_EQ(vc.Attr(36, 13), MakeAttr(14, 4));
    EXPECT_EQ(vc.Attr(44, 13), MakeAttr(15, 4));  // N
    EXPECT_EQ(vc.Attr(50, 14), MakeAttr(15, 1));  // no shadow
  });
  vc.Press({keys::kEsc, keys::kF1}).Type("xn");
  EXPECT_EQ(tui::ShowMessageBox(console, box), platform::KeyForChar('n'));
  EXPECT_TRUE(vc.ScriptDone());
  EXPECT_EQ(vc.CountTones({700, 77}), 4);
}

// A click on an answer is its key; a click on the rest of the box, on the prompt line's
// captions or anywhere else is nothing, and in a box without answers every click is.
TEST_F(MessageBoxTest, AClickOnAnAnswerIsItsKeyAndEveryOtherClickIsIgnored) {
  screen.WriteCentered(24, 15, 1, "<F1> Help  <Esc> Abandon");
  tui::MessageBox box;
  box.Text = "(Y)es or (N)o";  // columns 34..46 on row 13
  box.Row = 13;
  box.Sound = tui::BoxSound::kSilent;
  box.Answers = {{0, 5, platform::KeyForChar('Y')}, {9, 4, platform::KeyForChar('N')}};
  box.Closes = [](const platform::Key& key) {
    return tui::IsLetterKey(key, 'Y') || tui::IsLetterKey(key, 'N') || tui::IsEscKey(key);
  };
  vc.Click(40, 13).Click(33, 13).Click(47, 13).Click(35, 12);  // " or ", the frame
  vc.ClickText(24, "<Esc> Abandon", 3).Click(60, 20).WheelDown();
  vc.Click(46, 13);
  EXPECT_EQ(tui::ShowMessageBox(console, box), platform::KeyForChar('N'));
  vc.Click(34, 13);
  EXPECT_EQ(tui::ShowMessageBox(console, box), platform::KeyForChar('Y'));

  box.Text = " Bad value     Press <Esc> ";
  box.Answers.clear();
  box.Closes = tui::IsEscKey;
  vc.ClickText(13, "<Esc>", 1).ClickText(24, "<Esc>", 1).Press(keys::kEsc);
  EXPECT_EQ(tui::ShowMessageBox(console, box), keys::kEsc);
  EXPECT_TRUE(vc.ScriptDone());
  EXPECT_TRUE(vc.Tones().empty());
}

}  // namespace
