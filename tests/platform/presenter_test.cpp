#include "platform/presenter.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/support/ansi_terminal.h"

namespace {

using platform::ColourMode;
using platform::CursorShape;
using platform::PresenterState;
using platform::RenderFrame;
using platform::ScreenBuffer;
using platform::TerminalProfile;

const TerminalProfile kSixteen{ColourMode::kSixteen, false};

// The hidden cursor keeps position and shape sequences out of the output, so tests that compare
// whole strings see only the cell writes and the moves between them.
ScreenBuffer Blank(std::uint8_t attr = 0x07) {
  ScreenBuffer frame;
  for (auto& cell : frame.cells) cell = {' ', attr};
  frame.cursor_shape = CursorShape::kHidden;
  return frame;
}

int Count(const std::string& text, std::string_view what) {
  int n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Every operation the presenter can use, as xterm has them.
const TerminalProfile kXterm{.colours = ColourMode::kSixteen,
                             .scroll_region = true,
                             .scroll_by_count = true,
                             .insert_delete_line = true,
                             .repeat_character = true,
                             .erase_in_colour = true};

// Rows first_row..last_row of columns left..right move `by` rows (up when negative), as a
// list or a report scrolls; the rows moved in are new.
void ScrollRectangle(ScreenBuffer& frame, int left, int right, int first_row, int last_row, int by,
                     std::mt19937& random) {
  const ScreenBuffer before = frame;
  for (int row = first_row; row <= last_row; ++row) {
    const int from = row - by;
    for (int column = left; column <= right; ++column) {
      if (from >= first_row && from <= last_row) {
        frame.at(column, row) = before.at(column, from);
      } else {
        frame.at(column, row) = {static_cast<std::uint8_t>('a' + random() % 26), 0x1F};
      }
    }
  }
}

// Frames that change a little or a lot, in every colour and with every code, or whose rows
// move within a rectangle, shown one after the other on terminals with and without the
// operations and of the screen's size or larger: the terminal must end up showing each
// exactly, and terminals that can scroll must have scrolled.
TEST(Presenter, EverySequenceOfFramesEndsUpOnTheTerminalExactly) {
  const TerminalProfile csr_only{.scroll_region = true};
  const TerminalProfile lines_only{.insert_delete_line = true};
  struct Case {
    TerminalProfile profile;
    int columns, rows;
  };
  const Case cases[] = {
      {kSixteen, 80, 25}, {kXterm, 80, 25},     {csr_only, 80, 25},  {lines_only, 80, 25},
      {kXterm, 101, 30},  {lines_only, 83, 26}, {csr_only, 132, 43},
  };
  for (const Case& c : cases) {
    const std::string label = std::to_string(c.columns) + "x" + std::to_string(c.rows) + " " +
                              std::to_string(c.profile.scroll_region) +
                              std::to_string(c.profile.insert_delete_line);
    std::mt19937 random(1234);
    PresenterState state;
    platform::SetTerminalSize(state, c.columns, c.rows);
    testsupport::AnsiTerminal terminal(c.columns, c.rows, c.profile.erase_in_colour);
    ScreenBuffer frame = Blank();
    for (int step = 0; step < 80; ++step) {
      if (step % 3 == 1) {
        const int left = 1 + static_cast<int>(random() % 40);
        const int right = left + static_cast<int>(random() % (81 - left));
        const int top = 1 + static_cast<int>(random() % 20);
        const int bottom = top + 1 + static_cast<int>(random() % (25 - top));
        const int by = static_cast<int>(random() % 5) - 2;
        ScrollRectangle(frame, left, right, top, bottom, by == 0 ? 1 : by, random);
      } else {
        const int changes =
            step % 10 == 0 ? platform::kScreenCells : static_cast<int>(random() % 40);
        for (int i = 0; i < changes; ++i) {
          auto& cell = frame.cells[random() % platform::kScreenCells];
          cell.ch = static_cast<std::uint8_t>(step % 4 == 0 ? '=' : random());
          cell.attr = static_cast<std::uint8_t>(random());
        }
      }
      frame.cursor_column = 1 + static_cast<int>(random() % 80);
      frame.cursor_row = 1 + static_cast<int>(random() % 25);
      frame.cursor_shape = static_cast<CursorShape>(random() % 3);
      terminal.Apply(RenderFrame(state, frame, c.profile));
      ASSERT_TRUE(terminal.faults().empty())
          << label << " step " << step << ": " << terminal.faults()[0];
      ASSERT_TRUE(terminal.Shows(frame)) << label << " step " << step;
      ASSERT_EQ(terminal.cursor_visible(), frame.cursor_shape != CursorShape::kHidden);
      if (terminal.cursor_visible()) {
        EXPECT_EQ(terminal.shape(), frame.cursor_shape);
        EXPECT_EQ(terminal.column(), frame.cursor_column + state.ColumnOffset()) << label;
        EXPECT_EQ(terminal.row(), frame.cursor_row + state.RowOffset()) << label;
      }
    }
    EXPECT_EQ(terminal.scrolls() > 0, c.profile.scroll_region || c.profile.insert_delete_line)
        << label;
  }
}

// A report window: a frame on a backdrop, 19 lines of text inside, moved a line or a page.
ScreenBuffer ReportWindow(int first_line) {
  ScreenBuffer frame = Blank(0x17);
  for (int row = 5; row <= 23; ++row) {
    frame.at(3, row) = {0xBA, 0x1F};
    frame.at(78, row) = {0xBA, 0x1F};
    const int line = first_line + row - 5;
    for (int column = 4; column <= 77; ++column) {
      frame.at(column, row) = {static_cast<std::uint8_t>('a' + (line * 31 + column * 7) % 26),
                               0x1E};
    }
  }
  return frame;
}

// One line down: the terminal moves the 19 rows and only the new line is written, by the
// shortest of the ways the terminal has; a line up the other way round.
TEST(Presenter, RowsThatMovedTogetherAreScrolledByTheTerminal) {
  const TerminalProfile csr_by_line{.scroll_region = true};
  const TerminalProfile lines_only{.insert_delete_line = true};
  struct Case {
    TerminalProfile profile;
    int by;
    const char* scroll;  // then the new line
  };
  const Case cases[] = {
      {kXterm, 1, "\x1b[5;23r\x1b[S\x1b[r"},
      {kXterm, -1, "\x1b[5;23r\x1b[T\x1b[r"},
      {kXterm, 5, "\x1b[5;23r\x1b[5S\x1b[r"},
      {csr_by_line, 1, "\x1b[5;23r\x1b[23H\n\x1b[r"},
      {csr_by_line, -2, "\x1b[5;23r\x1b[5H\x1bM\x1bM\x1b[r"},
      {lines_only, 1, "\x1b[5H\x1b[M\x1b[23H\x1b[L"},
      {lines_only, -1, "\x1b[23H\x1b[M\x1b[5H\x1b[L"},
  };
  for (const Case& c : cases) {
    PresenterState state;
    testsupport::AnsiTerminal terminal;
    terminal.Apply(RenderFrame(state, ReportWindow(20), c.profile));
    const ScreenBuffer next = ReportWindow(20 + c.by);
    const std::string bytes = RenderFrame(state, next, c.profile);
    terminal.Apply(bytes);
    EXPECT_TRUE(terminal.faults().empty()) << c.scroll;
    EXPECT_TRUE(terminal.Shows(next)) << c.scroll;
    EXPECT_TRUE(bytes.starts_with(c.scroll)) << c.scroll << " | " << bytes;
    // The new lines' 80 cells each, their colours and a move: nothing of the lines that moved.
    EXPECT_LT(bytes.size(), std::string(c.scroll).size() + 110 * std::abs(c.by)) << bytes;
  }
}

// The terminal scrolls whole rows: where the cells beside the moved ones differ from row to
// row, putting them right again would cost more than the scroll saves, and the rows are
// written as they are. A terminal without the operations gets the rows written too.
TEST(Presenter, ScrollsOnlyWhereTheRowsBesideTheMovedCellsStayRight) {
  ScreenBuffer before = Blank();
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const bool list = column >= 30 && column < 40;
      const int glyph = list ? 'A' + row : '0' + (row * 7 + column) % 10;
      before.at(column, row) = {static_cast<std::uint8_t>(glyph), 0x07};
    }
  }
  ScreenBuffer after = before;
  for (int row = 5; row < 15; ++row) {
    for (int column = 30; column < 40; ++column) after.at(column, row) = before.at(column, row + 1);
  }
  for (const TerminalProfile& profile : {kXterm, kSixteen}) {
    PresenterState state;
    testsupport::AnsiTerminal terminal;
    terminal.Apply(RenderFrame(state, before, profile));
    terminal.Apply(RenderFrame(state, after, profile));
    EXPECT_EQ(terminal.scrolls(), 0);
    EXPECT_TRUE(terminal.Shows(after));
  }
}

