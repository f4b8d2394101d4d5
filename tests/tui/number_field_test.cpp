/*
 * Runs the number editor on the scripted console and checks the value, the exit key, the cells,
 * the cursor and the beeps it leaves. Each test queues its keys and checks first and then calls
 * EditNumber, which consumes them; a Then check therefore sees the field in the middle of the
 * edit. While editing, the field shows a tidy text such as ".5", and once accepted the fixed form
 * such as "0.50". The console and its Insert state last through a whole test, so loops over
 * several cases must allow for what the previous case left behind.
 */
#include "tui/number_field.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/numbers.h"
#include "tests/tui/editor_fixture.h"

namespace editors_test {
namespace {

using platform::CursorShape;

// Away from the screen's edges, so that cells on both sides of the field can be checked.
constexpr int kCol = 20, kRow = 12;

class NumberFieldTest : public EditorTest {
 protected:
  // Builds a field with different colours for editing (1 on 3) and at rest (11 on 1), so that an
  // attribute tells which state was drawn last. Decimals and MaxLen are narrowed to one byte, so
  // arguments must lie in 0..255.
  tui::NumberField Field(double value, int decimals, int max_len, bool nav_exits = false) {
    tui::NumberField f;
    f.Value = value;
    f.Decimals = static_cast<std::uint8_t>(decimals);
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

// The text is rounded to the decimals first and tidied afterwards: 0.999 becomes "1.00" and then
// "1", and -0.004 becomes "0" with no sign left. Zeros go only after a point, so 100 and 120 keep
// theirs, and a zero before the point goes when other decimals follow. NaN and infinity show as
// "0".
TEST(NumberDisplayText, TidiesTheFixedForm) {
  struct Case {
    double value;
    int decimals;
    const char* want;
  };
  const Case cases[] = {
      {12.3, 2, "12.3"},
      {12, 2, "12"},
      {0.5, 2, ".5"},
      {0, 2, "0"},
      {-0.25, 2, "-.25"},
      {1234.5, 2, "1234.5"},
      {0.999, 2, "1"},
      {0.004, 2, "0"},
      {-0.004, 2, "0"},
      {-12.5, 2, "-12.5"},
      {100, 2, "100"},
      {10.05, 2, "10.05"},
      {-1, 2, "-1"},
      {0.5, 4, ".5"},
      {0.0625, 4, ".0625"},
      {5, 0, "5"},
      {120, 0, "120"},
      {-7, 0, "-7"},
      {std::numeric_limits<double>::quiet_NaN(), 2, "0"},
      {std::numeric_limits<double>::infinity(), 2, "0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tui::NumberDisplayText(c.value, c.decimals), c.want)
        << c.value << " with " << c.decimals;
  }
}

// One edit from start to accepted value. The insert flag is the state wanted before the edit
// begins; keys may change it during the edit.
struct KeyCase {
  const char* what;
  double start;
  int decimals;
  int max_len;
  bool insert;
  Script keys;  // up to, not including, the Enter that accepts
  double want;
  const char* shown;  // the field after the edit
  int beeps;
};

TEST_F(NumberFieldTest, EditingKeysAndTheAcceptedValue) {
  // These are plain Keys, and joining with + needs a Script on at least one side, which is why the
  // cases wrap one of the first two operands.
  const Key L = keys::kLeft, R = keys::kRight, Home = keys::kHome, End = keys::kEnd,
            Del = keys::kDel, BS = keys::kBackspace, F2 = keys::kF2, F6 = keys::kF6;
  // The cursor starts on the first character. A typed point first takes the old one out and then
  // goes in at the same index: on the 5 of "12.35" that is index 4 of "1235", giving 1235, while
  // past the end of "12.3" index 4 lies beyond "123" and beeps. F6 clears from the cursor on, so
  // at the end it changes nothing. In the case of the value longer than its field, "1" beeps, two
  // Dels leave "3456.5", and after Ins the 7 overwrites the 3.
  const KeyCase cases[] = {
      {"0 accepted unchanged", 0, 2, 8, false, {}, 0, "0.00", 0},
      {"1234.5 accepted unchanged", 1234.5, 2, 8, false, {}, 1234.5, "1234.50", 0},
      {"F6 then six digits into five", 7, 2, 5, true, F6 + Script("123456"), 12345, "12345.00", 1},
      {"5 over 0", 0, 2, 8, false, "5", 5, "5.00", 0},
      {"5 before 0", 0, 2, 8, true, "5", 50, "50.00", 0},
      {"minus at the first position", 25, 2, 8, false, "-", -25, "-25.00", 0},
      {"a second minus beeps", 25, 2, 8, false, "-" + Script(Home) + "-", -25, "-25.00", 1},
      {"minus elsewhere is ignored", 25, 2, 8, false, R + Script("-") + End + "-", 25, "25.00", 0},
      {"minus then a digit after the sign", 25, 2, 8, false, "-9", -95, "-95.00", 0},
      {"minus into a full field", 12345, 2, 5, true, "-", -12345, "-12345.00", 0},
      {"minus in an empty field", 7, 2, 5, false, F6 + Script("-4"), -4, "-4.00", 0},
      {"point on the last digit", 12.35, 4, 8, false, End + Script(L) + ".", 1235, "1235.0000", 0},
      {"point on the first digit", 12.35, 4, 8, false, ".", 0.1235, "0.1235", 0},
      {"point on the point", 12.35, 4, 8, false, R + Script(R) + ".", 12.35, "12.3500", 0},
      {"point past the end of 12.3 beeps", 12.3, 2, 8, false, End + Script("."), 12.3, "12.30", 1},
      {"point into a number without one", 125, 2, 8, true, R + Script("."), 1.25, "1.25", 0},
      {"point in overwrite mode is inserted", 125, 2, 8, false, R + Script("."), 1.25, "1.25", 0},
      {"point at the end", 125, 2, 8, false, End + Script(".5"), 125.5, "125.50", 0},
      {"point goes after the sign", -5, 2, 8, false, ".", -0.5, "-0.50", 0},
      {"point moves to after the sign", -1.5, 2, 8, false, ".", -0.15, "-0.15", 0},
      {"point on the last cell", 123, 2, 3, false, End + Script(L) + ".", 12.3, "12.30", 0},
      {"point past MaxLen beeps", 123, 2, 3, false, End + Script("."), 123, "123.00", 1},
      {"point into a full field", 12345, 4, 5, true, R + Script("."), 1.2345, "1.2345", 0},
      {"digit before the sign makes 0", -5, 2, 8, true, "3", 0, "0.00", 0},
      {"nothing left is 0", 123.45, 2, 8, false, Repeat(Del, 6), 0, "0.00", 0},
      {"a lone minus is 0", 123.45, 2, 8, false, F6 + Script("-"), 0, "0.00", 0},
      {"a lone point is 0", 123.45, 2, 8, false, F6 + Script("."), 0, "0.00", 0},
      {"rounded to the decimals", 0, 2, 8, false, "2.346", 2.35, "2.35", 0},
      {"rounded to whole numbers", 0, 0, 8, false, "2.7", 3, "3", 0},
      {"letters and other characters are ignored", 12, 2, 8, false, "a+ ,e", 12, "12.00", 0},
      {"F2 brings the starting text back", 12.5, 2, 8, false, "99" + Script(F2) + End + "1", 12.51,
       "12.51", 0},
      {"Backspace deletes before the cursor", 12.5, 2, 8, false, End + Script(BS) + BS, 12, "12.00",
       0},
      {"Backspace at the first position beeps", 12.5, 2, 8, false, BS, 12.5, "12.50", 1},
      {"Left at the first position beeps", 12.5, 2, 8, false, L, 12.5, "12.50", 1},
      {"Right past the end beeps", 12, 2, 8, false, R + Script(R) + R, 12, "12.00", 1},
      {"Del at the end is silent", 12, 2, 8, false, End + Script(Del) + F6, 12, "12.00", 0},
      {"digit past MaxLen beeps", 12345, 2, 5, false, End + Script("6"), 12345, "12345.00", 1},
      {"Ins switches to insert", 12, 2, 8, false, Script(keys::kIns) + "3", 312, "312.00", 0},
      {"a value longer than the field: digits beep, Del shortens", 123456.5, 2, 5, true,
       "1" + Script(Del) + Del + keys::kIns + "7", 7456.5, "7456.50", 1},
      {"other keys are ignored", 12, 2, 8, false,
       Script(keys::kF3) + keys::kF10 + keys::kPgDn + keys::kTab + keys::kShiftTab + keys::kUp +
           keys::kDown + Key{1, 30} + Key{200, 0},
       12, "12.00", 0},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Beeps are counted per case, so the tones of earlier cases must go.
    vc.ClearSounds();
    // An earlier case may have pressed Ins during its edit, so the state is compared with the
    // console's and switched only when it differs. The wait takes the Ins out of the script before
    // the edit starts.
    if (c.insert != console.InsertActive()) {
      vc.Press(keys::kIns);
      console.WaitKey(true);
    }
    tui::NumberField f = Field(c.start, c.decimals, c.max_len);
    Feed(c.keys + keys::kEnter);
    tui::EditNumber(console, f);
    EXPECT_DOUBLE_EQ(f.Value, c.want);
    EXPECT_EQ(f.ExitKey, tui::EditorExit::kEnter);
    // A field takes four cells more than MaxLen.
    const int width = c.max_len + 4;
    // Padding to the full width also catches digits left over from a longer text. The shown text
    // must not be longer than the width, because the subtraction is unsigned.
    EXPECT_EQ(Cells(kCol, kRow, width),
              std::string(c.shown) + std::string(width - std::string(c.shown).size(), ' '));
    EXPECT_EQ(Beeps(), c.beeps);
    // Tones other than the beep are counted apart, so a wrong sound cannot pass as a missing beep.
    EXPECT_EQ(OtherTones(), 0);
    EXPECT_TRUE(vc.ScriptDone());
  }
}

TEST_F(NumberFieldTest, StartsWithTheTidyTextAndTheCursorOnIt) {
  // Brackets stand just outside the 12 cells of the field, so that drawing too far on either side
  // shows.
  console.screen().WriteAt(kCol - 1, kRow, 7, 0, "[");
  console.screen().WriteAt(kCol + 12, kRow, 7, 0, "]##");
  tui::NumberField f = Field(0.5, 2, 8);
  // Queued before any key, so this sees the field as first drawn: the tidy text, blanks to the
  // full width, all in the editing colours.
  vc.Then([&] {
    EXPECT_EQ(vc.Text(kCol - 1, kRow, 14), "[.5          ]");
    for (int i = 0; i < 12; ++i) EXPECT_EQ(vc.Attr(kCol + i, kRow), 1 + 16 * 3) << i;
    EXPECT_EQ(vc.screen().cursor_column, kCol);
    EXPECT_EQ(vc.screen().cursor_row, kRow);
    EXPECT_EQ(vc.screen().cursor_shape, CursorShape::kNormal);
  });
  Feed("-");
  vc.Then([&] {
    EXPECT_EQ(vc.Text(kCol, kRow, 4), "-.5 ");
    EXPECT_EQ(vc.screen().cursor_column, kCol + 1);  // after the sign
  });
  Feed(keys::kEnter);
  tui::EditNumber(console, f);
  EXPECT_EQ(f.Value, -0.5);
  // Accepting rewrites the field in fixed form, and the marks beyond its last cell stay.
  EXPECT_EQ(Cells(kCol - 1, kRow, 16), "[-0.50       ]##");
  for (int i = 0; i < 12; ++i) EXPECT_EQ(vc.Attr(kCol + i, kRow), 11 + 16 * 1) << i;
  EXPECT_EQ(vc.Attr(kCol + 12, kRow), 7);
  EXPECT_EQ(vc.screen().cursor_shape, CursorShape::kHidden);
}

TEST_F(NumberFieldTest, EscLeavesTheValueAndShowsItAgain) {
  tui::NumberField f = Field(0.5, 2, 8);
  // The 9 overwrites the point of ".5" and the rest makes "9577", so a value taken over by mistake
  // would differ clearly from 0.5.
  Feed("9" + Script(keys::kEnd) + "77" + keys::kEsc);
  tui::EditNumber(console, f);
  EXPECT_EQ(f.Value, 0.5);
  EXPECT_EQ(f.ExitKey, tui::EditorExit::kEsc);
  // After Esc the tidy text returns, not the fixed form "0.50" that accepting would show.
  EXPECT_EQ(Cells(kCol, kRow, 12), ".5          ");
  EXPECT_EQ(vc.Attr(kCol, kRow), 11 + 16 * 1);
  EXPECT_EQ(vc.Attr(kCol + 11, kRow), 11 + 16 * 1);
  EXPECT_EQ(vc.screen().cursor_shape, CursorShape::kHidden);
}

TEST_F(NumberFieldTest, ExitKeys) {
  for (const ExitCase& e : kAcceptingExits) {
    SCOPED_TRACE(testing::Message() << "exit " << int(e.code) << " nav " << e.nav);
    tui::NumberField f = Field(12.5, 2, 8, e.nav);
    // End puts the cursor behind "12.5", so the 4 is appended and makes 12.54 in either typing
    // mode.
    Feed(Script(keys::kEnd) + "4" + e.key);
    tui::EditNumber(console, f);
    EXPECT_EQ(f.Value, 12.54);  // accepted and rounded
    EXPECT_EQ(static_cast<int>(f.ExitKey), e.code);
    EXPECT_EQ(Cells(kCol, kRow, 6), "12.54 ");
    EXPECT_TRUE(vc.ScriptDone());
  }
  // With NavExits on, Esc must still drop the edit and not count as one of the accepting keys.
  tui::NumberField f = Field(12.5, 2, 8, true);
  Feed("9" + Script(keys::kEsc));
  tui::EditNumber(console, f);
  EXPECT_EQ(f.Value, 12.5);
  EXPECT_EQ(f.ExitKey, tui::EditorExit::kEsc);
}

TEST_F(NumberFieldTest, F1OpensTheFieldsHelpAndRestoresTheCursorShape) {
  // Overwrite comes first, because the Insert lock set for the second pass stays on in the
  // console.
  for (bool insert : {false, true}) {
    SCOPED_TRACE(insert ? "insert" : "overwrite");
    if (insert) SetInsertLock();
    tui::NumberField f = Field(12, 2, 5);
    Feed(Script(keys::kEnd) + keys::kF1);
    vc.Then([&] {
      EXPECT_NE(vc.Row(4).find("Help - Field"), std::string::npos) << vc.Dump();
      EXPECT_EQ(vc.screen().cursor_shape, CursorShape::kHidden);
    });
    // This Esc closes only the help; the edit goes on and takes the 3 and the Enter queued below.
    Feed(keys::kEsc);
    vc.Then([&] {
      EXPECT_EQ(vc.Row(4).find("Help"), std::string::npos) << vc.Dump();
      // The text, the cursor's place and its shape must all be back, with the shape following the
      // Insert state: block for insert, normal for overwrite.
      EXPECT_EQ(vc.Text(kCol, kRow, 9), "12       ");
      EXPECT_EQ(vc.screen().cursor_shape, insert ? CursorShape::kBlock : CursorShape::kNormal);
      EXPECT_EQ(vc.screen().cursor_column, kCol + 2);
    });
    Feed("3" + Script(keys::kEnter));
    tui::EditNumber(console, f);
    EXPECT_EQ(f.Value, 123);
    EXPECT_EQ(f.ExitKey, tui::EditorExit::kEnter);
  }
}

TEST_F(NumberFieldTest, F1WithoutAHelpScreenShowsNothing) {
  tui::NumberField f = Field(12, 2, 5);
  f.Help = nullptr;
  platform::ScreenBuffer before;
  // Takes a copy of the frame before F1, as the next check sees only the frame presented after it.
  vc.Then([&] { before = vc.screen(); });
  Feed(keys::kF1);
  vc.Then([&] { EXPECT_EQ(vc.screen().cells, before.cells); });
  Feed(keys::kEnter);
  tui::EditNumber(console, f);
  EXPECT_EQ(f.Value, 12);
  EXPECT_TRUE(vc.ScriptDone());
}

TEST_F(NumberFieldTest, BadFieldsAndValuesStayOnTheScreen) {
  struct Place {
    int column, row, max_len;
  };
  // Places that start off the screen or run over its right edge, lengths greater than a row can
  // hold, and a field with no room for a digit.
  for (Place p : {Place{75, 25, 8}, Place{80, 1, 200}, Place{0, 5, 8}, Place{255, 255, 255},
                  Place{1, 1, 0}}) {
    SCOPED_TRACE(testing::Message() << p.column << "," << p.row << " len " << p.max_len);
    tui::NumberField f = Field(0, 0, p.max_len);
    f.Column = static_cast<std::uint8_t>(p.column);
    f.Row = static_cast<std::uint8_t>(p.row);
    // Del removes the starting 0, and 90 nines are more than any of these fields accepts, so each
    // is filled to its limit.
    Feed(Script(keys::kDel) + Repeat(platform::KeyForChar('9'), 90) + keys::kEnd + keys::kEnter);
    tui::EditNumber(console, f);
    // The length is capped at 76, which with the four extra cells makes 80, a whole row. With
    // MaxLen 0 no nine gets in, and the empty text counts as 0.
    const int digits = std::min(p.max_len, 76);
    EXPECT_EQ(f.Value, digits == 0 ? 0 : std::stod(std::string(digits, '9')));
  }
  // Columns 75 to 80 are the last cells of the last row, and nines must stand in all six.
  EXPECT_EQ(Cells(75, 25, 6), "999999");

  // A value whose text is wider than the field shows as the field filled with stars, while
  // it is edited and once accepted; a text the user shortens to fit shows again.
  console.screen().WriteAt(kCol + 12, kRow, 7, 0, "]");
  tui::NumberField big = Field(1e300, 2, 8);
  vc.Then([&] { EXPECT_EQ(vc.Text(kCol, kRow, 13), std::string(12, '*') + "]"); });
  Feed(keys::kEnter);
  tui::EditNumber(console, big);
  // The accepted value has passed through its text, so it is compared with the same trip through
  // formatting and parsing.
  EXPECT_EQ(big.Value, base::ParseNumber(base::FormatFixed(1e300, 2)));
  EXPECT_EQ(Cells(kCol, kRow, 13), std::string(12, '*') + "]");

  tui::NumberField shortened = Field(1234567890123.5, 1, 8);
  // The text has 15 characters and the field 12 cells: two Dels leave 13 and the stars stay, the
  // third leaves 12 and the digits appear.
  Feed(Repeat(keys::kDel, 2));
  vc.Then([&] { EXPECT_EQ(vc.Text(kCol, kRow, 12), std::string(12, '*')); });
  Feed(keys::kDel);
  vc.Then([&] { EXPECT_EQ(vc.Text(kCol, kRow, 12), "4567890123.5"); });
  Feed(keys::kEnter);
  tui::EditNumber(console, shortened);
  EXPECT_EQ(shortened.Value, 4567890123.5);

  // 255 is the largest number of decimals the byte can hold. Home puts the cursor on the sign, so
  // Del turns the value positive.
  tui::NumberField many = Field(-1e300, 255, 8);
  Feed(Script(keys::kHome) + keys::kDel + keys::kEnter);
  tui::EditNumber(console, many);
  EXPECT_EQ(many.Value, 1e300);  // the sign deleted from a text of 558 characters

  tui::NumberField nan = Field(std::numeric_limits<double>::quiet_NaN(), 2, 8);
  Feed(keys::kEsc);
  tui::EditNumber(console, nan);
  // NaN is not equal even to itself, so only isnan can tell that Esc left the value alone, while
  // the field shows 0.
  EXPECT_TRUE(std::isnan(nan.Value));
  EXPECT_EQ(Cells(kCol, kRow, 2), "0 ");
}

}  // namespace
}  // namespace editors_test
