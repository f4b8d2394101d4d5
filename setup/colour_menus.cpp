/*
 * Runs the colour sub-menus from constant tables that tie each listed element to one field of the
 * colour scheme and to the preview parts that show it. RunColourMenu draws the list, opens the
 * preview and hands the keyboard and mouse to a bar picker. The picker's callbacks write the
 * chosen colour into app.config.Colours, and the drawing routines then read it back from there, so
 * the field must be set before anything is redrawn. Edits stay in memory with ChangesPending
 * raised; nothing here saves them.
 */
#include "setup/colour_menus.h"

#include <array>
#include <cctype>
#include <span>
#include <string_view>
#include <vector>

#include "platform/keys.h"
#include "setup/notices.h"
#include "setup/previews.h"
#include "tui/bar_picker.h"

namespace setup {

namespace {

using Slot = std::uint8_t config::ColourScheme::*;
using config::ColourScheme;

// Colour is a pointer to a member, not a value, so the same table entry works on the live scheme
// and on a factory copy.
struct ColourElement {
  std::string_view Label;  // 22 characters, padded with small centred dots
  Slot Colour;
  // These bits must cover whatever the colour touches, and also parts that get painted over when
  // those are redrawn.
  unsigned Redraw;  // the preview parts using the colour
};

// The span only refers to its elements, so the arrays below must outlive the menus; as namespace
// constants they do.
struct GroupMenu {
  std::string_view Title;
  std::span<const ColourElement> Elements;
  Preview Shows;
};

// The first two entries need only kMiniBackdrop, because DrawMiniBackdrop finishes by drawing the
// title line and the F7 caption itself.
constexpr std::array<ColourElement, 4> kBackdropElements = {{
    {"Background \xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA", &ColourScheme::BackdropBackground,
     part::kMiniBackdrop},
    {"Border \xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA",
     &ColourScheme::BackdropBorder, part::kMiniBackdrop},
    {"Title \xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA",
     &ColourScheme::BackdropTitle, part::kTitleLine},
    {"Help Caption \xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA", &ColourScheme::BackdropHelpCaption,
     part::kF7Caption},
}};

constexpr std::array<ColourElement, 7> kMenuElements = {{
    {"Background \xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA", &ColourScheme::MenuBackground,
     part::kMenuFrame | part::kMenuItems | part::kMenuTitle},
    {"Options\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA",
     &ColourScheme::MenuOptions, part::kMenuItems},
    {"Border \xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA",
     &ColourScheme::MenuBorder, part::kMenuFrame},
    {"Title \xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA",
     &ColourScheme::MenuTitle, part::kMenuTitle},
    {"Highlighted Foreground", &ColourScheme::MenuHighlightFg, part::kMenuBar},
    {"Highlighted Background", &ColourScheme::MenuHighlightBg, part::kMenuBar},
    {"1st Letter Caps \xFA\xFA\xFA\xFA\xFA\xFA", &ColourScheme::MenuFirstLetter, part::kMenuItems},
}};

// Foreground also redraws the highlights: writing the help text again resets the colours of the
// highlighted words inside it.
constexpr std::array<ColourElement, 6> kHelpElements = {{
    {"Background \xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA", &ColourScheme::HelpBackground,
     part::kHelpTitle | part::kHelpFrame | part::kHelpText | part::kHelpHighlights},
    {"Foreground\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA", &ColourScheme::HelpForeground,
     part::kHelpText | part::kHelpHighlights},
    {"Border \xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA",
     &ColourScheme::HelpBorder, part::kHelpFrame},
    {"Title \xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA",
     &ColourScheme::HelpTitle, part::kHelpTitle},
    {"Highlighted Foreground", &ColourScheme::HelpHighlightFg, part::kHelpHighlights},
    {"Highlighted Background", &ColourScheme::HelpHighlightBg, part::kHelpHighlights},
}};

constexpr std::array<ColourElement, 5> kPrefElements = {{
    {"Background \xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA", &ColourScheme::PrefBackground,
     part::kPrefFrame | part::kPrefElements | part::kPrefHighlight},
    {"Foreground\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA", &ColourScheme::PrefForeground,
     part::kPrefElements | part::kPrefHighlight},
    {"Border \xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA",
     &ColourScheme::PrefBorder, part::kPrefFrame},
    {"Highlighted Foreground", &ColourScheme::PrefHighlightFg, part::kPrefHighlight},
    {"Highlighted Background", &ColourScheme::PrefHighlightBg, part::kPrefHighlight},
}};

// The field shares row 14 with the prompt text, whose trailing blanks run across it, so the
// entries that redraw the text redraw the field as well.
constexpr std::array<ColourElement, 5> kDialogElements = {{
    {"Background \xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA", &ColourScheme::DialogBackground,
     part::kDialogFrame | part::kDialogText | part::kDialogField},
    {"Foreground\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA", &ColourScheme::DialogForeground,
     part::kDialogText | part::kDialogField},
    {"Border \xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA",
     &ColourScheme::DialogBorder, part::kDialogFrame},
    {"Highlighted Foreground", &ColourScheme::DialogHighlightFg, part::kDialogField},
    {"Highlighted Background", &ColourScheme::DialogHighlightBg, part::kDialogField},
}};

// This group has no background of its own: headings and data are drawn on the backdrop's
// background, which this menu neither changes nor resets. Data Foreground includes the bar because
// rewriting the entries wipes it.
constexpr std::array<ColourElement, 4> kReportElements = {{
    {"Column Headings\xFA\xFA\xFA\xFA\xFA\xFA\xFA", &ColourScheme::ReportHeadings,
     part::kReportHeadings},
    {"Data Foreground\xFA\xFA\xFA\xFA\xFA\xFA\xFA", &ColourScheme::ReportData,
     part::kReportData | part::kReportBar},
    {"Highlighted Foreground", &ColourScheme::ReportHighlightFg, part::kReportBar},
    {"Highlighted Background", &ColourScheme::ReportHighlightBg, part::kReportBar},
}};

// MenuOf indexes this table with the enumerator's value, so the rows must stay in the order of
// ColourGroup.
constexpr std::array<GroupMenu, kColourGroups> kGroups = {{
    {"Backdrop Colors Sub Menu", kBackdropElements, Preview::kBackdrop},
    {"Main Menu Colors Sub Menu", kMenuElements, Preview::kMainMenu},
    {"Help Colors Sub Menu", kHelpElements, Preview::kHelp},
    {"Preference Colors Sub Menu", kPrefElements, Preview::kPreference},
    {"Dialog Colors Sub Menu", kDialogElements, Preview::kDialog},
    {"Report Colors Sub Menu", kReportElements, Preview::kReport},
}};

// Checked at compile time. Each \xFA escape counts as one character, and a label of exactly 22
// fills the cells the bar paints, columns 1..22, short of the swatch in column 25.
constexpr bool LabelsFit() {
  for (const GroupMenu& group : kGroups)
    for (const ColourElement& element : group.Elements)
      if (element.Label.size() != 22) return false;
  return true;
}
static_assert(LabelsFit(), "every element label fills 22 columns");

// The sub-menu's area at the left of the screen: the title on row 11, element k on row
// 12 + k and the key hints on row 21, green on black.
constexpr int kAreaLeft = 1, kAreaTop = 11, kAreaRight = 27, kAreaBottom = 21;
constexpr int kSwatchColumn = 25;
constexpr int kLabelCells = 22;
constexpr std::uint8_t kAreaAttr = 2;  // green on black
constexpr int kLabelColour = 2, kCurrentColour = 14;

constexpr int ElementRow(int element) {
  return 12 + element;
}

// The keys of colours 10..15.
constexpr std::string_view kColourLetters = "QWERTY";

const GroupMenu& MenuOf(ColourGroup group) {
  return kGroups[static_cast<std::size_t>(group)];
}

// The three cells take columns 25..27 and so end on the area's right edge.
void DrawSwatch(SetupApp& app, int element, int colour) {
  app.screen().WriteAt(kSwatchColumn, ElementRow(element), colour, 0, "\xF0\xF6\xF0");
}

void DrawSwatches(SetupApp& app, const GroupMenu& menu) {
  for (int k = 1; k <= static_cast<int>(menu.Elements.size()); ++k)
    DrawSwatch(app, k, app.config.Colours.*menu.Elements[k - 1].Colour);
}

// The text window stays narrowed to the area afterwards, so a caller that is finished with the
// area has to widen it again.
void ClearArea(tui::Screen& screen) {
  screen.SetTextWindow(kAreaLeft, kAreaTop, kAreaRight, kAreaBottom);
  screen.SetTextAttr(kAreaAttr);
  screen.ClearTextWindow();
}

}  // namespace

// The colour must be 0..15, as larger values index past the letters. Colour 12 takes letter 12 -
// 10 = 2, which is E.
platform::Key KeyForColour(int colour) {
  return platform::KeyForChar(colour < 10 ? static_cast<char>('0' + colour)
                                          : kColourLetters[static_cast<std::size_t>(colour - 10)]);
}

// The inverse of KeyForColour: '7' gives 7, and 'w' is raised to 'W', found at position 1 and
// gives 11. A key whose character is 0 gives -1.
int ColourForKey(platform::Key key) {
  if (key.ch >= '0' && key.ch <= '9') return key.ch - '0';
  const auto at = kColourLetters.find(static_cast<char>(std::toupper(key.ch)));
  return key.ch != 0 && at != std::string_view::npos ? 10 + static_cast<int>(at) : -1;
}

int ElementCount(ColourGroup group) {
  return static_cast<int>(MenuOf(group).Elements.size());
}

// Only the fields listed in the group's table are copied from the factory scheme, so the other
// groups keep their edits. The change is marked even when the colours were already the factory
// ones.
void ResetGroup(SetupApp& app, ColourGroup group, bool show_in_sub_menu) {
  const GroupMenu& menu = MenuOf(group);
  config::ColourScheme factory;
  config::SetFactoryColours(factory);
  for (const ColourElement& element : menu.Elements)
    app.config.Colours.*element.Colour = factory.*element.Colour;
  app.ChangesPending = true;
  // These two groups are shown by the main screen itself, so they can be redrawn with no sub-menu
  // open. Drawing another preview without its window would paint over the main screen with nothing
  // saved to restore it.
  const bool miniature = menu.Shows == Preview::kBackdrop || menu.Shows == Preview::kMainMenu;
  if (show_in_sub_menu) DrawSwatches(app, menu);
  if (show_in_sub_menu || miniature) DrawPreviewParts(app, menu.Shows, part::kAll);
}

void RunColourMenu(SetupApp& app, ColourGroup group) {
  tui::Screen& screen = app.screen();
  const GroupMenu& menu = MenuOf(group);
  const int elements = static_cast<int>(menu.Elements.size());
  // A reference into the app's state: the bar starts on this element, and the final position is
  // written back after the run, so reopening the group returns to it.
  int& remembered = app.remembered_element[static_cast<std::size_t>(group)];

  ClearArea(screen);
  screen.WriteAt(1, kAreaTop, 15, 0, menu.Title);
  for (int k = 1; k <= elements; ++k)
    screen.WriteAt(1, ElementRow(k), kLabelColour, 0, menu.Elements[k - 1].Label);
  DrawSwatches(app, menu);
  // A click on an element moves the bar there, one on a palette swatch gives the element
  // that colour, one on a key hint presses it.
  tui::BarPicker picker(
      app.console,
      {.items = tui::ItemRows(1, kLabelCells, ElementRow(1), elements),
       .paint =
           [&screen](int element, bool highlighted) {
             // Only the attributes change, so the label need not be written again when the bar
             // moves.
             screen.PaintAttr(1, ElementRow(element), highlighted ? kCurrentColour : kLabelColour,
                              0, kLabelCells);
           },
       .enter_chooses = false,
       .own_keys = [&](platform::Key key, int current) -> tui::BarStep {
         // While the sub-menu is open, a reset must refresh the swatches and the preview too,
         // hence the true.
         if (key == platform::keys::kF2) {
           ResetGroup(app, group, true);
         } else if (key == platform::keys::kF7) {
           ShowNotAvailableNotice(app);
         } else if (const int colour = ColourForKey(key); colour >= 0) {
           // The picker counts elements from 1 and the table from 0.
           const ColourElement& element = menu.Elements[current - 1];
           app.config.Colours.*element.Colour = static_cast<std::uint8_t>(colour);
           DrawSwatch(app, current, colour);
           // Just the parts that depend on this colour are repainted, over the preview that is
           // already open.
           DrawPreviewParts(app, menu.Shows, element.Redraw);
           app.ChangesPending = true;
         }
         return {};
       },
       .clicks =
           [&screen](tui::ClickMap& clicks) {
             for (int colour = 0; colour <= 15; ++colour) {
               // The boxes match the palette drawn on rows 2 and 3: colour 10 covers columns
               // 51..53. A click delivers that colour's key, so it takes the same path through
               // own_keys as typing Q.
               clicks.Add({1 + 5 * colour, 2, 3 + 5 * colour, 3}, {KeyForColour(colour)});
             }
             // The captions are looked up in the screen buffer on the hint row, so the clickable
             // keys follow from the text written there.
             clicks.AddCaptions(screen.buffer(), kAreaBottom, kAreaLeft, kAreaRight);
           },
       .before_wait =
           [&screen, &menu] {
             // Only the dialog preview shows a cursor; the matching CursorHidden is at the end of
             // this function.
             if (menu.Shows == Preview::kDialog) {
               // The field looks as if it were being typed into.
               screen.CursorNormal();
               screen.PlaceCursor(kDialogCursorColumn, kDialogCursorRow);
             }
           },
       .no_status = true},
      remembered);
  picker.Highlight();
  screen.WriteAt(1, kAreaBottom, 7, 0, "<F2> Reset  <Esc> When done");
  // The red key caps are placed by hand: "<F2>" is 4 cells from column 1 and "<Esc>" 5 cells from
  // column 13. Rewording the hint means moving them.
  screen.PaintAttr(1, kAreaBottom, 15, 4, 4);
  screen.PaintAttr(13, kAreaBottom, 15, 4, 5);

  // For the backdrop and main menu groups OpenPreview returns without opening anything, and this
  // window reaches CloseWindow as it was constructed.
  tui::SavedWindow preview;
  OpenPreview(app, menu.Shows, preview);
  // Opening a preview can leave the text window inside the preview, so it is set back to the
  // sub-menu's area before the picker runs.
  screen.SetTextWindow(kAreaLeft, kAreaTop, kAreaRight, kAreaBottom);

  picker.Run();
  remembered = picker.current();

  screen.CloseWindow(preview);
  // ClearArea works on the narrow window, so the full 80 by 25 screen is restored only after it.
  ClearArea(screen);
  screen.SetTextWindow(1, 1, 80, 25);
  if (menu.Shows == Preview::kDialog) screen.CursorHidden();
}

}  // namespace setup