// A run of one character is the character and a count where the terminal repeats
// characters; other glyphs are written out.
TEST(Presenter, RunsOfOneCharacterAreRepeatedByTheTerminal) {
  for (const TerminalProfile& profile : {kXterm, kSixteen}) {
    PresenterState state;
    ScreenBuffer frame = Blank();
    RenderFrame(state, frame, profile);
    for (int column = 10; column < 30; ++column) frame.at(column, 4) = {'=', 0x07};
    for (int column = 40; column < 44; ++column) frame.at(column, 4) = {0xCD, 0x07};
    const std::string run = profile.repeat_character ? "=\x1b[19b" : std::string(20, '=');
    EXPECT_EQ(RenderFrame(state, frame, profile), "\x1b[4;10H" + run + "\x1b[10C════");
  }
}

// The cursor's shape is sent the first time it is shown, whatever the terminal's own shape
// was, then only when it changes.
TEST(Presenter, TheCursorShapeIsSentTheFirstTimeTheCursorIsShown) {
  PresenterState state;
  ScreenBuffer frame = Blank();  // the cursor hidden, as on a menu
  RenderFrame(state, frame, kSixteen);
  frame.cursor_shape = CursorShape::kNormal;
  frame.cursor_column = 5;
  frame.cursor_row = 5;
  EXPECT_EQ(RenderFrame(state, frame, kSixteen), "\x1b[5;5H\x1b[3 q\x1b[?25h");
  frame.cursor_shape = CursorShape::kHidden;
  RenderFrame(state, frame, kSixteen);
  frame.cursor_shape = CursorShape::kNormal;
  EXPECT_EQ(RenderFrame(state, frame, kSixteen), "\x1b[?25h") << "known now";
}

