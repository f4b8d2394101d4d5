/*
 * Paints in absolute screen cells, column before row, with colours read from the configuration at
 * the call; the error box gets none from here. DrawBackdrop lays down the frame the others rely
 * on: ShowFileName writes into its title bar on row 2, and the prompt functions hand their colours
 * and text on to the tui ones. So it has to run first, and a change to its geometry must be
 * carried into the file-name field. PlaceDialogField paints nothing and just fills in a field's
 * settings.
 */
#include "planner/backdrop.h"
#include "tui/box_characters.h"
#include "tui/message_box.h"
#include "tui/prompt_line.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <string>

namespace planner {

namespace {

constexpr int kErrorBoxMaxLength = 74;

// Both ends are included, so columns 3 to 19 give 17 characters. A reversed range returns first,
// because its negative length would become a huge unsigned count.
void PutRun(tui::Screen& screen, int first, int last, int row, std::uint8_t ch, int fg, int bg) {
  if (last < first) return;
  screen.WriteAt(first, row, fg, bg,
                 std::string(static_cast<std::size_t>(last - first + 1), static_cast<char>(ch)));
}

}  // namespace

void PutChar(tui::Screen& screen, int column, int row, std::uint8_t ch, int fg, int bg) {
  const char c = static_cast<char>(ch);
  screen.WriteAt(column, row, fg, bg, std::string_view(&c, 1));
}

void DrawBackdrop(App& app, tui::FrameStyle line_style) {
  tui::Screen& screen = app.screen();
  const config::ColourScheme& c = app.config.Colours;
  const int fg = c.BackdropBorder, bg = c.BackdropBackground;
  screen.OpenWindow(app.backdrop, tui::FrameStyle::kBlank, {3, 2, 78, 24},
                    {fg, bg, c.BackdropTitle, bg}, "");

  // The style's number is the index, capped at 2, so a style numbered 3 would get the double lines
  // of entry 2.
  const tui::BoxCharacters& box = tui::kBoxCharacters[std::min(static_cast<int>(line_style), 2)];
  // Row 1: top edge with the junctions of the title-bar compartments.
  PutChar(screen, 2, 1, box.top_left, fg, bg);
  PutRun(screen, 3, 19, 1, box.horizontal, fg, bg);
  // Columns 20 and 61 come back in rows 2 and 3, so a divider moved here must move there too, with
  // the runs beside it.
  PutChar(screen, 20, 1, box.top_tee, fg, bg);
  PutRun(screen, 21, 60, 1, box.horizontal, fg, bg);
  PutChar(screen, 61, 1, box.top_tee, fg, bg);
  PutRun(screen, 62, 78, 1, box.horizontal, fg, bg);
  PutChar(screen, 79, 1, box.top_right, fg, bg);
  // Row 2: the title bar's dividers.
  for (int column : {2, 20, 61, 79}) PutChar(screen, column, 2, box.vertical, fg, bg);
  // Row 3: the title bar's lower edge.
  PutChar(screen, 2, 3, box.left_tee, fg, bg);
  PutRun(screen, 3, 78, 3, box.horizontal, fg, bg);
  PutChar(screen, 20, 3, box.bottom_tee, fg, bg);
  PutChar(screen, 61, 3, box.bottom_tee, fg, bg);
  PutChar(screen, 79, 3, box.right_tee, fg, bg);
  // Rows 4..22 and 24: the sides; row 23 divides off the prompt line; row 25 is the bottom.
  for (int row = 4; row <= 24; ++row) {
    if (row == 23) continue;
    PutChar(screen, 2, row, box.vertical, fg, bg);
    PutChar(screen, 79, row, box.vertical, fg, bg);
  }
  PutChar(screen, 2, 23, box.left_tee, fg, bg);
  PutRun(screen, 3, 78, 23, box.horizontal, fg, bg);
  PutChar(screen, 79, 23, box.right_tee, fg, bg);
  PutChar(screen, 2, 25, box.bottom_left, fg, bg);
  PutRun(screen, 3, 78, 25, box.horizontal, fg, bg);
  PutChar(screen, 79, 25, box.bottom_right, fg, bg);

  const int title = c.BackdropTitle;
  screen.WriteCentered(2, title, bg, kProgramTitle);
  screen.WriteAt(4, 2, title, bg, "File:");
  screen.WriteAt(63, 2, title, bg, "Time:");

  // Columns 4..77 and rows 4..22 lie inside the frame, so clearing them spares the border and the
  // prompt line; the title block has to come after the clearing.
  screen.SetTextWindow(4, 4, 77, 22);
  screen.ClearTextWindow();
  screen.WriteCentered(4, title, bg, kTitleBlockLine1);
  screen.WriteCentered(5, title, bg, kTitleBlockLine2);
  screen.WriteCentered(21, title, bg, " Press <F1> For Online Help ");
}

void ShowFileName(App& app) {
  std::string& name = app.Plan.FileName;
  // toupper needs a value in the unsigned char range, and a plain char above 127 may be negative.
  for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  tui::Screen& screen = app.screen();
  const int fg = app.config.Colours.BackdropTitle, bg = app.config.Colours.BackdropBackground;
  // Without the eight blanks, CAR written over BUDGETS would read CARGETS.
  screen.WriteAt(11, 2, fg, bg, "        ");
  // The field holds 8 characters; a longer name would run over the title bar's divider.
  screen.WriteAt(11, 2, fg, bg, std::string_view(name).substr(0, engine::kFileNameLength));
}

void ClearPromptLine(App& app) {
  tui::ClearPromptLine(app.screen(), app.config.Colours.BackdropBackground);
}

void ShowPrompt(App& app, std::string_view text) {
  tui::ShowPrompt(app.screen(), app.config.Colours.BackdropHelpCaption,
                  app.config.Colours.BackdropBackground, text);
}

void PlaceDialogField(tui::FieldSettings& field, const config::ColourScheme& colours, int column,
                      int row, int max_len, bool nav_exits, const tui::HelpScreen* help) {
  // Column, row and length are narrowed to a byte, so they have to lie within 0..255; 256 would
  // become 0.
  field.Column = static_cast<std::uint8_t>(column);
  field.Row = static_cast<std::uint8_t>(row);
  field.EditFg = colours.DialogHighlightFg;
  field.EditBg = colours.DialogHighlightBg;
  field.RestFg = colours.DialogForeground;
  field.RestBg = colours.DialogBackground;
  field.NavExits = nav_exits;
  field.NoStatus = false;
  field.MaxLen = static_cast<std::uint8_t>(max_len);
  field.Help = help;
}

void ShowErrorBox(tui::Console& console, std::string_view message) {
  tui::MessageBox box;
  box.Text = message.substr(0, kErrorBoxMaxLength);
  box.Closes = tui::IsEscKey;
  tui::ShowMessageBox(console, box);
}

}  // namespace planner
