/*
 * Runs two editors, one for slash texts and one for laser commands, on working copies of a printer
 * definition's two sequences. Each pass of a loop opens the window pair if it is closed, edits one
 * field in the front window and lets the exit key choose between another field, the other window
 * and the end. A swap closes both windows, and the next pass reopens them in the opposite order.
 * The definition is written only after F7, when the working copies are turned back into bytes.
 */
#include "printer/sequence_editors.h"

#include <array>
#include <string>
#include <string_view>

#include "printer/printer_setup.h"
#include "printer/sequence_field.h"
#include "printer/sequence_text.h"

namespace printer {

namespace {

constexpr int kFieldFg = 14;
constexpr std::string_view kEditorPrompt =
    "<F1> Help  <F2> Whoops  <PgDn> Swap  <F7> Accept Sequences  <Esc> Abandon";

enum class Active { kCompressed, kNormal };

Active Other(Active active) {
  return active == Active::kCompressed ? Active::kNormal : Active::kCompressed;
}

// One of an editor's two sequence windows.
struct SequenceWindow {
  int Left, Top, Right, Bottom;
  int Bg;
  std::string_view Title;
};

// The blank green screen behind an editor's windows, with the editor's prompt line, and the
// two windows in front of it: the active one in front, the other behind it.
class EditorScreen {
 public:
  explicit EditorScreen(PrinterSetup& setup) : screen_(setup.console.screen()) {
    screen_.OpenWindow(background_, tui::FrameStyle::kBlank, {2, 4, 78, 24}, {2, 0, 2, 0}, "");
    // The background window reaches down to row 24, so the prompt must be written after it is
    // opened.
    ShowPrinterPrompt(screen_, kEditorPrompt);
  }

  // The two windows overlap, so the one behind has to be drawn first; CloseWindows takes them away
  // in the reverse order.
  void OpenWindows(const SequenceWindow& behind, const SequenceWindow& front) {
    Open(behind_, behind);
    Open(front_, front);
    open_ = true;
  }
  bool WindowsOpen() const { return open_; }
  void CloseWindows() {
    screen_.CloseWindow(front_);
    screen_.CloseWindow(behind_);
    open_ = false;
  }
  // Expects the window pair to be open. Both editors meet this by leaving their loops straight
  // after an edit, before any swap. There is no destructor that does this work, so each editor
  // must call it on its way out.
  void Close() {
    CloseWindows();
    screen_.CloseWindow(background_);
    screen_.CursorHidden();
  }

 private:
  void Open(tui::SavedWindow& window, const SequenceWindow& w) {
    screen_.OpenWindow(window, tui::FrameStyle::kSingle, {w.Left, w.Top, w.Right, w.Bottom},
                       {kFieldFg, w.Bg, kFieldFg, w.Bg}, w.Title);
  }