// In a larger terminal the screen sits in the middle, black around it: an erase in black
// where the terminal erases in colour, blanks written where it does not.
TEST(Presenter, ALargerTerminalShowsTheScreenInTheMiddle) {
  for (const TerminalProfile& profile : {kXterm, kSixteen}) {
    PresenterState state;
    platform::SetTerminalSize(state, 101, 30);
    EXPECT_EQ(state.ColumnOffset(), 10);
    EXPECT_EQ(state.RowOffset(), 2);
    testsupport::AnsiTerminal terminal(101, 30, profile.erase_in_colour);
    ScreenBuffer frame = Blank(0x1E);
    const std::string first = RenderFrame(state, frame, profile);
    terminal.Apply(first);
    EXPECT_TRUE(terminal.Shows(frame));
    EXPECT_EQ(first.starts_with("\x1b[0m\x1b[40m\x1b[2J\x1b[3;11H"), profile.erase_in_colour)
        << first;
    frame.at(1, 1).ch = 'X';
    EXPECT_TRUE(RenderFrame(state, frame, profile).starts_with("\x1b[3;11H"));
    platform::SetTerminalSize(state, 101, 30);
    EXPECT_EQ(RenderFrame(state, frame, profile), "") << "the same size: nothing forgotten";
    platform::SetTerminalSize(state, 80, 25);
    EXPECT_TRUE(RenderFrame(state, frame, profile).starts_with("\x1b[0m\x1b[2J\x1b[H"));
  }
}

