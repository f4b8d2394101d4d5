/*
 * Tests the one-line field in which escape sequences are edited, then the dot-matrix and laser
 * editors that let the user type a compressed and a normal sequence. Keys and screen checks are
 * queued on vc before the editor is called, and it consumes them until an exit key returns
 * control. The field tests look at the exit code and the text; the editor tests look at the two
 * overlapping windows while they are open and at the printer definition afterwards. F7 stores both
 * sequences together, and Esc leaves the definition as it was.
 */
#include <gtest/gtest.h>

#include <string>

#include "printer/sequence_editors.h"
#include "printer/sequence_field.h"
#include "printer/sequence_text.h"
#include "tests/printer/printer_fixture.h"

namespace printertest {
namespace {

using platform::CursorShape;
using platform::Key;
using testsupport::VirtualConsole;

// The tone the field gives when it refuses a character because the text is full.
const VirtualConsole::Sound kFieldBeep{1100, 15};

class SequenceFieldTest : public PrinterSetupTest {
 protected:
  // A field of 16 cells from column 10 on row 12. The two backgrounds differ, so a check can tell
  // a field being edited (14 on 5) from one at rest (14 on 1).
  printer::SequenceField Field(bool nav_exits) {
    printer::SequenceField f;
    f.NavExits = nav_exits;
    f.Fg = 14;
    f.EditBg = 5;
    f.RestBg = 1;
    f.Column = 10;
    f.Row = 12;
    f.MaxLen = 16;
    f.HelpId = printer::PrinterHelpId::kLaser;
    return f;
  }
};

// One key, the NavExits setting it is pressed under and the exit code expected from the field.
struct ExitCase {
  Key key;
  bool nav;
  int code;
};

// Enter, F7, PgDn and Esc end the edit in a single field; with NavExits, Tab, Shift-Tab, Up and
// Down do so too. The codes are compared as plain numbers, so renumbering the exits fails here
// even if the names stay the same.
TEST_F(SequenceFieldTest, ExitKeys) {
  const ExitCase cases[] = {
      {keys::kEnter, false, 13},   {keys::kF7, false, 65},  {keys::kPgDn, false, 81},
      {keys::kEsc, false, 27},     {keys::kPgDn, true, 81}, {keys::kTab, true, 9},
      {keys::kShiftTab, true, 15}, {keys::kUp, true, 72},   {keys::kDown, true, 80},
      {keys::kEnter, true, 13},    {keys::kF7, true, 65},
  };
  for (const ExitCase& c : cases) {
    std::string text = "ab";
    vc.Press(c.key);
    EXPECT_EQ(static_cast<int>(printer::EditSequenceField(setup, text, Field(c.nav))), c.code)
        << int(c.key.ch) << "/" << int(c.key.scan) << " nav " << c.nav;
  }
  // Without NavExits the move keys do nothing.
  std::string text = "ab";
  // The four move keys must be swallowed: if one of them ended the edit, the exit would not be
  // kEnter and the script would have keys left.
  vc.Press({keys::kTab, keys::kShiftTab, keys::kUp, keys::kDown, keys::kEnter});
  EXPECT_EQ(printer::EditSequenceField(setup, text, Field(false)), tui::EditorExit::kEnter);
  EXPECT_TRUE(vc.ScriptDone());
}

// What Esc and F2 bring back is a copy cut to MaxLen, so 100 characters come back as 60. F6
// empties the field first, which makes sure that the text really is restored and not just left
// alone.
TEST_F(SequenceFieldTest, EscAndF2GiveBackSixtyCharactersOfTheStartingText) {
  const std::string start(100, '7');
  printer::SequenceField f = Field(false);
  f.MaxLen = 60;
  std::string text = start;
  vc.Script(keys::kF6, "x", keys::kEsc);
  EXPECT_EQ(printer::EditSequenceField(setup, text, f), tui::EditorExit::kEsc);
  EXPECT_EQ(text, std::string(60, '7'));

  text = start;
  vc.Script(keys::kF6, keys::kF2, keys::kEnter);
  printer::EditSequenceField(setup, text, f);
  EXPECT_EQ(text, std::string(60, '7'));

  text = start;  // accepted unchanged, a long text stays whole
  vc.Press(keys::kEnter);
  printer::EditSequenceField(setup, text, f);
  EXPECT_EQ(text, start);
}

TEST_F(SequenceFieldTest, TypingEditsWithinMaxLen) {
  printer::SequenceField f = Field(false);
  f.MaxLen = 60;
  std::string text;
  // One character more than fits: the 61st is dropped with a single beep and the edit goes on
  // until Enter.
  vc.Script(std::string(61, '1'), keys::kEnter);
  printer::EditSequenceField(setup, text, f);
  EXPECT_EQ(text, std::string(60, '1'));
  EXPECT_EQ(vc.CountTones(kFieldBeep), 1);

  // Backspace at the end leaves 27/6 and the 5 makes it 27/65. Home and Del then remove the first
  // character, giving 7/65.
  text = "27/64";
  vc.Script(keys::kEnd, keys::kBackspace, "5", keys::kHome, keys::kDel, keys::kEnter);
  printer::EditSequenceField(setup, text, f);
  EXPECT_EQ(text, "7/65");
}

TEST_F(SequenceFieldTest, AcceptedFormFieldsTakeTheirRestColours) {
  std::string text = "(s0p";
  // The edit colours must cover all 16 cells, including the blanks after the four characters of
  // text.
  vc.Then([&] {
    EXPECT_TRUE(vc.AttrRun(10, 12, 16, MakeAttr(14, 5)));
    EXPECT_EQ(vc.Text(10, 12, 6), "(s0p  ");
  });
  vc.Press(keys::kDown);
  printer::EditSequenceField(setup, text, Field(true));
  // Read after the call has returned: a form field goes back to its rest background as the user
  // moves on, so that one field at a time stands out.
  EXPECT_TRUE(Live().AttrRun(10, 12, 16, MakeAttr(14, 1)));

  // Without NavExits the field keeps the colours it was edited in.
  vc.Press(keys::kEnter);
  printer::EditSequenceField(setup, text, Field(false));
  EXPECT_TRUE(Live().AttrRun(10, 12, 16, MakeAttr(14, 5)));
}

TEST_F(SequenceFieldTest, MonochromeFormFieldsShowTheirRestColoursWhileEdited) {
  UseMonochromeSetup();
  std::string text = "(s0p";
  vc.Then([&] { EXPECT_TRUE(vc.AttrRun(10, 12, 16, MakeAttr(14, 1))); });
  // Editing starts on the first character in overtype mode, so x replaces the bracket and is not
  // put in front of it.
  vc.Script("x", keys::kEnter);
  printer::EditSequenceField(setup, text, Field(true));
  EXPECT_EQ(text, "xs0p");
}

TEST_F(SequenceFieldTest, HelpHidesTheCursorAndGivesTheModesCursorBack) {
  std::string text;
  vc.Press(keys::kF1).Then([&] {
    EXPECT_TRUE(Shows(" Help - Custom Laser Set-up ")) << vc.Dump();
    EXPECT_EQ(vc.View().Cursor(), CursorShape::kHidden);
  });
  // Esc closes the help and nothing more. The field is still being edited, so it must show its
  // cursor again, and it takes Enter as its own exit.
  vc.Press(keys::kEsc).Then([&] {
    EXPECT_FALSE(Shows("Help - Custom Laser"));
    EXPECT_EQ(vc.View().Cursor(), CursorShape::kNormal);
  });
  vc.Press(keys::kEnter);
  EXPECT_EQ(printer::EditSequenceField(setup, text, Field(false)), tui::EditorExit::kEnter);
}

// A field opens a help for the two custom editors' ids. The pick list and the menu have help pages
// too, but their ids must open nothing from here.
TEST_F(SequenceFieldTest, F1OpensOnlyTheCustomEditorsHelps) {
  const struct {
    printer::PrinterHelpId id;
    const char* title;  // nullptr: F1 opens nothing
  } cases[] = {
      {printer::PrinterHelpId::kDotMatrix, " Help - Custom Dot Matrix Set-up "},
      {printer::PrinterHelpId::kLaser, " Help - Custom Laser Set-up "},
      {printer::PrinterHelpId::kNone, nullptr},
      {printer::PrinterHelpId::kPickList, nullptr},
      {printer::PrinterHelpId::kPrinterMenu, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.id));
    printer::SequenceField f = Field(false);
    f.HelpId = c.id;
    std::string text;
    vc.Press(keys::kF1).Then([&] {
      EXPECT_EQ(Shows(" Help - "), c.title != nullptr) << vc.Dump();
      if (c.title != nullptr) {
        EXPECT_TRUE(Shows(c.title));
      }
    });
    // Sent only when a help is open. Otherwise Esc would reach the field and end the edit with
    // kEsc, leaving the Enter below unused.
    if (c.title != nullptr) vc.Press(keys::kEsc);  // closes the help
    vc.Press(keys::kEnter);
    EXPECT_EQ(printer::EditSequenceField(setup, text, f), tui::EditorExit::kEnter);
    EXPECT_TRUE(vc.ScriptDone());
  }
}

// --- The dot-matrix editor

class DotMatrixTest : public PrinterSetupTest {
 protected:
  void Run() {
    printer::RunDotMatrixEditor(setup, printer);
    EXPECT_TRUE(vc.ScriptDone());
  }
  // Valid while the compressed window is in front, since the window behind shows no text. The
  // normal window lies three columns to the right and one row down, hence 13, 13 in the next
  // method.
  std::string CompressedField() const { return vc.Text(10, 12, 60); }
  std::string NormalField() const { return vc.Text(13, 13, 60); }
  // The text must not be longer than 60: the subtraction is unsigned and would wrap to a huge
  // count.
  static std::string Padded(const std::string& text) {
    return text + std::string(60 - text.size(), ' ');
  }
};

// Text is typed as decimal byte values with slashes between them and stored as the bytes. Shown
// again, each value has a slash in front: 27/15 is stored as two bytes and comes back as /27/15.
// The untouched normal window stores a zero byte and so comes back as /0.
TEST_F(DotMatrixTest, F7StoresBothTextsAndTheyShowAgainNextTime) {
  vc.Script("27/15", keys::kF7);
  Run();
  EXPECT_EQ(printer.PrinterKind, "DotMatrix");
  EXPECT_EQ(printer.PrinterModel, "Custom DotMatrix Printer");
  EXPECT_EQ(printer.CompressedSequence, Bytes({27, 15}));
  EXPECT_EQ(printer.NormalSequence, Bytes({0}));  // an empty window stores one zero byte

  vc.Then([&] { EXPECT_EQ(CompressedField(), Padded("/27/15")) << vc.Dump(); });
  // Enter brings the other window to the front, as PgDn does; it does not accept the sequences.
  vc.Press(keys::kEnter).Then([&] { EXPECT_EQ(NormalField(), Padded("/0")); });
  vc.Script(keys::kF6, "27/64", keys::kF7);
  Run();
  EXPECT_EQ(printer.NormalSequence, Bytes({27, 64}));
  EXPECT_EQ(printer.CompressedSequence, Bytes({27, 15}));
}

TEST_F(DotMatrixTest, OtherKindsOpenEmptyAndEscStoresNothing) {
  // The normal sequence comes before the compressed one in this list. Both are filled, so an
  // editor that wrongly loaded a pick-list printer would show text in its window.
  printer = {"PickList", "Epson LQ-500", Bytes({27, 64}), Bytes({27, 33, 4})};
  const printer::PrinterDefinition before = printer;
  vc.Then([&] { EXPECT_EQ(CompressedField(), Padded("")); });
  vc.Script("27/15", keys::kEnter, "27/64", keys::kPgDn, keys::kEsc);
  Run();
  EXPECT_EQ(printer, before);
}

// Follows both texts through the swaps. The compressed window gets 1 and the normal one 2; back in
// front, the first becomes 13 and F2 returns it to 1. F7 must then store the byte 1 and the byte
// 2, although the compressed window is behind at that moment.
TEST_F(DotMatrixTest, WindowsSwapAndEachKeepsItsText) {
  vc.Then([&] {
    EXPECT_EQ(vc.Find(11, " Compressed Print Dot Matrix "), 26) << vc.Dump();
    EXPECT_EQ(vc.Char(8, 11), 0xDA);
    EXPECT_EQ(vc.Char(75, 14), 0xD9);  // the normal window behind, at its own place
    EXPECT_EQ(vc.Attr(75, 14), MakeAttr(14, 5));
    // Find answers with a column counted from 1, so 0 means that the text is not on the row. The
    // window behind shows its frame without a title.
    EXPECT_EQ(vc.Find(12, "Normal Print"), 0);
    EXPECT_TRUE(vc.AttrRun(10, 12, 60, MakeAttr(14, 1)));
    EXPECT_EQ(vc.Attr(1, 5), MakeAttr(2, 0));
    EXPECT_EQ(vc.Attr(1, 2), 0x07);  // the background starts on row 3
    EXPECT_GT(
        vc.Find(24, "<F1> Help  <F2> Whoops  <PgDn> Swap  <F7> Accept Sequences  <Esc> Abandon"),
        0);
  });
  vc.Script("1", keys::kEnter);
  vc.Then([&] {
    EXPECT_EQ(vc.Find(12, " Normal Print Dot Matrix "), 31) << vc.Dump();
    EXPECT_EQ(vc.Find(11, "Compressed"), 0);  // behind: the compressed place, no title
    EXPECT_EQ(vc.Char(8, 11), 0xDA);
    EXPECT_EQ(vc.Attr(8, 11), MakeAttr(14, 1));
    EXPECT_TRUE(vc.AttrRun(13, 13, 60, MakeAttr(14, 5)));
  });
  vc.Script("2", keys::kPgDn);
  vc.Then([&] { EXPECT_EQ(CompressedField(), Padded("1")); });
  // F2 brings back the text the window had when it came to the front.
  vc.Script(keys::kEnd, "3", keys::kF2, keys::kPgDn);
  vc.Then([&] { EXPECT_EQ(NormalField(), Padded("2")); });
  vc.Press(keys::kF7);
  Run();
  EXPECT_EQ(printer.CompressedSequence, Bytes({1}));
  EXPECT_EQ(printer.NormalSequence, Bytes({2}));
}

TEST_F(DotMatrixTest, ClosingRestoresTheScreenUnderneath) {
  screen.WriteAt(1, 12, 4, 0, std::string(80, 'u'));
  const platform::ScreenBuffer before = screen.buffer();
  // Leaves with the normal window in front, so closing has to clear away both windows after a
  // swap, not just the one opened first.
  vc.Script("9", keys::kEnter, keys::kEsc);
  Run();
  for (int row = 1; row <= 25; ++row)
    EXPECT_EQ(Live().Row(row), testsupport::ScreenView(before).Row(row)) << row;
  EXPECT_TRUE(Live().AttrRun(1, 12, 80, MakeAttr(4, 0)));
  EXPECT_EQ(Live().Cursor(), CursorShape::kHidden);
}

TEST_F(DotMatrixTest, HelpHasTwoPages) {
  vc.Press(keys::kF1).Then([&] {
    EXPECT_GT(vc.Find(4, " Help - Custom Dot Matrix Set-up "), 0) << vc.Dump();
    EXPECT_GT(vc.Find(5, "Compressed"), 0);  // page 1 starts on row 5
    EXPECT_EQ(vc.Text(70, 22, 4), "PgDn");
    EXPECT_EQ(vc.Attr(70, 22), MakeAttr(15, 0));
    const int example = vc.Find(18, "/27/33/4");
    ASSERT_GT(example, 0);
    EXPECT_TRUE(vc.AttrRun(example, 18, 8, MakeAttr(14, 4)));
  });
  vc.Press(keys::kPgDn).Then([&] {
    EXPECT_EQ(vc.Text(70, 22, 4), "PgUp");
    EXPECT_EQ(vc.Row(5).find("Compressed"), std::string::npos);  // the inside was cleared
    EXPECT_GT(vc.Find(6, "Editing keys"), 0);
    const int f7 = vc.Find(17, "<F7>");
    ASSERT_GT(f7, 0) << vc.Dump();
    EXPECT_TRUE(vc.AttrRun(f7, 17, 4, MakeAttr(14, 4)));
  });
  // On the last page a further PgDn and F2 change nothing and do not close the help; PgUp then
  // goes back to the first page.
  vc.Press({keys::kPgDn, keys::kF2, keys::kPgUp}).Then([&] {
    EXPECT_EQ(vc.Text(70, 22, 4), "PgDn");
  });
  // The space closes the help without being typed into the field, and Esc abandons the editor.
  vc.Script(" ", keys::kEsc);
  Run();
}

// --- The laser editor

class LaserTest : public PrinterSetupTest {
 protected:
  void Run() {
    printer::RunLaserEditor(setup, printer);
    EXPECT_TRUE(vc.ScriptDone());
  }
  // The eight values shown in the compressed window.
  std::string CompressedValue(int field) const { return vc.Text(44, field + 9, 16); }
};

// With nothing edited, F7 still stores both windows' starting values. In the normal sequence, 33
// bytes of field text and one escape byte for each of the eight fields make 41.
TEST_F(LaserTest, F7AtOnceStoresTheStartingSequences) {
  vc.Press(keys::kF7);
  Run();
  EXPECT_EQ(printer.PrinterKind, "Laser");
  EXPECT_EQ(printer.PrinterModel, "Custom Laser Printer");
  EXPECT_EQ(printer.NormalSequence.size(), 41u);
  EXPECT_EQ(printer.CompressedSequence.size(), 45u);
  EXPECT_EQ(printer.NormalSequence, printer::JoinLaserFields(printer::StartingNormalLaserFields()));
}

TEST_F(LaserTest, StoredSequencesSplitIntoTheFieldsTheSameEachTime) {
  // The length of 12 covers the whole literal: xy, then an escape byte with &10O, then one with
  // (10U. The split starts at the first escape byte, so xy belongs to no field and the fields
  // after the second are empty.
  printer = {"Laser", "Custom Laser Printer", "\x1b(s3T", std::string("xy\x1b&10O\x1b(10U", 12)};
  for (int run = 0; run < 2; ++run) {
    vc.Then([&] {
      EXPECT_EQ(CompressedValue(1), "&10O            ") << vc.Dump();
      EXPECT_EQ(CompressedValue(2), "(10U            ");
      EXPECT_EQ(CompressedValue(3), std::string(16, ' '));
    });
    // Changes the first field and abandons it. The second round must show the stored values again,
    // so neither the edit nor the split may leave a trace in the definition.
    vc.Script(keys::kF6, "Q", keys::kEsc);
    Run();
  }
  EXPECT_EQ(printer.CompressedSequence, std::string("xy\x1b&10O\x1b(10U", 12));
}

TEST_F(LaserTest, FieldsWrapAndEachWindowKeepsItsCurrentField) {
  // Up from Orientation to Typeface and Down back; then Point Size, PgDn twice.
  vc.Script(keys::kUp, keys::kDown, "!", keys::kDown, keys::kDown, keys::kTab, keys::kEnter);
  // The first PgDn goes to the normal window and the second comes back to the compressed one,
  // which must still be on field 5, Point Size, for F6 to empty it. The normal window starts on
  // field 1: three Downs reach 4, Shift-Tab goes back to 3 and three Tabs end on 6, Style.
  vc.Script(keys::kPgDn, keys::kPgDn, keys::kF6);
  // The normal window: Style emptied.
  vc.Script(keys::kPgDn, keys::kDown, keys::kDown, keys::kDown, keys::kShiftTab, keys::kTab,
            keys::kTab, keys::kTab, keys::kF6, keys::kF7);
  Run();
  // The ! has overtyped the & of the first field. An emptied field still adds its escape byte,
  // which is why two stand side by side here at the fifth place and in the normal sequence at the
  // sixth.
  EXPECT_EQ(printer.CompressedSequence,
            "\x1b!10O\x1b(8U\x1b(s0p\x1b(s16.66h\x1b\x1b(s0s\x1b(s0b\x1b(s0T");
  EXPECT_EQ(printer.NormalSequence,
            "\x1b&10O\x1b(8U\x1b(s0p\x1b(s10h\x1b(s12v\x1b\x1b(s0b\x1b(s3T");
}

TEST_F(LaserTest, WindowsShowHeadingLabelsAndTheFieldBeingEdited) {
  vc.Then([&] {
    EXPECT_EQ(vc.Text(26, 8, 31), "Compressed Print Laser Sequence") << vc.Dump();
    EXPECT_EQ(vc.Text(20, 10, 24), " Orientation......  [27]");
    EXPECT_EQ(vc.Text(20, 17, 24), " Typeface.........  [27]");
    EXPECT_EQ(vc.Text(44, 13, 8), "(s16.66h");
    EXPECT_TRUE(vc.AttrRun(44, 10, 16, MakeAttr(14, 5)));  // the edited field stands out
    EXPECT_EQ(vc.Attr(44, 11), MakeAttr(14, 1));
    // A cell that the normal window alone covers, as it lies three columns to the right of the
    // compressed one and one row lower.
    EXPECT_EQ(vc.Attr(65, 19), MakeAttr(14, 5));  // the normal window behind
    EXPECT_EQ(vc.Char(18, 7), 0xDA);
    EXPECT_EQ(vc.Find(9, "Normal"), 0);
  });
  // Leaving a field must put its rest colours back before the next one lights up, so both rows are
  // checked.
  vc.Press(keys::kDown).Then([&] {
    EXPECT_TRUE(vc.AttrRun(44, 10, 16, MakeAttr(14, 1)));
    EXPECT_TRUE(vc.AttrRun(44, 11, 16, MakeAttr(14, 5)));
  });
  vc.Press(keys::kPgDn).Then([&] {
    EXPECT_EQ(vc.Text(30, 9, 27), "Normal Print Laser Sequence") << vc.Dump();
    EXPECT_EQ(vc.Text(23, 18, 24), " Typeface.........  [27]");
    EXPECT_EQ(vc.Text(47, 14, 5), "(s10h");
    // The two windows use their colours the other way round: the normal window is 14 on 5, so its
    // edited field stands out as 14 on 1.
    EXPECT_TRUE(vc.AttrRun(47, 11, 16, MakeAttr(14, 1)));
    EXPECT_EQ(vc.Char(30, 7), 0xC4);  // the compressed window behind: a bare frame
    EXPECT_EQ(vc.Attr(30, 7), MakeAttr(14, 1));
    // The window behind must have lost its labels too: beside its left frame there are blanks
    // where Orientation stood.
    EXPECT_EQ(vc.Text(18, 10, 3), "\u2502  ");
  });
  vc.Press(keys::kF1).Then(
      [&] { EXPECT_GT(vc.Find(4, " Help - Custom Laser Set-up "), 0) << vc.Dump(); });
  vc.Script(" ", keys::kEsc);
  Run();
  EXPECT_EQ(printer, printer::FactoryPrinter());
}

}  // namespace
}  // namespace printertest