  tui::Screen& screen_;
  tui::SavedWindow background_, behind_, front_;
  bool open_ = false;
};

// The settings of a field in the front window: yellow text, every key read without the
// status line.
SequenceField FrontField(bool nav_exits, int edit_bg, int rest_bg, int column, int row, int max_len,
                         PrinterHelpId help) {
  // SequenceField keeps its numbers in single bytes, and braces do not accept a plain int there
  // without a cast. The colours, columns, rows and lengths passed in here are all far below 256.
  const auto byte = [](int v) { return static_cast<std::uint8_t>(v); };
  return SequenceField{.NavExits = nav_exits,
                       .Fg = kFieldFg,
                       .RestBg = byte(rest_bg),
                       .EditBg = byte(edit_bg),
                       .Column = byte(column),
                       .Row = byte(row),
                       .MaxLen = byte(max_len),
                       .HelpId = help,
                       .NoStatus = true};
}

// --- Dot matrix

struct DotMatrixWindow {
  SequenceWindow Window;
  int FieldColumn, FieldRow;
};

constexpr DotMatrixWindow kDotCompressed{
    {10, 12, 70, 12, 1, " Compressed Print Dot Matrix "}, 10, 12};
constexpr DotMatrixWindow kDotNormal{{13, 13, 73, 13, 5, " Normal Print Dot Matrix "}, 13, 13};
// From column 10 the field covers columns 10 to 69 of a window that ends at 70; from column 13 it
// covers 13 to 72 of one that ends at 73. Three-digit bytes such as /255 take four characters, so
// fifteen of them fill it.
constexpr int kSlashTextField = 60;

// --- Laser

struct LaserWindow {
  SequenceWindow Window;
  int HeadingColumn, HeadingRow;
  std::string_view Heading;
  int LabelColumn, ValueColumn;
  int FirstRow;  // the row of field 1
  int EditBg;    // the other window's background, so the field stands out
};

// The columns depend on each other: a label has 24 characters, so from column 20 it ends at 43 and
// the value starts at 44. The 16 characters of a value then end at 59, inside the right edge at
// 60. Eight fields from row 10 reach row 17, the bottom row of the window.
constexpr LaserWindow kLaserCompressed{
    {20, 8, 60, 17, 1, ""}, 26, 8, "Compressed Print Laser Sequence", 20, 44, 10, 5};
constexpr LaserWindow kLaserNormal{
    {23, 9, 63, 18, 5, ""}, 30, 9, "Normal Print Laser Sequence", 23, 47, 11, 1};

// The order must match that of LaserFields, since one index picks both label and value. The [27]
// stands for the escape byte that JoinLaserFields puts before each field, so the user does not
// type it.
constexpr std::array<std::string_view, kLaserFieldCount> kLaserLabels{
    " Orientation......  [27]", " Symbol Set.......  [27]", " Spacing..........  [27]",
    " Font Pitch.......  [27]", " Point Size.......  [27]", " Style............  [27]",
    " Stroke Weight....  [27]", " Typeface.........  [27]",
};

// Positions are absolute screen positions, not relative to the window, so the window must already
// be open and in front.
void WriteLaserWindow(tui::Screen& screen, const LaserWindow& w, const LaserFields& fields) {
  screen.WriteAt(w.HeadingColumn, w.HeadingRow, kFieldFg, w.Window.Bg, w.Heading);
  for (int k = 0; k < kLaserFieldCount; ++k) {
    screen.WriteAt(w.LabelColumn, w.FirstRow + k, kFieldFg, w.Window.Bg,
                   kLaserLabels[static_cast<std::size_t>(k)]);
    screen.WriteAt(w.ValueColumn, w.FirstRow + k, kFieldFg, w.Window.Bg,
                   fields[static_cast<std::size_t>(k)]);
  }
}

}  // namespace

void RunDotMatrixEditor(PrinterSetup& setup, PrinterDefinition& printer) {
  tui::Screen& screen = setup.console.screen();
  EditorScreen editor(setup);
  std::string compressed, normal;
  // Stored bytes are taken over only when they belong to this kind of printer; for any other kind
  // both texts start empty.
  if (printer.PrinterKind == "DotMatrix") {
    normal = SlashText(printer.NormalSequence);
    compressed = SlashText(printer.CompressedSequence);
  }

  Active active = Active::kCompressed;
  tui::EditorExit exit_key = tui::EditorExit::kNone;
  for (;;) {
    screen.CursorHidden();
    const bool on_compressed = active == Active::kCompressed;
    const DotMatrixWindow& front = on_compressed ? kDotCompressed : kDotNormal;
    if (!editor.WindowsOpen()) {
      // Behind the normal window sits the compressed window's place, without its title.
      const SequenceWindow behind =
          on_compressed ? kDotNormal.Window
                        : SequenceWindow{kDotCompressed.Window.Left,  kDotCompressed.Window.Top,
                                         kDotCompressed.Window.Right, kDotCompressed.Window.Bottom,
                                         kDotCompressed.Window.Bg,    ""};
      editor.OpenWindows(behind, front.Window);
    }
    // With a single field per window Tab and the arrows have nowhere to go, so NavExits is off and
    // the editing and rest backgrounds are the same.
    exit_key =
        EditSequenceField(setup, on_compressed ? compressed : normal,
                          FrontField(false, front.Window.Bg, front.Window.Bg, front.FieldColumn,
                                     front.FieldRow, kSlashTextField, PrinterHelpId::kDotMatrix));
    // Enter swaps just as PgDn does. Closing the pair is what makes the next pass reopen it with
    // the other window in front; the typed text stays in its string.
    if (exit_key == tui::EditorExit::kEnter || exit_key == tui::EditorExit::kPgDn) {
      editor.CloseWindows();
      active = Other(active);
    } else if (exit_key == tui::EditorExit::kF7 || exit_key == tui::EditorExit::kEsc) {
      break;
    }
  }
  // Both sequences are stored, whichever window is in front. After Esc neither is, so edits
  // already accepted in the other window are dropped too. The kind must be spelled as in the test
  // at the top, or the next visit would not load these sequences.
  if (exit_key == tui::EditorExit::kF7) {
    printer.PrinterModel = "Custom DotMatrix Printer";
    printer.PrinterKind = "DotMatrix";
    printer.NormalSequence = ConvertSlashText(normal);
    printer.CompressedSequence = ConvertSlashText(compressed);
  }
  editor.Close();
}

void RunLaserEditor(PrinterSetup& setup, PrinterDefinition& printer) {
  tui::Screen& screen = setup.console.screen();
  EditorScreen editor(setup);
  LaserFields compressed = StartingCompressedLaserFields();
  LaserFields normal = StartingNormalLaserFields();
  if (printer.PrinterKind == "Laser") {
    compressed = SplitLaserSequence(printer.CompressedSequence);
    normal = SplitLaserSequence(printer.NormalSequence);
  }

  Active active = Active::kCompressed;
  // Each window keeps its own current field, 1 to 8, so a swap and back returns to the field that
  // was left.
  int compressed_field = 1, normal_field = 1;
  tui::EditorExit exit_key = tui::EditorExit::kNone;
  for (;;) {
    screen.CursorHidden();
    const bool on_compressed = active == Active::kCompressed;
    const LaserWindow& front = on_compressed ? kLaserCompressed : kLaserNormal;
    const LaserWindow& behind = on_compressed ? kLaserNormal : kLaserCompressed;
    // These references are bound afresh on every pass, so the edit and the field moves below act
    // directly on the front window's working copy.
    LaserFields& fields = on_compressed ? compressed : normal;
    int& current = on_compressed ? compressed_field : normal_field;
    // Labels and values are written only when the pair is opened. On a move between fields the
    // windows stay up, and EditSequenceField itself repaints the field being left in its rest
    // colours.
    if (!editor.WindowsOpen()) {
      editor.OpenWindows(behind.Window, front.Window);
      WriteLaserWindow(screen, front, fields);
    }
    // Fields count from 1 but the array from 0: field 3 of the compressed window is element 2, on
    // row 10 + 3 - 1 = 12.
    exit_key = EditSequenceField(
        setup, fields[static_cast<std::size_t>(current - 1)],
        FrontField(true, front.EditBg, front.Window.Bg, front.ValueColumn,
                   front.FirstRow + current - 1, kLaserFieldLength, PrinterHelpId::kLaser));
    if (exit_key == tui::EditorExit::kTab || exit_key == tui::EditorExit::kEnter ||
        exit_key == tui::EditorExit::kDown) {
      // Wraps from the last field to the first: 3 % 8 + 1 is 4, and 8 % 8 + 1 is 1.
      current = current % kLaserFieldCount + 1;
    } else if (exit_key == tui::EditorExit::kShiftTab || exit_key == tui::EditorExit::kUp) {
      current = current == 1 ? kLaserFieldCount : current - 1;
    } else if (exit_key == tui::EditorExit::kPgDn) {
      editor.CloseWindows();
      active = Other(active);
    } else if (exit_key == tui::EditorExit::kF7 || exit_key == tui::EditorExit::kEsc) {
      break;
    }
  }
  if (exit_key == tui::EditorExit::kF7) {
    printer.PrinterModel = "Custom Laser Printer";
    printer.PrinterKind = "Laser";
    printer.NormalSequence = JoinLaserFields(normal);
    printer.CompressedSequence = JoinLaserFields(compressed);
  }
  editor.Close();
}

}  // namespace printer