TEST(Presenter, FirstFrameIsFullThenOnlyChangesAreWritten) {
  PresenterState state;
  ScreenBuffer frame = Blank();
  const std::string first = RenderFrame(state, frame, kSixteen);
  EXPECT_TRUE(first.starts_with("\x1b[0m\x1b[2J"));
  // Counting spaces works only because the cursor is hidden: a shape sequence such as "\x1b[3 q"
  // holds a space too.
  EXPECT_EQ(Count(first, " "), platform::kScreenCells);
  EXPECT_EQ(RenderFrame(state, frame, kSixteen), "") << "an unchanged frame writes nothing";

  frame.at(10, 5) = {'X', 0x1E};
  // The position is row first, so column 10, row 5 gives 5;10. In 0x1E the low digit E is bright
  // yellow, 93, and the high digit 1 is blue, 44.
  EXPECT_EQ(RenderFrame(state, frame, kSixteen), "\x1b[5;10H\x1b[93;44mX");
}

TEST(Presenter, AdjacentCellsNeedNoCursorMove) {
  PresenterState state;
  ScreenBuffer frame = Blank();
  RenderFrame(state, frame, kSixteen);
  for (int column = 10; column < 40; ++column) frame.at(column, 7) = {'=', 0x70};
  frame.at(1, 8) = {'a', 0x70};  // the next row's first cell follows by carriage return
  const std::string bytes = RenderFrame(state, frame, kSixteen);
  EXPECT_EQ(bytes, "\x1b[7;10H\x1b[30;47m" + std::string(30, '=') + "\r\na");
}

TEST(Presenter, ShortGapsAreRewrittenLongGapsSkipped) {
  PresenterState state;
  ScreenBuffer frame = Blank();
  RenderFrame(state, frame, kSixteen);
  frame.at(10, 3).ch = 'a';
  frame.at(12, 3).ch = 'b';  // one unchanged blank between: cheaper to write it again
  frame.at(30, 3).ch = 'c';  // far away: a forward move
  // Rewriting the blank costs one byte, a move at least three. After b in column 12 the cursor is
  // in column 13, and 30 - 13 gives the 17 of the forward move.
  EXPECT_EQ(RenderFrame(state, frame, kSixteen), "\x1b[3;10Ha b\x1b[17Cc");
}

TEST(Presenter, CursorMovesTakeTheShortestForm) {
  struct Case {
    int column, row;
    const char* move;  // from just after (10, 5)
  };
  // Writing a in column 10 leaves the cursor in column 11 of row 5, and a line feed moves it down
  // in the same column. For (8, 6) three backspaces turn 11 into 8, one byte less than "\x1b[3D";
  // for (5, 6) six would be needed, so the four bytes of "\x1b[6D" win.
  const Case cases[] = {
      {8, 6, "\n\b\b\b"},       // down a line, back three by backspaces
      {5, 6, "\n\x1b[6D"},      // further back: one move
      {11, 7, "\n\n"},          // two line feeds keep the column
      {2, 6, "\r\n\x1b[C"},     // carriage return, line feed, one on
      {40, 20, "\x1b[20;40H"},  // far away: absolute
  };
  for (const Case& c : cases) {
    PresenterState state;
    ScreenBuffer frame = Blank();
    RenderFrame(state, frame, kSixteen);
    frame.at(10, 5).ch = 'a';
    frame.at(c.column, c.row).ch = 'b';
    EXPECT_EQ(RenderFrame(state, frame, kSixteen), std::string("\x1b[5;10Ha") + c.move + "b")
        << c.column << "," << c.row;
  }
  // The cursor left a line above the last cell written: up by reverse index.
  PresenterState state;
  ScreenBuffer frame = Blank();
  frame.cursor_shape = CursorShape::kNormal;
  RenderFrame(state, frame, kSixteen);
  frame.at(10, 5).ch = 'a';
  frame.cursor_column = 10;
  frame.cursor_row = 4;
  // After a the cursor is in column 11, row 5; reverse index lifts it to row 4 and one backspace
  // brings it to column 10. The shape went out with the first frame and is not repeated.
  EXPECT_EQ(RenderFrame(state, frame, kSixteen), "\x1b[5;10Ha\x1bM\b");
}

