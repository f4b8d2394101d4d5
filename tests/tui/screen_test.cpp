/*
 * Drives a text screen of 80 by 25 cells through direct cell writes, saved windows and stream
 * output, and checks the resulting characters, attributes, cursor and counters. Positions count
 * from 1, and an attribute byte holds the background in its high digit and the foreground in its
 * low one, so colours 14 on 4 read as 0x4E. Drawing goes into a buffer and reaches the virtual
 * console when presented. Opening a window stores the picture, text window, attribute and cursor
 * in a record, and closing it puts them back, so nested windows have to close in reverse order.
 */
#include "tui/screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/screen_test.h"

namespace {

using platform::CursorShape;
using platform::ScreenBuffer;
using testing::HasSubstr;
using testsupport::ScreenTest;

// Gives the tests a uniform screen, so the number of cells a call touched can be counted as well
// as their contents read. Tests that need several independent counts call SetUp again to get the
// uniform screen back.
class CellWriteTest : public ScreenTest {
 protected:
  // Every cell '.' in attribute 0x17, so that any write shows.
  void SetUp() override {
    // Filling the buffer directly keeps the setup independent of the write calls under test.
    for (auto& cell : screen.buffer().cells) cell = {'.', 0x17};
  }
  // Compares character and attribute together, so a pure repaint counts as a change too. Writing
  // '.' in 0x17 would go unnoticed, which is why the tests use other text or colours.
  int CellsChanged() const {
    int changed = 0;
    for (const auto& cell : screen.buffer().cells) changed += !(cell == platform::Cell{'.', 0x17});
    return changed;
  }
};

// Empty text has no first character to place, so both calls must return without touching even the
// cell at the given position.
TEST_F(CellWriteTest, EmptyTextChangesNothing) {
  screen.WriteAt(10, 10, 14, 4, "");
  screen.WriteCentered(10, 14, 4, "");
  EXPECT_EQ(CellsChanged(), 0);
}

TEST_F(CellWriteTest, WriteAtPlacesTextWithItsAttributeAndLeavesTheCursor) {
  screen.PlaceCursor(3, 3);
  screen.WriteAt(5, 7, 14, 4, "Visa");
  // Reading one cell more on both sides, columns 4 to 9, shows that the four letters went to 5 to
  // 8 and nothing spilled over.
  EXPECT_EQ(Live().Text(4, 7, 6), ".Visa.");
  EXPECT_TRUE(Live().AttrRun(5, 7, 4, 0x4E));
  EXPECT_EQ(Live().Attr(9, 7), 0x17);
  EXPECT_EQ(CellsChanged(), 4);
  // WriteAt takes its own position and must not move the cursor, because stream output continues
  // from there.
  EXPECT_EQ(Live().CursorColumn(), 3);
  EXPECT_EQ(Live().CursorRow(), 3);
}

// One WriteAt call with the cell where its text should start after repair and the number of cells
// it should change.
struct WriteCase {
  int column, row;
  const char* text;
  int expect_column, expect_row;
  int expect_cells;
};

// GoogleTest finds this overload by argument type and uses it to describe a failing case in
// readable form instead of as raw bytes.
void PrintTo(const WriteCase& c, std::ostream* os) {
  *os << "column " << c.column << " row " << c.row << " \"" << c.text << "\"";
}

class WriteAtRepairTest : public CellWriteTest, public testing::WithParamInterface<WriteCase> {};

// A column outside 1 to 80 becomes 1 and a row outside 1 to 25 becomes 1, each on its own: column
// 10 with row 26 starts at column 10 of row 1. The bad coordinate is not moved to the nearest
// edge.
TEST_P(WriteAtRepairTest, StartsAtTheRepairedCellAndStopsWhereItMust) {
  const WriteCase& c = GetParam();
  screen.WriteAt(c.column, c.row, 15, 1, c.text);
  EXPECT_EQ(CellsChanged(), c.expect_cells) << Live().Dump();
  // Cells lie row by row in one array counted from 0. Column 75 of row 25 is 24 * 80 + 74 = 1994,
  // which leaves the six cells 1994 to 1999 for a ten-character text.
  const int start = ScreenBuffer::Index(c.expect_column, c.expect_row);
  EXPECT_EQ(screen.buffer().cells[start].ch, static_cast<std::uint8_t>(c.text[0]));
  // The top left cell has no predecessor, and position 300, 300 is repaired to exactly that cell.
  // Elsewhere the dot before the start shows that the text did not begin too early.
  if (start > 0) {
    EXPECT_EQ(screen.buffer().cells[start - 1].ch, '.');
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteAtRepairTest,
    testing::Values(WriteCase{75, 25, "0123456789", 75, 25, 6},   // cut at the last cell
                    WriteCase{75, 24, "0123456789", 75, 24, 10},  // runs on into row 25
                    WriteCase{0, 5, "abc", 1, 5, 3}, WriteCase{81, 5, "abc", 1, 5, 3},
                    WriteCase{-4, 5, "abc", 1, 5, 3}, WriteCase{10, 0, "abc", 10, 1, 3},
                    WriteCase{10, 26, "abc", 10, 1, 3}, WriteCase{300, 300, "abc", 1, 1, 3},
                    WriteCase{1, 25,
                              "0123456789012345678901234567890123456789"
                              "0123456789012345678901234567890123456789xyz",
                              1, 25, 80}));  // cut to 80 characters

// Columns 75 to 80 take the first six characters, and the other four go to the start of the next
// row, because a direct write follows the cell order and ignores row ends.
TEST_F(CellWriteTest, WriteAtRunsOnFromRow24IntoRow25) {
  screen.WriteAt(75, 24, 15, 1, "0123456789");
  EXPECT_EQ(Live().Text(75, 24, 6), "012345");
  EXPECT_EQ(Live().Text(1, 25, 5), "6789.");
}

// Starting on row 3 leaves plenty of cells after the text, so it is the limit of 80 characters
// that stops it here and not the end of the screen.
TEST_F(CellWriteTest, TextLongerThan80IsCut) {
  const std::string text = std::string(80, 'a') + "bbb";
  screen.WriteAt(1, 3, 15, 1, text);
  EXPECT_EQ(Live().Row(3), std::string(80, 'a'));
  EXPECT_EQ(Live().Char(1, 4), '.');
}

// An odd length is rounded up to even before halving: 5 characters count as 6 and start at 41 - 3
// = 38, just as 6 do, and a single one starts at 41 - 1 = 40. A full 80 starts at 41 - 40 = 1.
TEST_F(CellWriteTest, CentredTextStartsAt41LessHalfItsEvenLength) {
  struct {
    std::string text;
    int column;
  } cases[] = {{"12345", 38}, {"123456", 38}, {"1", 40}, {std::string(80, 'x'), 1}};
  for (const auto& c : cases) {
    // Refilling the screen drops the previous case's text, so the count below belongs to this case
    // alone.
    SetUp();
    screen.WriteCentered(12, 15, 1, c.text);
    EXPECT_EQ(Live().Find(12, c.text), c.column) << c.text;
    EXPECT_EQ(CellsChanged(), static_cast<int>(c.text.size()));
  }
  SetUp();
  // Rows 0 and 26 are both repaired to row 1, so the second text lands on top of the first.
  screen.WriteCentered(0, 15, 1, "ab");
  EXPECT_EQ(Live().Find(1, "ab"), 40);
  screen.WriteCentered(26, 15, 1, "cd");
  EXPECT_EQ(Live().Find(1, "cd"), 40);
}

// On a monochrome display WriteCentered replaces the caller's colours with grey on black, while
// WriteAt uses them as given. The seven letters count as eight and so start at 41 - 4 = 37.
TEST_F(CellWriteTest, MonochromeDisplayGreysOnlyCentredText) {
  vc.SetMonochrome(true);
  screen.WriteCentered(3, 14, 4, "centred");
  screen.WriteAt(1, 5, 14, 4, "at");
  EXPECT_TRUE(Live().AttrRun(37, 3, 7, 0x07));
  EXPECT_TRUE(Live().AttrRun(1, 5, 2, 0x4E));
  vc.SetMonochrome(false);  // asked afresh on every call
  screen.WriteCentered(4, 14, 4, "centred");
  EXPECT_TRUE(Live().AttrRun(37, 4, 7, 0x4E));
}

// Paints follow the same cell order, position repair and end of screen as the writes, but leave
// the characters alone. A count of zero or less paints nothing.
TEST_F(CellWriteTest, PaintsChangeOnlyAttributesAndStopAtTheLastCell) {
  // Row 25 has 80 cells from column 1, so 20 of the 100 requested cells are dropped.
  screen.PaintAttr(1, 25, 14, 4, 100);
  EXPECT_TRUE(Live().AttrRun(1, 25, 80, 0x4E));
  EXPECT_EQ(Live().Row(25), std::string(80, '.'));
  EXPECT_EQ(CellsChanged(), 80);

  SetUp();
  screen.PaintInverse(79, 3, 4);  // runs on into row 4
  EXPECT_TRUE(Live().AttrRun(79, 3, 4, 0x70));
  EXPECT_EQ(Live().Attr(3, 4), 0x17);
  // Covers column 80 of row 3 and column 1 of row 4. Column 79 before it keeps the inverse colours
  // from the previous paint.
  screen.PaintPlain(80, 3, 2);
  EXPECT_EQ(Live().Attr(79, 3), 0x70);
  EXPECT_TRUE(Live().AttrRun(80, 3, 2, 0x07));

  SetUp();
  screen.PaintAttr(0, 99, 2, 0, 3);  // repaired to column 1, row 1
  EXPECT_TRUE(Live().AttrRun(1, 1, 3, 0x02));
  screen.PaintAttr(5, 5, 2, 0, -3);
  screen.PaintAttr(5, 5, 2, 0, 0);
  EXPECT_EQ(CellsChanged(), 3);

  SetUp();
  // The attribute is background * 16 + foreground, so the excess carries into the background: 1 *
  // 16 + 16 = 0x20. Combining the two with a bitwise or would give 0x10 instead.
  screen.PaintAttr(1, 1, 16, 1, 1);  // a colour of 16 or more is not repaired
  EXPECT_EQ(Live().Attr(1, 1), 0x20);
}

TEST_F(CellWriteTest, CursorShapes) {
  screen.CursorBlock();
  EXPECT_EQ(Live().Cursor(), CursorShape::kBlock);
  screen.CursorHidden();
  EXPECT_EQ(Live().Cursor(), CursorShape::kHidden);
  screen.CursorNormal();
  EXPECT_EQ(Live().Cursor(), CursorShape::kNormal);
}

// --- Windows.

class WindowTest : public ScreenTest {
 protected:
  // A patterned screen: every cell a different character and attribute.
  void SetUp() override {
    // The characters repeat after 26 cells and the attributes after 96, so a pair comes back only
    // after 1248 cells. A picture restored a few cells or rows out of place therefore differs from
    // the original.
    for (int i = 0; i < platform::kScreenCells; ++i)
      screen.buffer().cells[i] = {static_cast<std::uint8_t>('A' + i % 26),
                                  static_cast<std::uint8_t>(0x10 + i % 0x60)};
  }
};

// The rectangle passed in is the inside. A lined frame adds three columns left and right and one
// row above and below, so 8..73 by 5..21 becomes 5..76 by 4..22. The four colours are the frame's
// foreground and background, then the title's.
TEST_F(WindowTest, LinedWindowDrawsFrameTitleAndClearsItsInside) {
  tui::SavedWindow w;
  screen.OpenWindow(w, tui::FrameStyle::kSingle, {8, 5, 73, 21}, {11, 1, 15, 1},
                    " Help - Start Month ");
  // Frame columns 5..76, rows 4..22: blank, line, blank on each side.
  EXPECT_EQ(Live().Text(5, 4, 4), " ┌──");
  EXPECT_EQ(Live().Text(73, 4, 4), "──┐ ");
  EXPECT_EQ(Live().Text(5, 22, 4), " └──");
  EXPECT_EQ(Live().Text(73, 22, 4), "──┘ ");
  EXPECT_EQ(Live().Text(5, 10, 3), " │ ");
  EXPECT_EQ(Live().Text(74, 10, 3), " │ ");
  // A 20-character title starts at 5 + 35 - 10.
  EXPECT_EQ(Live().Text(30, 4, 20), " Help - Start Month ");
  // The title occupies columns 30 to 49 in its own colours, and the frame colours resume at column
  // 50.
  EXPECT_TRUE(Live().AttrRun(5, 4, 25, 0x1B));
  EXPECT_TRUE(Live().AttrRun(30, 4, 20, 0x1F));
  EXPECT_TRUE(Live().AttrRun(50, 4, 27, 0x1B));
  EXPECT_TRUE(Live().AttrRun(5, 22, 72, 0x1B));
  // The cells just outside the frame are untouched.
  EXPECT_EQ(Live().Char(4, 10), 'A' + ScreenBuffer::Index(4, 10) % 26);
  EXPECT_EQ(Live().Char(77, 10), 'A' + ScreenBuffer::Index(77, 10) % 26);
  EXPECT_EQ(Live().Char(10, 23), 'A' + ScreenBuffer::Index(10, 23) % 26);
  // The inside is blank in the frame colours, which are now the text attribute.
  for (int row = 5; row <= 21; ++row) {
    EXPECT_EQ(Live().Text(8, row, 66), std::string(66, ' '));
    EXPECT_TRUE(Live().AttrRun(8, row, 66, 0x1B));
  }
  // Opening also makes the inside the current text window and puts the cursor in its top left
  // cell, so stream output can start at once.
  EXPECT_EQ(screen.TextAttr(), 0x1B);
  EXPECT_EQ(screen.WindowLeft(), 8);
  EXPECT_EQ(screen.WindowTop(), 5);
  EXPECT_EQ(screen.WindowRight(), 73);
  EXPECT_EQ(screen.WindowBottom(), 21);
  EXPECT_EQ(Live().CursorColumn(), 8);
  EXPECT_EQ(Live().CursorRow(), 5);
  EXPECT_EQ(w.Left, 5);
  EXPECT_EQ(w.Top, 4);
  EXPECT_EQ(w.Right, 76);
  EXPECT_EQ(w.Bottom, 22);
  // The record stores a character byte and an attribute byte for each saved cell: 72 columns by 19
  // rows gives 2736 bytes.
  EXPECT_EQ(w.BufferSize, 72 * 19 * 2);
  EXPECT_EQ(w.Buffer.size(), w.BufferSize);
  // The screen's list of open windows holds the address of the record, so the window is closed
  // before the record goes out of scope.
  screen.CloseWindow(w);
}

// The narrow inside of three columns gives a frame nine columns wide, 7 to 15, which shows both
// blank margins, both lines and the inner gaps in one read.
TEST_F(WindowTest, DoubleLineAndBlankStyles) {
  tui::SavedWindow w;
  screen.OpenWindow(w, tui::FrameStyle::kDouble, {10, 10, 12, 11}, {7, 0, 7, 0}, "");
  EXPECT_EQ(Live().Text(7, 9, 9), " ╔═════╗ ");
  EXPECT_EQ(Live().Text(7, 10, 9), " ║     ║ ");
  EXPECT_EQ(Live().Text(7, 12, 9), " ╚═════╝ ");
  screen.CloseWindow(w);

  // The main screen: style 0 with inside 3..78 x 2..24 saves the whole screen.
  screen.OpenWindow(w, tui::FrameStyle::kBlank, {3, 2, 78, 24}, {11, 1, 11, 1}, "");
  EXPECT_EQ(w.Left, 1);
  EXPECT_EQ(w.Top, 1);
  EXPECT_EQ(w.Right, 80);
  EXPECT_EQ(w.Bottom, 25);
  // The whole screen of 80 by 25 cells at two bytes each.
  EXPECT_EQ(w.BufferSize, 4000);
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(Live().Row(row), std::string(80, ' '));
    EXPECT_TRUE(Live().AttrRun(1, row, 80, 0x1B));
  }
  screen.CloseWindow(w);
}

// The middle is the left edge plus half of x2 - x1, here 17 + 15 / 2 = 24. Half the title's length
// is taken off, rounded down but not below one: five characters start at 22, and one or two start
// at 23.
TEST_F(WindowTest, TitleIsCentredOrLeftOutWhenTooLong) {
  // Lined, inside 20..29: frame x1 = 17, x2 = 32; room for x2 - x1 - 3 = 12 characters.
  struct {
    std::string title;
    int column;  // 0: left out
  } cases[] = {{"T", 17 + 7 - 1},
               {"AB", 17 + 7 - 1},
               {"ABCDE", 17 + 7 - 2},
               {"ABCDEFGHIJKL", 17 + 7 - 6},
               {"ABCDEFGHIJKLM", 0}};
  for (const auto& c : cases) {
    // The pattern is rebuilt so that no title or frame of the previous case can satisfy the
    // checks.
    SetUp();
    tui::SavedWindow w;
    screen.OpenWindow(w, tui::FrameStyle::kSingle, {20, 10, 29, 12}, {11, 1, 14, 4}, c.title);
    if (c.column == 0) {
      EXPECT_EQ(Live().Text(17, 9, 16), " ┌────────────┐ ") << c.title;
    } else {
      EXPECT_EQ(Live().Text(c.column, 9, static_cast<int>(c.title.size())), c.title);
      // Even the longest title that fits, 12 characters from column 18, ends at 29, so the last
      // stretch of line, the corner and the blank margin remain visible.
      EXPECT_EQ(Live().Text(30, 9, 3), "─┐ ") << c.title;
      EXPECT_TRUE(Live().AttrRun(c.column, 9, static_cast<int>(c.title.size()), 0x4E));
    }
    screen.CloseWindow(w);
  }
}

TEST_F(WindowTest, ShadowDimsTheCellsBelowAndRightOfTheFrame) {
  // A uniform bright foreground on a coloured background makes the dimming measurable, and one
  // cell under the shadow gets other colours to show that its own foreground matters.
  for (auto& cell : screen.buffer().cells) cell.attr = 0x1F;
  screen.buffer().at(40, 13).attr = 0x4E;
  tui::SavedWindow w;
  // Frame 27..40 x 9..12; saved rectangle 27..42 x 9..13.
  screen.OpenShadowWindow(w, tui::FrameStyle::kSingle, {30, 10, 37, 11}, {11, 1, 11, 1}, "");
  // The shadow widens the saved rectangle by two columns on the right and one row at the bottom,
  // so that closing restores the dimmed cells too. That gives 16 by 5 cells.
  EXPECT_EQ(w.Left, 27);
  EXPECT_EQ(w.Right, 42);
  EXPECT_EQ(w.Top, 9);
  EXPECT_EQ(w.Bottom, 13);
  EXPECT_EQ(w.BufferSize, 16 * 5 * 2);
  // Bottom row from the third column of the saved rectangle to its last.
  EXPECT_EQ(Live().Attr(27, 13), 0x1F);
  EXPECT_EQ(Live().Attr(28, 13), 0x1F);
  EXPECT_TRUE(Live().AttrRun(29, 13, 11, 0x07));
  // Dimming drops the background and the bright bit and keeps the low three foreground bits: 0x4E
  // becomes 0x06, and 0x1F becomes 0x07. A constant 0x07 would fail here.
  EXPECT_EQ(Live().Attr(40, 13), 0x06);
  EXPECT_TRUE(Live().AttrRun(41, 13, 2, 0x07));
  // The two right columns from the second row to the last but one.
  EXPECT_TRUE(Live().AttrRun(41, 9, 2, 0x1F));
  for (int row = 10; row <= 12; ++row) EXPECT_TRUE(Live().AttrRun(41, row, 2, 0x07));
  // Characters stay.
  EXPECT_EQ(Live().Char(41, 10), 'A' + ScreenBuffer::Index(41, 10) % 26);
  EXPECT_EQ(Live().Attr(43, 10), 0x1F);
  EXPECT_EQ(Live().Attr(30, 14), 0x1F);
  screen.CloseWindow(w);
  // The shadow changed this cell outside the frame, so its colours return only because the saved
  // rectangle includes it.
  EXPECT_EQ(Live().Attr(40, 13), 0x4E);
}

// Frame, title and inside lose the requested colours alike. The checked run of 17 cells is the
// full top row of the frame, columns 27 to 43, with the title in it.
TEST_F(WindowTest, MonochromeWindowIsGreyOnBlack) {
  vc.SetMonochrome(true);
  tui::SavedWindow w;
  screen.OpenShadowWindow(w, tui::FrameStyle::kSingle, {30, 10, 40, 12}, {14, 4, 15, 2}, " Title ");
  EXPECT_TRUE(Live().AttrRun(27, 9, 17, 0x07));
  EXPECT_TRUE(Live().AttrRun(30, 10, 11, 0x07));
  EXPECT_EQ(screen.TextAttr(), 0x07);
  screen.CloseWindow(w);
}

TEST_F(WindowTest, NestedWindowsCloseBackToEachEarlierPicture) {
  screen.SetTextWindow(5, 3, 60, 20);
  screen.SetTextAttr(0x2E);
  screen.GotoXY(7, 4);
  // The copy includes the cursor position, so comparing buffers later checks the cursor as well as
  // the cells.
  const ScreenBuffer original = screen.buffer();

  tui::SavedWindow outer, inner;
  screen.OpenShadowWindow(outer, tui::FrameStyle::kDouble, {10, 5, 40, 15}, {11, 1, 14, 1},
                          " Outer ");
  screen.Write("outer text");
  screen.GotoXY(3, 2);
  const ScreenBuffer after_outer = screen.buffer();
  // Overlaps the outer window's shadow and the screen beyond it.
  screen.OpenShadowWindow(inner, tui::FrameStyle::kSingle, {38, 12, 60, 18}, {15, 4, 14, 4},
                          " Inner ");
  // The saved cursor counts from the corner of the text window that was current at opening, here
  // the outer one at column 10, row 5.
  EXPECT_EQ(inner.CursorX, 3);
  EXPECT_EQ(inner.CursorY, 2);
  screen.Write("inner");

  screen.CloseWindow(inner);
  // The inner frame covers part of the outer frame and its shadow, so the saved picture must hold
  // the dimmed colours as they stood and not the screen from before the outer window.
  EXPECT_EQ(screen.buffer(), after_outer);
  EXPECT_EQ(screen.TextAttr(), 0x1B);
  EXPECT_EQ(screen.WindowLeft(), 10);
  EXPECT_EQ(screen.WindowBottom(), 15);
  EXPECT_EQ(screen.WhereX(), 3);
  EXPECT_EQ(screen.WhereY(), 2);
  // Closing marks the record as closed and releases its picture, which leaves it ready for another
  // opening.
  EXPECT_FALSE(inner.IsOpen());
  EXPECT_TRUE(inner.Buffer.empty());

  screen.CloseWindow(outer);
  EXPECT_EQ(screen.buffer(), original);
  EXPECT_EQ(screen.TextAttr(), 0x2E);
  EXPECT_EQ(screen.WindowLeft(), 5);
  EXPECT_EQ(screen.WindowTop(), 3);
  EXPECT_EQ(screen.WindowRight(), 60);
  EXPECT_EQ(screen.WindowBottom(), 20);
  // Position 7, 4 in the text window at 5, 3 is column 5 + 7 - 1 = 11 and row 3 + 4 - 1 = 6 on the
  // screen.
  EXPECT_EQ(Live().CursorColumn(), 11);
  EXPECT_EQ(Live().CursorRow(), 6);
}

// Relative to a text window at 20, 10 this cursor lies at column -16, row -7. GotoXY ignores such
// positions, so restoring the cursor through it would leave it in the wrong place.
TEST_F(WindowTest, CloseRestoresACursorThatLayOutsideTheTextWindow) {
  screen.SetTextWindow(20, 10, 30, 12);
  screen.PlaceCursor(3, 2);
  tui::SavedWindow w;
  screen.OpenWindow(w, tui::FrameStyle::kSingle, {40, 5, 50, 8}, {11, 1, 11, 1}, "");
  screen.CloseWindow(w);
  EXPECT_EQ(Live().CursorColumn(), 3);
  EXPECT_EQ(Live().CursorRow(), 2);
}

// Neither a record that was not opened nor one closed before may restore anything, since either
// would overwrite the present screen state with stale or empty values.
TEST_F(WindowTest, ClosingAWindowThatIsNotOpenDoesNothing) {
  const ScreenBuffer original = screen.buffer();
  screen.SetTextWindow(2, 2, 9, 9);
  screen.SetTextAttr(0x4F);
  tui::SavedWindow never_opened;
  screen.CloseWindow(never_opened);
  tui::SavedWindow w;
  screen.OpenWindow(w, tui::FrameStyle::kSingle, {20, 5, 30, 8}, {11, 1, 11, 1}, "");
  screen.CloseWindow(w);
  screen.SetTextAttr(0x4F);
  screen.CloseWindow(w);  // a second close
  EXPECT_EQ(screen.TextAttr(), 0x4F);
  EXPECT_EQ(screen.WindowLeft(), 2);
  EXPECT_EQ(screen.WindowRight(), 9);
  ScreenBuffer expected = original;
  // Setting the text window moves the cursor to its top left cell, 2, 2. That is the one
  // difference from the first copy that should remain.
  expected.cursor_column = expected.cursor_row = 2;
  EXPECT_EQ(screen.buffer(), expected);
}

// Opening a record that is still open closes it first. Saving straight over it would lose the
// first picture, and the final close would bring back a screen with the first window on it.
TEST_F(WindowTest, ReopeningAnOpenRecordGivesTheFirstPictureBackFirst) {
  const ScreenBuffer original = screen.buffer();
  tui::SavedWindow w;
  screen.OpenShadowWindow(w, tui::FrameStyle::kSingle, {10, 5, 30, 10}, {11, 1, 11, 1}, " One ");
  screen.OpenShadowWindow(w, tui::FrameStyle::kDouble, {20, 8, 50, 15}, {14, 4, 14, 4}, " Two ");
  // This cell lies on the first frame's left line and outside the second frame, which starts at
  // column 17 and row 7, so redrawing alone could not have cleared it.
  EXPECT_EQ(Live().Char(8, 6), original.at(8, 6).ch);  // the first frame is gone
  screen.CloseWindow(w);
  EXPECT_EQ(screen.buffer(), original);
}

// Covers frames cut at the edges, rectangles wholly outside, and reversed or empty ones, each with
// and without a shadow. Saving and drawing must clip to the same cells, or closing would leave
// traces.
TEST_F(WindowTest, WindowsPartlyOrWhollyOffTheScreenStayWithinItsCells) {
  struct {
    int left, top, right, bottom;
  } rects[] = {{1, 1, 80, 25},  {-10, -10, 5, 5}, {70, 20, 200, 90}, {90, 30, 99, 40},
               {30, 10, 20, 5}, {0, 0, 0, 0},     {2, 24, 79, 25},   {-300, 5, 300, 6}};
  for (const auto& r : rects) {
    for (bool shadow : {false, true}) {
      for (int style_byte : {0, 1, 2, 7}) {
        const auto style = static_cast<tui::FrameStyle>(style_byte);
        SetUp();
        // Sets a known text window and moves the cursor to 1, 1, so it has to come before the copy
        // that the final comparison uses.
        screen.SetTextWindow(1, 1, 80, 25);
        const ScreenBuffer original = screen.buffer();
        tui::SavedWindow w;
        if (shadow) {
          screen.OpenShadowWindow(w, style, {r.left, r.top, r.right, r.bottom}, {11, 1, 14, 1},
                                  " A title ");
        } else {
          screen.OpenWindow(w, style, {r.left, r.top, r.right, r.bottom}, {11, 1, 14, 1},
                            " A title ");
        }
        // The text window stays within the screen even for a rectangle that does not touch it.
        // Text is then written only if the inside is not reversed and shares a cell with the
        // screen, because otherwise the saved picture need not cover the output.
        EXPECT_GE(screen.WindowLeft(), 1);
        EXPECT_LE(screen.WindowRight(), 80);
        EXPECT_GE(screen.WindowTop(), 1);
        EXPECT_LE(screen.WindowBottom(), 25);
        // Output within whatever inside lies on the screen is covered by the saved area.
        if (r.left <= 80 && r.right >= 1 && r.top <= 25 && r.bottom >= 1 && r.left <= r.right &&
            r.top <= r.bottom)
          screen.Write("some text that may wrap and scroll");
        screen.CloseWindow(w);
        EXPECT_EQ(screen.buffer(), original) << r.left << "," << r.top << " style " << int(style);
      }
    }
  }
}

// The list holds record addresses in opening order. A fault is counted when the window closed is
// not the last one opened, or when a record is opened while its address is still listed although
// it says it is closed.
TEST_F(WindowTest, TheScreenKeepsItsOpenWindowsAndCountsClosesOutOfTurn) {
  tui::SavedWindow a, b, c;
  screen.OpenWindow(a, tui::FrameStyle::kSingle, {10, 5, 30, 10}, {11, 1, 11, 1}, "");
  screen.OpenShadowWindow(b, tui::FrameStyle::kSingle, {20, 8, 50, 15}, {11, 1, 11, 1}, "");
  EXPECT_EQ(screen.OpenWindows(), (std::vector<const tui::SavedWindow*>{&a, &b}));
  screen.CloseWindow(b);
  screen.OpenWindow(b, tui::FrameStyle::kDouble, {20, 8, 50, 15}, {11, 1, 11, 1}, "");
  screen.OpenWindow(b, tui::FrameStyle::kDouble, {20, 8, 50, 15}, {11, 1, 11, 1},
                    "");  // reopened in turn
  screen.CloseWindow(b);
  screen.CloseWindow(c);  // never opened
  // Reopening the top window, closing it and closing a record that was not opened all keep the
  // order, so none of them counts.
  EXPECT_EQ(screen.WindowOrderFaults(), 0);

  screen.OpenWindow(b, tui::FrameStyle::kSingle, {20, 8, 50, 15}, {11, 1, 11, 1}, "");
  screen.CloseWindow(a);  // while b is still open over it
  EXPECT_EQ(screen.WindowOrderFaults(), 1);
  // Clearing the flag by hand leaves the address in the screen's list. The next opening finds it
  // there, counts a second fault and replaces the entry, so b is listed once.
  b.Open = false;  // a record dropped while open, whose place a new window takes
  screen.OpenWindow(b, tui::FrameStyle::kSingle, {20, 8, 50, 15}, {11, 1, 11, 1}, "");
  EXPECT_EQ(screen.WindowOrderFaults(), 2);
  EXPECT_EQ(screen.OpenWindows(), (std::vector<const tui::SavedWindow*>{&b}));
  EXPECT_EQ(screen.OffScreenWrites(), 0);
}

// The counter goes up once per call that needed repair or lost cells, however many cells were
// lost. Calls with nothing to draw do not count even at a bad position, nor does the clipping of
// windows.
TEST_F(CellWriteTest, WritesThatFallOffTheScreenAreCounted) {
  screen.WriteAt(1, 25, 7, 0, std::string(80, 'x'));
  screen.WriteAt(70, 24, 7, 0, std::string(20, 'x'));  // runs on into row 25
  screen.PaintAttr(1, 25, 7, 0, 80);
  screen.WriteAt(81, 3, 7, 0, "");
  screen.PaintAttr(0, 3, 7, 0, 0);
  tui::SavedWindow edge;  // frame and shadow partly off the screen
  screen.OpenShadowWindow(edge, tui::FrameStyle::kSingle, {2, 2, 79, 24}, {11, 1, 11, 1}, "");
  screen.CloseWindow(edge);
  EXPECT_EQ(screen.OffScreenWrites(), 0);

  screen.WriteAt(81, 3, 7, 0, "x");
  screen.WriteAt(5, 0, 7, 0, "x");
  // Eight characters starting six cells before the end of the screen: the position is valid, but
  // two characters are lost.
  screen.WriteAt(75, 25, 7, 0, "too long");
  screen.PaintAttr(1, 26, 7, 0, 1);
  // Row 25 has 11 cells from column 70, so a count of 12 is one too many.
  screen.PaintAttr(70, 25, 7, 0, 12);
  EXPECT_EQ(screen.OffScreenWrites(), 5);
}

// --- The text window and the stream output.

TEST_F(ScreenTest, StreamOutputWrapsAndScrollsWithinTheTextWindow) {
  // A window this small reaches both the right edge and the bottom within a few characters.
  screen.SetTextWindow(11, 6, 15, 7);  // 5 x 2
  screen.SetTextAttr(0x1E);
  screen.ClearTextWindow();
  screen.Write("abcdefg");
  EXPECT_EQ(Live().Text(11, 6, 5), "abcde");
  EXPECT_EQ(Live().Text(11, 7, 5), "fg   ");
  EXPECT_EQ(screen.WhereX(), 3);
  EXPECT_EQ(screen.WhereY(), 2);
  // The letter is placed at column 3 of the last row first, and the line end then scrolls. The
  // upper row is replaced by "fgh", and the new bottom row is cleared in the current attribute.
  screen.WriteLine("h");  // past the bottom: the window scrolls up
  EXPECT_EQ(Live().Text(11, 6, 5), "fgh  ");
  EXPECT_EQ(Live().Text(11, 7, 5), "     ");
  EXPECT_TRUE(Live().AttrRun(11, 7, 5, 0x1E));
  EXPECT_EQ(screen.WhereX(), 1);
  EXPECT_EQ(screen.WhereY(), 2);
  // The backspace moves the cursor back one column, so z overwrites y.
  screen.Write("xy\bz");
  EXPECT_EQ(Live().Text(11, 7, 5), "xz   ");
  // Nothing outside the window moved.
  EXPECT_EQ(Live().Text(10, 6, 1), " ");
  EXPECT_EQ(Live().Attr(16, 6), 0x07);
  EXPECT_EQ(Live().Attr(11, 5), 0x07);
  EXPECT_EQ(Live().Attr(11, 8), 0x07);
}

TEST_F(ScreenTest, GotoXYIsRelativeAndIgnoresPositionsOutsideTheWindow) {
  screen.SetTextWindow(21, 11, 40, 15);
  EXPECT_EQ(screen.WhereX(), 1);
  EXPECT_EQ(screen.WhereY(), 1);
  screen.GotoXY(20, 5);
  EXPECT_EQ(Live().CursorColumn(), 40);
  EXPECT_EQ(Live().CursorRow(), 15);
  // The window is 20 columns by 5 rows, so column 21, column 0 and row 6 each lie just outside.
  // The whole move is dropped, not clamped, and the cursor stays at 20, 5.
  screen.GotoXY(21, 1);
  screen.GotoXY(0, 1);
  screen.GotoXY(1, 6);
  EXPECT_EQ(screen.WhereX(), 20);
  EXPECT_EQ(screen.WhereY(), 5);

  screen.GotoXY(5, 2);
  screen.SetTextAttr(0x4F);
  // The direct write ignores the text window and runs to column 50, past the window's edge at 40,
  // which leaves letters there for the next call to spare.
  screen.WriteAt(21, 12, 7, 0, std::string(30, 'q'));
  // Clears from the cursor at screen column 25 to the window's right edge at 40 in the current
  // attribute. The letter at 41 survives, and the cursor does not move.
  screen.ClearToEndOfLine();
  EXPECT_EQ(Live().Text(21, 12, 21), "qqqq                q");
  EXPECT_TRUE(Live().AttrRun(25, 12, 16, 0x4F));
  EXPECT_EQ(screen.WhereX(), 5);

  screen.SetTextWindow(50, 3, 40, 9);  // empty: ignored
  EXPECT_EQ(screen.WindowLeft(), 21);
  // PlaceCursor uses screen positions and moves a bad one to the nearest edge, unlike WriteAt,
  // which would turn row 99 into row 1.
  screen.PlaceCursor(0, 99);
  EXPECT_EQ(Live().CursorColumn(), 1);
  EXPECT_EQ(Live().CursorRow(), 25);
}

// A corner packs the row into the high byte and the column into the low byte, both counted from 0:
// column 80, row 25 gives 24 and 79, or 0x184F. A window record keeps the previous text window in
// this form.
TEST_F(ScreenTest, WindowCornerEncoding) {
  EXPECT_EQ(tui::EncodeCorner(1, 1), 0x0000);
  EXPECT_EQ(tui::EncodeCorner(80, 25), 0x184F);
  EXPECT_EQ(tui::CornerColumn(0x184F), 80);
  EXPECT_EQ(tui::CornerRow(0x184F), 25);
  tui::SavedWindow w;
  screen.SetTextWindow(8, 5, 73, 21);
  screen.OpenWindow(w, tui::FrameStyle::kSingle, {20, 10, 30, 12}, {11, 1, 11, 1}, "");
  EXPECT_EQ(w.WindowMin, tui::EncodeCorner(8, 5));
  EXPECT_EQ(w.WindowMax, tui::EncodeCorner(73, 21));
  screen.CloseWindow(w);
}

TEST_F(ScreenTest, DrawingReachesTheDisplayOnlyWhenPresented) {
  screen.WriteAt(1, 1, 15, 1, "hello");
  // The console still shows its old content, so code that draws without presenting or waiting for
  // a key leaves the user with a stale display.
  EXPECT_EQ(vc.Text(1, 1, 5), "     ");
  screen.Present();
  EXPECT_EQ(vc.Text(1, 1, 5), "hello");
  EXPECT_THAT(vc.Dump(), HasSubstr(" 1|hello"));
}

}  // namespace
