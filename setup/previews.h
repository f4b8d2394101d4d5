// The previews beside the colour sub-menus: the kind of planner window each colour group
// paints, drawn part by part so that a colour change redraws only the parts using it.
#pragma once

#include "setup/setup_app.h"
#include "tui/screen.h"

namespace setup {

enum class Preview { kBackdrop, kMainMenu, kHelp, kPreference, kDialog, kReport };

// The parts of each preview, as bits, in the order they are drawn.
namespace part {
// The miniature's backdrop.
inline constexpr unsigned kMiniBackdrop = 1, kTitleLine = 2, kF7Caption = 4;
// The miniature's menu box.
inline constexpr unsigned kMenuFrame = 1, kMenuItems = 2, kMenuTitle = 4, kMenuBar = 8;
// The help window.
inline constexpr unsigned kHelpTitle = 1, kHelpFrame = 2, kHelpText = 4, kHelpHighlights = 8;
// The choice box.
inline constexpr unsigned kPrefFrame = 1, kPrefElements = 2, kPrefHighlight = 4;
// The input box.
inline constexpr unsigned kDialogFrame = 1, kDialogText = 2, kDialogField = 4;
// The list display.
inline constexpr unsigned kReportFrame = 1, kReportHeadings = 2, kReportData = 4, kReportBar = 8;

inline constexpr unsigned kAll = 0xF;
}  // namespace part

// Opens the preview's window (the backdrop and menu box have none; they are the miniature
// itself) and draws its contents.
void OpenPreview(SetupApp& app, Preview preview, tui::SavedWindow& window);

// Redraws the parts given as bits of part::.
void DrawPreviewParts(SetupApp& app, Preview preview, unsigned parts);

// Where the input box's cursor stands, just after its field's text.
inline constexpr int kDialogCursorColumn = 67, kDialogCursorRow = 14;

}  // namespace setup