TEST(Presenter, OnlyTheColourParametersThatChangeAreSent) {
  PresenterState state;
  ScreenBuffer frame = Blank(0x1F);
  RenderFrame(state, frame, kSixteen);
  frame.at(5, 5) = {' ', 0x4F};  // background only
  frame.at(6, 5) = {' ', 0x4E};  // foreground only
  EXPECT_EQ(RenderFrame(state, frame, kSixteen), "\x1b[5;5H\x1b[41m \x1b[93m ");
}

TEST(Presenter, ControlCodesInCellsAreShownAsGlyphs) {
  PresenterState state;
  ScreenBuffer frame = Blank();
  for (int i = 0; i < 256; ++i) frame.cells[i].ch = static_cast<std::uint8_t>(i);
  testsupport::AnsiTerminal terminal;
  terminal.Apply(RenderFrame(state, frame, kSixteen));
  EXPECT_TRUE(terminal.faults().empty()) << terminal.faults()[0];
  EXPECT_TRUE(terminal.Shows(frame));
}

TEST(Presenter, CursorShapeAndPosition) {
  PresenterState state;
  ScreenBuffer frame = Blank();
  frame.cursor_shape = CursorShape::kNormal;
  frame.cursor_column = 20;
  frame.cursor_row = 12;
  const std::string first = RenderFrame(state, frame, kSixteen);
  EXPECT_TRUE(first.ends_with("\x1b[12;20H\x1b[3 q\x1b[?25h")) << first;
  frame.cursor_shape = CursorShape::kBlock;
  EXPECT_EQ(RenderFrame(state, frame, kSixteen), "\x1b[1 q");
  frame.cursor_column = 21;
  EXPECT_EQ(RenderFrame(state, frame, kSixteen), " ") << "one cell on: rewrite it";
  frame.cursor_shape = CursorShape::kHidden;
  EXPECT_EQ(RenderFrame(state, frame, kSixteen), "\x1b[?25l");
  frame.cursor_shape = CursorShape::kBlock;
  EXPECT_EQ(RenderFrame(state, frame, kSixteen), "\x1b[?25h");

  PresenterState console;
  EXPECT_TRUE(
      RenderFrame(console, frame, {ColourMode::kEight, true}).ends_with("\x1b[?6c\x1b[?25h"));
}

TEST(Presenter, SizeNoticeSaysWhatIsNeededAndForcesAFullRedraw) {
  PresenterState state;
  ScreenBuffer frame = Blank();
  RenderFrame(state, frame, kSixteen);
  const std::string notice = platform::RenderSizeNotice(state, 200, 10);
  EXPECT_TRUE(notice.ends_with("\x1b[HPlease make the terminal at least 80x25 (it is 200x10)."));
  EXPECT_TRUE(platform::RenderSizeNotice(state, 20, 10).ends_with("\x1b[HNeeds 80x25"));
  EXPECT_TRUE(platform::RenderSizeNotice(state, 5, 10).ends_with("\x1b[HNeeds"));
  // The frame equals the one rendered first, yet it comes out in full: the notice has overwritten
  // the screen, so the state can no longer count on any cell.
  EXPECT_TRUE(RenderFrame(state, frame, kSixteen).starts_with("\x1b[0m\x1b[2J"));
}

