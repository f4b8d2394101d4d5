/*
 * Shows sample screens in the colours being edited. OpenPreview opens a window over the main
 * screen, leaving what it covers in the caller's SavedWindow, and fills it; DrawPreviewParts then
 * repaints just the parts whose bits are set. All positions are absolute screen cells, so a
 * window's rectangle, its hand-drawn frame and its contents have to be moved together. The
 * backdrop and main menu have no window, as the miniature on the main screen is their preview.
 */
#include "setup/previews.h"

#include <array>
#include <string>
#include <string_view>

#include "setup/box_drawing.h"
#include "setup/main_screen.h"

namespace setup {

namespace {

// --- The help window: the install instructions, the only ones the program gives.

constexpr std::string_view kHelpTitleText = " Help - Install ";

// Each line is padded to 43 characters, so the text fills columns 34..76 between the frame's sides
// and leaves no cell in an old background colour.
constexpr std::array<std::string_view, 14> kHelpLines = {
    "                                           ", "                 Main Menu                 ",
    " Use the arrow keys to highlight an option ", " and press <Enter> or press the 1st letter ",
    " Cap of an option.  The sub menu for that  ", " option will appear to the left.  To reset ",
    " all the options to the factory defaults   ", " press <F7>.                               ",
    "                 Sub  Menu                 ", " Select an option using the arrow keys.    ",
    " Press 0 1 2 3 4 5 6 7 8 9 Q W E R T Y to  ", " change the color.  <F2> to reset the sub  ",
    " menu colors.  <Esc> When done.            ", "                                           ",
};
constexpr int kHelpFirstRow = 10;

struct Highlight {
  int Column, Row, Count;
};
constexpr std::array<Highlight, 7> kHelpHighlightCells = {{
    {50, 11, 11},  // "Main Menu"
    {45, 13, 7},   // "<Enter>"
    {35, 14, 1},   // "C" of "Cap"
    {41, 17, 4},   // "<F7>"
    {50, 18, 11},  // "Sub  Menu"
    {54, 21, 4},   // "<F2>"
    {49, 22, 5},   // "<Esc>"
}};

// The 16 characters, blanks included, fill the frame's gap 47..62 exactly.
void DrawHelpTitle(SetupApp& app) {
  app.screen().WriteAt(47, 9, app.config.Colours.HelpTitle, app.config.Colours.HelpBackground,
                       kHelpTitleText);
}

// The top line is left open at the title, so a new border colour does not erase it and the title
// need not be redrawn.
void DrawHelpFrame(SetupApp& app) {
  DrawSingleFrame(app.screen(), 32, 9, 78, 24, app.config.Colours.HelpBorder,
                  app.config.Colours.HelpBackground, 47, 62);
}

void DrawHelpText(SetupApp& app) {
  for (int i = 0; i < static_cast<int>(kHelpLines.size()); ++i)
    app.screen().WriteAt(34, kHelpFirstRow + i, app.config.Colours.HelpForeground,
                         app.config.Colours.HelpBackground, kHelpLines[i]);
}

// Recolours words already on screen, so it has to run after DrawHelpText, which writes those cells
// in the plain colours.
void DrawHelpHighlights(SetupApp& app) {
  for (const Highlight& h : kHelpHighlightCells)
    app.screen().PaintAttr(h.Column, h.Row, app.config.Colours.HelpHighlightFg,
                           app.config.Colours.HelpHighlightBg, h.Count);
}

// --- The choice box.

constexpr std::array<std::string_view, 3> kPrefLines = {
    " Element 1   Element 2   Element 3    ",
    " Element 4   Element 5   Element 6    ",
    " Element 7   Element 8   Element 9    ",
};

// The lines are 38 characters wide and fill columns 36..73 on rows 13..15, the whole inside of the
// choice box.
void DrawPrefElements(SetupApp& app) {
  for (int i = 0; i < static_cast<int>(kPrefLines.size()); ++i)
    app.screen().WriteAt(36, 13 + i, app.config.Colours.PrefForeground,
                         app.config.Colours.PrefBackground, kPrefLines[i]);
}

// Marks "Element 6" as the chosen one: its text is in columns 61..69, and the 14 cells from 60
// take in the blank before it and the padding after it.
void DrawPrefHighlight(SetupApp& app) {
  app.screen().PaintAttr(60, 14, app.config.Colours.PrefHighlightFg,
                         app.config.Colours.PrefHighlightBg, 14);
}

// --- The input box.

void DrawDialogText(SetupApp& app) {
  app.screen().WriteAt(36, 14, app.config.Colours.DialogForeground,
                       app.config.Colours.DialogBackground,
                       " Enter Company Name                   ");
}

void DrawDialogField(SetupApp& app) {
  // The sample value is padded to 16 characters so that the highlight shows a field, columns
  // 57..72, and not just the typed text. It lies over the tail of the prompt line and must be
  // drawn after it.
  app.screen().WriteAt(57, 14, app.config.Colours.DialogHighlightFg,
                       app.config.Colours.DialogHighlightBg, "Vove Dazuv      ");
}

// --- The list display, a two-column creditor list in the backdrop's frame.

void DrawReportFrame(SetupApp& app) {
  tui::Screen& screen = app.screen();
  const int fg = app.config.Colours.BackdropBorder, bg = app.config.Colours.BackdropBackground;
  // Two halves of 23 cells and the middle line give 47, the inner width of the backdrop, with the
  // middle line in column 55.
  const std::string blanks = Repeat(' ', 23);
  // The miniature's title separator, branching down into the table's middle line.
  screen.WriteAt(30, 8, fg, bg,
                 FrameRow(kDoubleBox.left_tee,
                          Repeat(kDoubleBox.horizontal, 7) + kDoubleBox.bottom_tee +
                              Repeat(kDoubleBox.horizontal, 15) + kDoubleBox.top_tee +
                              Repeat(kDoubleBox.horizontal, 15) + kDoubleBox.bottom_tee +
                              Repeat(kDoubleBox.horizontal, 7),
                          kDoubleBox.right_tee));
  // The blanks in this row wipe the table's contents as well, so headings, data and bar have to be
  // drawn again after the frame.
  const std::string open =
      FrameRow(kDoubleBox.vertical, blanks + kDoubleBox.vertical + blanks, kDoubleBox.vertical);
  screen.WriteAt(30, 9, fg, bg, open);
  screen.WriteAt(30, 10, fg, bg,
                 FrameRow(kDoubleSingleLeftTee,
                          Repeat(kSingleBox.horizontal, 23) + kDoubleSingleCross +
                              Repeat(kSingleBox.horizontal, 23),
                          kDoubleSingleRightTee));
  for (int row = 11; row <= 22; ++row) screen.WriteAt(30, row, fg, bg, open);
  screen.WriteAt(30, 23, fg, bg,
                 FrameRow(kDoubleBox.left_tee,
                          Repeat(kDoubleBox.horizontal, 23) + kDoubleBox.bottom_tee +
                              Repeat(kDoubleBox.horizontal, 23),
                          kDoubleBox.right_tee));
}

// Each heading is 21 characters, one cell in from either side of its 23-cell half, and the entries
// below use the same columns and width.
void DrawReportHeadings(SetupApp& app) {
  for (int column : {33, 57})
    app.screen().WriteAt(column, 9, app.config.Colours.ReportHeadings,
                         app.config.Colours.BackdropBackground, "Creditor          Bal");
}

// Covers the full right half, columns 56..78, on the second data row, which puts the bar on the
// last of the four entries.
void DrawReportBar(SetupApp& app) {
  app.screen().PaintAttr(56, 12, app.config.Colours.ReportHighlightFg,
                         app.config.Colours.ReportHighlightBg, 23);
}

void DrawReportData(SetupApp& app) {
  struct Entry {
    int Column, Row;
    std::string_view Text;
  };
  static constexpr std::array<Entry, 4> kEntries = {{
      {33, 11, "MasterCard    1862.19"},
      {57, 11, "J.C. Penny     947.36"},
      {33, 12, "Visa           335.74"},
      {57, 12, "Ford Motor    7134.27"},
  }};
  for (const Entry& e : kEntries)
    app.screen().WriteAt(e.Column, e.Row, app.config.Colours.ReportData,
                         app.config.Colours.BackdropBackground, e.Text);
}

}  // namespace

// Each window is drawn in the colours current at opening; later changes reach it only through
// DrawPreviewParts.
void OpenPreview(SetupApp& app, Preview preview, tui::SavedWindow& window) {
  tui::Screen& screen = app.screen();
  const config::ColourScheme& c = app.config.Colours;
  switch (preview) {
    // `window` is left untouched here, since there is nothing to cover or restore.
    case Preview::kBackdrop:
    case Preview::kMainMenu:
      return;
    case Preview::kHelp:
      // This rectangle, 35..75 by 10..23, lies within the 32..78 by 9..24 that DrawHelpFrame
      // paints. The window call draws border and title itself, which is why only text and
      // highlights are added below.
      screen.OpenWindow(window, tui::FrameStyle::kSingle, {35, 10, 75, 23},
                        {c.HelpBorder, c.HelpBackground, c.HelpTitle, c.HelpBackground},
                        kHelpTitleText);
      // Multiplying by 17 puts the colour in both halves of the attribute: background 4 gives 68,
      // hex 44, so the cleared cells have equal foreground and background. The largest colour, 15,
      // gives 255 and still fits a byte.
      screen.SetTextAttr(static_cast<std::uint8_t>(c.HelpBackground * 17));
      screen.ClearTextWindow();
      DrawPreviewParts(app, preview, part::kHelpText | part::kHelpHighlights);
      return;
    case Preview::kPreference:
      screen.OpenShadowWindow(window, tui::FrameStyle::kSingle, {37, 13, 72, 15},
                              {c.PrefBorder, c.PrefBackground, c.PrefBorder, c.PrefBackground}, "");
      DrawPreviewParts(app, preview, part::kPrefElements | part::kPrefHighlight);
      return;
    case Preview::kDialog:
      screen.OpenShadowWindow(
          window, tui::FrameStyle::kSingle, {37, 14, 72, 14},
          {c.DialogBorder, c.DialogBackground, c.DialogBorder, c.DialogBackground}, "");
      DrawPreviewParts(app, preview, part::kDialogText | part::kDialogField);
      return;
    case Preview::kReport:
      screen.OpenWindow(
          window, tui::FrameStyle::kDouble, {33, 9, 77, 22},
          {c.BackdropBorder, c.BackdropBackground, c.BackdropBorder, c.BackdropBackground}, "");
      // Here the frame part is needed too: the table's middle line and heading rule are not part
      // of a plain window border.
      DrawPreviewParts(app, preview, part::kAll);
      return;
  }
}

// The parts are drawn in a fixed order whatever the caller combines, with text before the
// highlight lying on it. Asking for text alone therefore leaves the highlight overwritten, so
// callers pass both bits.
void DrawPreviewParts(SetupApp& app, Preview preview, unsigned parts) {
  const auto has = [parts](unsigned bit) { return (parts & bit) != 0; };
  switch (preview) {
    case Preview::kBackdrop:
      // This already includes the title line and the caption, so with kAll they are drawn a second
      // time in the same colours.
      if (has(part::kMiniBackdrop)) DrawMiniBackdrop(app);
      if (has(part::kTitleLine)) DrawTitleLine(app);
      if (has(part::kF7Caption)) DrawF7Caption(app);
      return;
    case Preview::kMainMenu:
      if (has(part::kMenuFrame)) DrawMenuFrame(app);
      if (has(part::kMenuItems)) DrawMenuItems(app);
      if (has(part::kMenuTitle)) DrawMenuTitle(app);
      if (has(part::kMenuBar)) DrawMenuBar(app);
      return;
    case Preview::kHelp:
      if (has(part::kHelpTitle)) DrawHelpTitle(app);
      if (has(part::kHelpFrame)) DrawHelpFrame(app);
      if (has(part::kHelpText)) DrawHelpText(app);
      if (has(part::kHelpHighlights)) DrawHelpHighlights(app);
      return;
    case Preview::kPreference: {
      const config::ColourScheme& c = app.config.Colours;
      // No gap is passed, so the top line is unbroken; this box has no title.
      if (has(part::kPrefFrame))
        DrawSingleFrame(app.screen(), 34, 12, 75, 16, c.PrefBorder, c.PrefBackground);
      if (has(part::kPrefElements)) DrawPrefElements(app);
      if (has(part::kPrefHighlight)) DrawPrefHighlight(app);
      return;
    }
    case Preview::kDialog: {
      const config::ColourScheme& c = app.config.Colours;
      // Only row 14 lies inside this frame, and both the prompt and the field stand on it.
      if (has(part::kDialogFrame))
        DrawSingleFrame(app.screen(), 34, 13, 75, 15, c.DialogBorder, c.DialogBackground);
      if (has(part::kDialogText)) DrawDialogText(app);
      if (has(part::kDialogField)) DrawDialogField(app);
      return;
    }
    case Preview::kReport:
      // The frame blanks rows 9..22 and so comes first; the bar only recolours cells the data has
      // written and so comes last.
      if (has(part::kReportFrame)) DrawReportFrame(app);
      if (has(part::kReportHeadings)) DrawReportHeadings(app);
      if (has(part::kReportData)) DrawReportData(app);
      if (has(part::kReportBar)) DrawReportBar(app);
      return;
  }
}

}  // namespace setup
