// The main screen under every other screen, and the small screen operations all the
// data-entry screens share: the file-name field, the prompt line and the error box.
#pragma once

#include <cstdint>
#include <string_view>

#include "planner/app.h"
#include "tui/console.h"
#include "tui/field_settings.h"

namespace planner {

// What the title bar and the title block say.
inline constexpr std::string_view kProgramTitle = "Debt Liquidation Planner";
inline constexpr std::string_view kTitleBlockLine1 = "Plan the Payoff of Every Debt You Owe";
inline constexpr std::string_view kTitleBlockLine2 = "Month by Month, Over Six Years";

// Draws the main screen: saves the whole screen into app.backdrop, then the frame in the
// given line style (1 single, 2 double; 0 blank), the title bar and the title block.
void DrawBackdrop(App& app, tui::FrameStyle line_style);

// Shows the plan's file name (upper-cased in the plan itself) in the title bar.
void ShowFileName(App& app);

// One character (a box character, say) at a cell.
void PutChar(tui::Screen& screen, int column, int row, std::uint8_t ch, int fg, int bg);

// Blanks columns 4..78 of the prompt line; the frame stays.
void ClearPromptLine(App& app);

// ClearPromptLine, then the text centred on the prompt line in the prompt colours.
void ShowPrompt(App& app, std::string_view text);

// A data-entry field of a dialog at (column, row): edited in the dialog's highlight colours,
// at rest in its own, reading the status keys as it waits.
void PlaceDialogField(tui::FieldSettings& field, const config::ColourScheme& colours, int column,
                      int row, int max_len, bool nav_exits, const tui::HelpScreen* help);

// The red error box on row 5: three beeps, then it waits for Esc (every other key is
// ignored) and closes. The message is cut to 74 characters.
void ShowErrorBox(tui::Console& console, std::string_view message);
inline void ShowErrorBox(App& app, std::string_view message) {
  ShowErrorBox(app.console, message);
}

}  // namespace planner