TEST(ColourMapping, PcColoursToTerminalColours) {
  // PC: black blue green cyan red magenta brown grey; ANSI: black red green yellow blue ...
  const int expected[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  // Red and blue swap bits between the two numberings: PC 1 (blue) is ANSI 4 and PC 3 (cyan) is
  // ANSI 6, while 2 and 5 stay. The bright colours 8 to 15 must give the same numbers as 0 to 7.
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(platform::AnsiColour(pc), expected[pc & 7]) << pc;

  struct Case {
    TerminalProfile profile;
    std::uint8_t attr;
    const char* from_nothing;
  };
  const Case cases[] = {
      {kSixteen, 0x4E, "\x1b[93;41m"},                        // yellow on red
      {kSixteen, 0xF1, "\x1b[34;107m"},                       // blue on bright white
      {{ColourMode::kEight, false}, 0x1E, "\x1b[1;33;44m"},   // bright as bold
      {{ColourMode::kEight, false}, 0x97, "\x1b[22;37;44m"},  // no bright background
      {{ColourMode::kEight, true}, 0xCF, "\x1b[1;37;41;5m"},  // console: blink = bright bg
      {{ColourMode::kMonochrome, false}, 0x70, "\x1b[22;24;7m"},
      {{ColourMode::kMonochrome, false}, 0x0F, "\x1b[1;24;27m"},
      {{ColourMode::kMonochrome, false}, 0x01, "\x1b[22;4;27m"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::ColourChange(nullptr, c.attr, c.profile), c.from_nothing) << int(c.attr);
  }
  const std::uint8_t grey = 0x07, white = 0x0F;
  // With a previous attribute only the difference is sent: 0x07 to 0x0F adds bold, 0x0F to 0x07
  // takes it off, and 0x07 to 0x03 changes only a colour that monochrome cannot show, so nothing
  // goes out.
  EXPECT_EQ(platform::ColourChange(&grey, 0x0F, {ColourMode::kEight, false}), "\x1b[1m");
  EXPECT_EQ(platform::ColourChange(&white, 0x07, {ColourMode::kMonochrome, false}), "\x1b[22m");
  EXPECT_EQ(platform::ColourChange(&grey, 0x03, {ColourMode::kMonochrome, false}), "");
}

TEST(ColourMapping, CellsThatLookAlikeAreNotWrittenAgain) {
  const TerminalProfile mono{ColourMode::kMonochrome, false};
  PresenterState state;
  ScreenBuffer frame = Blank(0x07);
  RenderFrame(state, frame, mono);
  frame.at(3, 3).attr = 0x02;  // green on black shows as plain text
  EXPECT_EQ(RenderFrame(state, frame, mono), "");
  frame.at(3, 3).attr = 0x70;
  EXPECT_EQ(RenderFrame(state, frame, mono), "\x1b[3;3H\x1b[7m ");
}

TEST(TerminalProfile, FromTermNoColorAndTerminfo) {
  struct Case {
    const char* term;
    const char* no_color;
    int colours;
    ColourMode mode;
    bool linux_console;
  };
  // A count of -1 leaves the choice to the name: strange-256color gets sixteen colours,
  // strange-term eight, and no name at all none. A non-empty NO_COLOR wins even over a count of
  // 256.
  const Case cases[] = {
      {"xterm-256color", nullptr, 256, ColourMode::kSixteen, false},
      {"tmux-256color", nullptr, 256, ColourMode::kSixteen, false},
      {"screen", nullptr, 8, ColourMode::kEight, false},
      {"linux", nullptr, 8, ColourMode::kEight, true},
      {"vt100", nullptr, 0, ColourMode::kMonochrome, false},
      {"xterm-256color", "1", 256, ColourMode::kMonochrome, false},
      {"xterm-256color", "", 256, ColourMode::kSixteen, false},  // empty NO_COLOR: unset
      {"strange-term", nullptr, -1, ColourMode::kEight, false},
      {"strange-256color", nullptr, -1, ColourMode::kSixteen, false},
      {nullptr, nullptr, -1, ColourMode::kMonochrome, false},
  };
  for (const Case& c : cases) {
    const TerminalProfile p = platform::DetectProfile(c.term, c.no_color, c.colours);
    EXPECT_EQ(p.colours, c.mode) << (c.term ? c.term : "(none)");
    EXPECT_EQ(p.linux_console, c.linux_console) << (c.term ? c.term : "(none)");
  }
}

}  // namespace
