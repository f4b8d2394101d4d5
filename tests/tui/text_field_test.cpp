/*
 * Drives tui::EditText with scripted keys and checks the text, exit key, sounds and screen it
 * produces. EditText returns only when the edit ends, so a test queues its keys with Feed and its
 * checks of the running edit with vc.Then before the call; these steps take effect in the order
 * queued, and the lines after the call check the result. The console's insert state outlives an
 * edit, which matters to the tests that loop over several.
 */
#include "tui/text_field.h"

#include <gtest/gtest.h>

#include "tests/tui/editor_fixture.h"

namespace editors_test {
namespace {

using platform::CursorShape;

// A field of twelve cells here covers columns 10 to 21, so kCol - 1 and kCol + 12 are its
// neighbours on either side.
constexpr int kCol = 10, kRow = 9;

class TextFieldTest : public EditorTest {
 protected:
  // max_len is narrowed to eight bits, so a case can ask for 0 to 255. The two colour pairs
  // differ, so that a test can tell a field being edited (1 on 3, attribute 1 + 16 * 3 = 49) from
  // one at rest (11 on 1, attribute 27).
  tui::TextField Field(std::string text, int max_len, bool nav_exits = false) {
    tui::TextField f;
    f.Text = std::move(text);
    f.MaxLen = static_cast<std::uint8_t>(max_len);
    f.NavExits = nav_exits;
    f.Column = kCol;
    f.Row = kRow;
    f.EditFg = 1;
    f.EditBg = 3;
    f.RestFg = 11;
    f.RestBg = 1;
    f.Help = &FieldHelp();
    return f;
  }
};

struct KeyCase {
  const char* what;
  const char* start;
  int max_len;
  bool insert;
  Script keys;  // up to, not including, the Enter that accepts
  const char* want;
  // Counts beeps, not refused keys: a run of refused keys with more input waiting gives one.
  int beeps;
};

// Runs every case through its own edit, ended by Enter, on one console. The cursor starts on the
// first character: in "Alpha" with overwrite on, Right and XYZW replace "lpha", and Q, now past
// the end, is appended, which gives "AXYZWQ".
TEST_F(TextFieldTest, EditingKeys) {
  const Key L = keys::kLeft, R = keys::kRight, Home = keys::kHome, End = keys::kEnd,
            Del = keys::kDel, BS = keys::kBackspace, F2 = keys::kF2, F6 = keys::kF6,
            Ins = keys::kIns;
  const KeyCase cases[] = {
      {"thirteen letters into twelve", "", 12, true, "ABCDEFGHIJKLM", "ABCDEFGHIJKL", 1},
      {"full field, End, type", "", 12, false, "ABCDEFGHIJKL" + Script(End) + "X", "ABCDEFGHIJKL",
       1},
      {"overwrite middle, then past the end", "Alpha", 12, false, Script(R) + "XYZW" + "Q",
       "AXYZWQ", 0},
      {"overwrite keeps length", "Alpha", 12, false, R + Script(R) + "xy", "Alxya", 0},
      {"insert in the middle", "Alpha", 12, true, R + Script("X"), "AXlpha", 0},
      {"insert into a full field beeps", "ABCDE", 5, true, R + Script("X"), "ABCDE", 1},
      {"overwrite in a full field", "ABCDE", 5, false, R + Script("X"), "AXCDE", 0},
      {"overwrite past MaxLen beeps", "ABCDE", 5, false, End + Script("X"), "ABCDE", 1},
      {"Backspace at the first position beeps", "Alpha", 12, false, BS, "Alpha", 1},
      {"Backspace at the end", "Alpha", 12, false, End + Script(BS), "Alph", 0},
      {"Backspace in the middle", "Alpha", 12, false, R + Script(R) + BS, "Apha", 0},
      {"Backspace then type", "Alpha", 12, true, End + Script(BS) + BS + "x", "Alpx", 0},
      {"Del at the end is silent", "Alpha", 12, false, End + Script(Del), "Alpha", 0},
      {"Del at the first position", "Alpha", 12, false, Del, "lpha", 0},
      {"Del on an empty text is silent", "", 12, false, Del, "", 0},
      {"F6 in the middle", "Alpha", 12, false, R + Script(R) + F6, "Al", 0},
      {"F6 at the end is silent", "Alpha", 12, false, End + Script(F6), "Alpha", 0},
      {"F6 then F2 brings the text back, cursor home", "Alpha", 12, false,
       R + Script(R) + F6 + F2 + "X", "Xlpha", 0},
      {"F2 after typing", "Alpha", 12, true, "xyz" + Script(F2), "Alpha", 0},
      {"Left at the first position beeps", "ab", 12, false, L, "ab", 1},
      {"Right past the end beeps", "ab", 12, false, R + Script(R) + R, "ab", 1},
      {"Left then type", "abc", 12, false, End + Script(L) + "X", "abX", 0},
      {"End then type", "abc", 12, false, End + Script("d"), "abcd", 0},
      {"Home then type", "abc", 12, false, End + Script(Home) + "X", "Xbc", 0},
      {"Ins turns overwrite into insert", "abc", 12, false, Ins + Script("X"), "Xabc", 0},
      {"Ins turns insert into overwrite", "abc", 12, true, Ins + Script("X"), "Xbc", 0},
      {"blank and tilde are typed", "", 12, false, " ~", " ~", 0},
      {"other keys are ignored", "abc", 12, false,
       Script(keys::kF3) + keys::kF4 + keys::kF5 + keys::kF8 + keys::kF9 + keys::kF10 +
           keys::kPgUp + keys::kPgDn + keys::kAltP + Key{1, 30} + Key{127, 14} + Key{200, 0} +
           Key{0, 3},
       "abc", 0},
      {"move keys do nothing without NavExits", "abc", 12, false,
       Script(keys::kTab) + keys::kShiftTab + keys::kUp + keys::kDown + "X", "Xbc", 0},
      {"MaxLen 0 takes nothing; keys refused in one burst beep once", "", 0, true, "ab", "", 1},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    vc.ClearSounds();
    // The insert state carries over from case to case. After "Ins turns overwrite into insert" it
    // is on, which the next case wants, so no Ins is pressed for that one.
    if (c.insert != console.InsertActive()) {
      vc.Press(keys::kIns);
      // The console flips its insert state only when Ins is delivered, so the key is read here;
      // left unread, it would become the first key of the edit, which would start in the wrong
      // state.
      console.WaitKey(true);
    }
    tui::TextField f = Field(c.start, c.max_len);
    Feed(c.keys + keys::kEnter);
    tui::EditText(console, f);
    EXPECT_EQ(f.Text, c.want);
    EXPECT_EQ(f.ExitKey, tui::EditorExit::kEnter);
    EXPECT_EQ(Beeps(), c.beeps);
    EXPECT_EQ(OtherTones(), 0);
    EXPECT_TRUE(vc.ScriptDone());
  }
}

// A long paste into a full field: one short beep for the refused rest, not a blocking beep
// for each character, so a key typed behind the paste is taken at once; a key typed on its
// own later beeps again.
TEST_F(TextFieldTest, APasteIntoAFullFieldBeepsOnceForTheBurst) {
  // Insert mode makes Q a refused key: in overwrite mode, after Left, it would replace the l.
  SetInsertLock();
  vc.ClearSounds();
  tui::TextField f = Field("", 12);
  std::string paste;
  for (int i = 0; i < 2100; ++i) paste += static_cast<char>('a' + i % 26);
  Feed(Script(paste.c_str()) + keys::kLeft + "Q" + "R");
  // The pause leaves no key waiting when R is refused, which ends the burst; R itself came
  // straight after the refused Q and adds no beep.
  vc.Idle(500);
  Feed(Script("S") + keys::kEnter);
  tui::EditText(console, f);
  EXPECT_EQ(f.Text, "abcdefghijkl");
  EXPECT_EQ(Beeps(), 3) << "the paste, Q refused after an accepted key, S typed later";
  EXPECT_EQ(OtherTones(), 0);
}

// Twelve letters fill columns 10 to 21, so End puts the cursor on column 22. M and X are both
// refused, with Home and End accepted between them, hence two beeps rather than one burst.
TEST_F(TextFieldTest, TwelveLettersThenEndPutsTheCursorPastTheField) {
  tui::TextField f = Field("", 12);
  Feed("ABCDEFGHIJKLM" + Script(keys::kHome) + keys::kEnd);
  vc.Then([&] {
    EXPECT_EQ(vc.screen().cursor_column, kCol + 12);
    EXPECT_EQ(vc.screen().cursor_row, kRow);
  });
  Feed("X" + Script(keys::kEnter));
  tui::EditText(console, f);
  EXPECT_EQ(f.Text, "ABCDEFGHIJKL");
  EXPECT_EQ(Beeps(), 2);
}

TEST_F(TextFieldTest, DrawsInEditColoursAndEndsInRestColours) {
  console.screen().WriteAt(kCol - 1, kRow, 7, 0, "[");
  console.screen().WriteAt(kCol + 12, kRow, 7, 0, "]");
  tui::TextField f = Field("Visa", 12);
  vc.Then([&] {
    EXPECT_EQ(vc.Text(kCol - 1, kRow, 14), "[Visa        ]");
    for (int i = 0; i < 12; ++i) EXPECT_EQ(vc.Attr(kCol + i, kRow), 1 + 16 * 3) << i;
    EXPECT_EQ(vc.screen().cursor_column, kCol);
    EXPECT_EQ(vc.screen().cursor_row, kRow);
    EXPECT_EQ(vc.screen().cursor_shape, CursorShape::kNormal);
  });
  Feed(Script(keys::kEnd) + "Card");
  vc.Then([&] {
    EXPECT_EQ(vc.Text(kCol - 1, kRow, 14), "[VisaCard    ]");
    EXPECT_EQ(vc.screen().cursor_column, kCol + 8);
  });
  Feed(keys::kEnter);
  tui::EditText(console, f);
  EXPECT_EQ(Cells(kCol - 1, kRow, 14), "[VisaCard    ]");
  for (int i = 0; i < 12; ++i) EXPECT_EQ(vc.Attr(kCol + i, kRow), 11 + 16 * 1) << i;
  EXPECT_EQ(vc.Attr(kCol + 12, kRow), 7);
  EXPECT_EQ(vc.screen().cursor_shape, CursorShape::kHidden);
}

// The keys first turn "Alpha" into "Alph", "AlphZ" and "lphZ", so Esc has changes at both ends to
// undo, in the text and on the screen.
TEST_F(TextFieldTest, EscRestoresTheStartingText) {
  tui::TextField f = Field("Alpha", 12);
  Feed(Script(keys::kEnd) + keys::kBackspace + "Z" + keys::kHome + keys::kDel + keys::kEsc);
  tui::EditText(console, f);
  EXPECT_EQ(f.Text, "Alpha");
  EXPECT_EQ(f.ExitKey, tui::EditorExit::kEsc);
  EXPECT_EQ(Cells(kCol, kRow, 12), "Alpha       ");
  EXPECT_EQ(vc.Attr(kCol, kRow), 11 + 16 * 1);
  EXPECT_EQ(vc.screen().cursor_shape, CursorShape::kHidden);
}

TEST_F(TextFieldTest, ExitKeys) {
  for (const ExitCase& e : kAcceptingExits) {
    SCOPED_TRACE(testing::Message() << "exit " << int(e.code) << " nav " << e.nav);
    tui::TextField f = Field("Visa", 12, e.nav);
    Feed(Script(keys::kEnd) + "X" + e.key);
    tui::EditText(console, f);
    EXPECT_EQ(f.Text, "VisaX");  // kept as edited
    EXPECT_EQ(static_cast<int>(f.ExitKey), e.code);
    EXPECT_EQ(Cells(kCol, kRow, 6), "VisaX ");
    EXPECT_EQ(vc.Attr(kCol, kRow), 11 + 16 * 1);
    EXPECT_TRUE(vc.ScriptDone());
  }
  // Esc with NavExits also abandons.
  tui::TextField f = Field("Visa", 12, true);
  Feed("X" + Script(keys::kEsc));
  tui::EditText(console, f);
  EXPECT_EQ(f.Text, "Visa");
  EXPECT_EQ(f.ExitKey, tui::EditorExit::kEsc);
}

TEST_F(TextFieldTest, BlanksAreReturnedAsTyped) {
  tui::TextField f = Field(" a ", 12);
  Feed(Script(keys::kEnd) + "  " + keys::kEnter);
  tui::EditText(console, f);
  EXPECT_EQ(f.Text, " a   ");
}

TEST_F(TextFieldTest, CursorShapeFollowsTheInsertMode) {
  SetInsertLock();
  tui::TextField f = Field("abc", 12);
  vc.Then([&] { EXPECT_EQ(vc.screen().cursor_shape, CursorShape::kBlock); });
  Feed(keys::kIns);
  vc.Then([&] {
    EXPECT_EQ(vc.screen().cursor_shape, CursorShape::kNormal);
    EXPECT_FALSE(console.InsertActive());  // the lock and the editor stay in step
  });
  Feed(keys::kIns);
  vc.Then([&] { EXPECT_EQ(vc.screen().cursor_shape, CursorShape::kBlock); });
  Feed(keys::kEnter);
  tui::EditText(console, f);
  EXPECT_TRUE(vc.ScriptDone());
}

TEST_F(TextFieldTest, F1OpensTheFieldsHelpAndRestoresTheCursorShape) {
  // Overwrite comes first because nothing in the loop turns insert off again.
  for (bool insert : {false, true}) {
    SCOPED_TRACE(insert ? "insert" : "overwrite");
    if (insert) SetInsertLock();
    tui::TextField f = Field("Visa", 12);
    Feed(Script(keys::kRight) + keys::kF1);
    vc.Then([&] {
      EXPECT_NE(vc.Row(4).find("Help - Field"), std::string::npos) << vc.Dump();
      EXPECT_EQ(vc.screen().cursor_shape, CursorShape::kHidden);
    });
    Feed(keys::kEsc);
    vc.Then([&] {
      EXPECT_EQ(vc.Row(4).find("Help"), std::string::npos) << vc.Dump();
      EXPECT_EQ(vc.Text(kCol, kRow, 12), "Visa        ");
      EXPECT_EQ(vc.screen().cursor_shape, insert ? CursorShape::kBlock : CursorShape::kNormal);
      // Right moved the cursor to column 11 before F1, and it must be back there, so that X goes
      // in at the i.
      EXPECT_EQ(vc.screen().cursor_column, kCol + 1);
    });
    Feed("X" + Script(keys::kEnter));  // the help's Esc did not end the edit
    tui::EditText(console, f);
    EXPECT_EQ(f.Text, insert ? "VXisa" : "VXsa");
    EXPECT_EQ(f.ExitKey, tui::EditorExit::kEnter);
  }
}

TEST_F(TextFieldTest, F1WithoutAHelpScreenShowsNothing) {
  tui::TextField f = Field("Visa", 12);
  f.Help = nullptr;
  // The checks run inside EditText and capture this by reference, so it must live until the call
  // returns.
  platform::ScreenBuffer before;
  vc.Then([&] { before = vc.screen(); });
  Feed(keys::kF1);
  vc.Then([&] { EXPECT_EQ(vc.screen().cells, before.cells); });
  Feed(keys::kEnter);
  tui::EditText(console, f);
  EXPECT_EQ(f.Text, "Visa");
  EXPECT_TRUE(vc.ScriptDone());
}

TEST_F(TextFieldTest, BadFieldsStayOnTheScreen) {
  // A starting text longer than the field is cut to it; Esc hands it back untouched.
  {
    tui::TextField f = Field("ABCDEFGHIJKLMNOP", 12);
    vc.Then([&] { EXPECT_EQ(vc.Text(kCol, kRow, 13), "ABCDEFGHIJKL "); });
    Feed("x" + Script(keys::kEnter));
    tui::EditText(console, f);
    // Enter makes the cut lasting: x overwrites A, and M to P are gone.
    EXPECT_EQ(f.Text, "xBCDEFGHIJKL");
    f.Text = "ABCDEFGHIJKLMNOP";
    Feed("x" + Script(keys::kEsc));
    tui::EditText(console, f);
    EXPECT_EQ(f.Text, "ABCDEFGHIJKLMNOP");
  }
  // A field that runs past the right edge, or starts off it, or on no row at all.
  struct Place {
    int column, row, max_len;
  };
  // The screen has 80 columns and 25 rows. The first place would need columns 75 to 86; others
  // start at column 0 or 81, lie on row 0, or use 255, the largest value the byte-sized fields
  // hold.
  for (Place p : {Place{75, 25, 12}, Place{75, 5, 12}, Place{80, 1, 200}, Place{0, 5, 12},
                  Place{81, 5, 4}, Place{255, 255, 255}, Place{1, 0, 3}}) {
    SCOPED_TRACE(testing::Message() << p.column << "," << p.row << " len " << p.max_len);
    tui::TextField f = Field("", p.max_len);
    f.Column = static_cast<std::uint8_t>(p.column);
    f.Row = static_cast<std::uint8_t>(p.row);
    // Ninety letters are more than any of these fields accepts, so each is filled before the
    // cursor keys run.
    Feed(Repeat(platform::KeyForChar('m'), 90) + keys::kHome + keys::kEnd + keys::kRight +
         keys::kEnter);
    tui::EditText(console, f);
    // The text may be longer than the part that shows: at column 75 only six cells fit, yet twelve
    // letters are taken. The limit is 80, so a MaxLen of 200 gives 80.
    EXPECT_EQ(f.Text, std::string(std::min(p.max_len, 80), 'm'));
  }
  // A field at the right edge shows what fits and runs on into no other row.
  EXPECT_EQ(Cells(75, 25, 6), "mmmmmm");
  EXPECT_EQ(Cells(75, 5, 6), "mmmmmm");
  // Letters running past column 80 of row 5 would turn up here.
  EXPECT_EQ(vc.Row(6), std::string(80, ' '));
}

}  // namespace
}  // namespace editors_test
