/*
 * Draws the main menu, runs the function of the chosen item and returns to the menu until Quit is
 * chosen. The kEntries table drives it: an entry's position fixes its item number and screen row,
 * and the entry supplies the label, prompt text, hot letter and function. RunMainMenu hands keys
 * to a bar picker, whose callbacks look up that table and paint the bar. The App is passed to each
 * function and also remembers the last item run, so that a later menu can start there.
 */
#include "planner/main_menu.h"

#include <algorithm>
#include <cctype>

#include "planfiles/file_options.h"
#include "planner/backdrop.h"
#include "planner/creditor_entry.h"
#include "planner/creditor_list.h"
#include "planner/financial_profile.h"
#include "planner/help_screens.h"
#include "planner/plan_settings.h"
#include "planner/strategy_picker.h"
#include "reports/worksheet.h"
#include "tui/bar_picker.h"

namespace planner {

// The callbacks hold the App by reference, so it must outlive the returned context. The file store
// is a separate parameter, which lets a caller work on one other than app.files.
planfiles::FileContext MakeFileContext(App& app, platform::FileStore& files) {
  planfiles::FileContext context{app.console,
                                 files,
                                 app.Plan,
                                 [&app] { ClearPromptLine(app); },
                                 [&app](std::string_view text) { ShowPrompt(app, text); },
                                 [&app] { ShowFileName(app); }};
  context.options_help = FindHelpScreen(HelpId::kFileOptions);
  context.save_name_help = FindHelpScreen(HelpId::kSaveFileName);
  return context;
}

namespace {

// Gives the file options the form the menu table needs, a function taking just the App; the
// context is built afresh on each call.
void FileSaveLoad(App& app) {
  planfiles::FileContext context = MakeFileContext(app, app.files);
  planfiles::FileOptions(context);
}

void PrintWorksheet(App& app) {
  reports::PrintWorksheet(app.console, app.Sink, app.config.ActivePrinter);
}

// Entry i is item i + 1, so moving one also means changing the number in its label and checking
// kQuitItem. Hot letters must be capitals, because HotKeyItem raises the key to upper case before
// comparing. Quit has no letter and a null function, so it must not be called like the others.
constexpr std::array<MainMenuEntry, kMainMenuItems> kEntries = {{
    {" [1] Choose Start Month", "The month when you put debt liquidation plan into action", 'C',
     ChooseStartMonth},
    {" [2] Select Liquidation Plan", "Select a liquidation plan that fits your budget", 'S',
     ChoosePlanKind},
    {" [3] Input Pledge Money", "The extra amount pledged each month toward debt liquidation", 'I',
     InputPledgeMoney},
    {" [4] Enter Creditor Information", "Data entry for Name, APR, Balance, Minimum Payment", 'E',
     EnterCreditors},
    {" [5] View/Update Creditor Information",
     "View/Update creditor information before printing (Recommended)", 'V', ViewUpdateCreditors},
    {" [6] Tulmo Payoff Strategy", "Pick a Tulmo payoff strategy", 'T', ChooseStrategy},
    {" [7] Print Tulmo Reports", "Calculates/Sends the Tulmo reports to the screen for viewing",
     'P', ShowFinancialProfile},
    {" [8] File Save/Load", "Saves/Loads a debt liquidation work file", 'F', FileSaveLoad},
    {" [9] WorkSheet for Data Entry", "Prints a debt liquidation worksheet", 'W', PrintWorksheet},
    {" [Q] Quit Program", "Quit the Vove Dazuvdation Program", 0, nullptr},
}};

constexpr int kFirstRow = 8;  // item k is on row 7 + k
// RunMainMenu does not draw the hint; it reads the text already in the screen buffer on this row
// to make it clickable, so the row must match where the hint stands.
constexpr int kHelpHintRow = 21;

// Sets the menu's width through CentredBarMenu. Item 5 is the longest at 37 characters, so a
// longer label would widen the window and the bar.
constexpr int LongestLabel() {
  std::size_t longest = 0;
  for (const auto& entry : kEntries) longest = std::max(longest, entry.Label.size());
  return static_cast<int>(longest);
}

// The item a key runs at once (0 for none): a digit 1..9 or an item's letter in either case.
int HotKeyItem(platform::Key key) {
  if (key.ch >= '1' && key.ch <= '9') return key.ch - '0';
  const int upper = std::toupper(key.ch);
  // The test against 0 keeps a key whose character is 0 from matching Quit's empty letter. For
  // example, 'v' becomes 'V' and gives item 5.
  for (int item = 1; item <= kMainMenuItems; ++item)
    if (kEntries[item - 1].HotLetter != 0 && kEntries[item - 1].HotLetter == upper) return item;
  return 0;
}

}  // namespace

const std::array<MainMenuEntry, kMainMenuItems>& MainMenuEntries() {
  return kEntries;
}

void RunMainMenu(App& app) {
  tui::Screen& screen = app.screen();
  const config::ColourScheme& c = app.config.Colours;
  const auto [left, right, bar_column, bar_cells] = tui::CentredBarMenu(LongestLabel());
  const int row_of = kFirstRow - 1;

  tui::SavedWindow window;
  screen.OpenShadowWindow(
      window, tui::FrameStyle::kSingle, {left, kFirstRow, right, kFirstRow + kMainMenuItems - 1},
      {c.MenuBorder, c.MenuBackground, c.MenuTitle, c.MenuBackground}, " Main Menu ");
  // In a label such as " [1] Choose Start Month" offset 2 is the digit and offset 5 the first
  // letter, so new labels must keep that layout.
  auto paint_letters = [&](int item) {
    screen.PaintAttr(left + 2, row_of + item, c.MenuFirstLetter, c.MenuBackground, 1);
    screen.PaintAttr(left + 5, row_of + item, c.MenuFirstLetter, c.MenuBackground, 1);
  };
  for (int item = 1; item <= kMainMenuItems; ++item) {
    screen.WriteAt(left, row_of + item, c.MenuOptions, c.MenuBackground, kEntries[item - 1].Label);
    paint_letters(item);
  }

  tui::BarPicker picker(
      app.console,
      {.items = tui::ItemRows(bar_column, bar_column + bar_cells - 1, kFirstRow, kMainMenuItems),
       .paint =
           [&](int item, bool highlighted) {
             // Just the colours change, not the text. The highlight covers the two coloured
             // letters as well, so taking it away must repaint them after the plain bar.
             if (highlighted) {
               screen.PaintAttr(bar_column, row_of + item, c.MenuHighlightFg, c.MenuHighlightBg,
                                bar_cells);
             } else {
               screen.PaintAttr(bar_column, row_of + item, c.MenuOptions, c.MenuBackground,
                                bar_cells);
               paint_letters(item);
             }
           },
       .esc_leaves = false,
       .help = [&app] { ShowHelp(app.console, HelpId::kOverview); },
       .own_keys = [](platform::Key key, int) -> tui::BarStep {
         // Q and Esc only move the bar to Quit; Enter then quits.
         if (key.ch == 'Q' || key.ch == 'q' || key.ch == platform::keys::kEsc.ch)
           return {.move_to = kQuitItem};
         // Moves the bar and chooses in one step: '7' yields item 7 with choose set. Q has already
         // been handled above, so it never runs anything at once.
         if (const int item = HotKeyItem(key); item != 0) return {.move_to = item, .choose = true};
         return {};
       },
       .moved = [&app](int item) { ShowPrompt(app, kEntries[item - 1].Description); },
       .clicks =
           [&screen](tui::ClickMap& clicks) {
             // "Press <F1> For Online Help"
             clicks.AddCaptions(screen.buffer(), kHelpHintRow, 3, 78);
           }},
      std::clamp(app.MainMenuItem, 1, kMainMenuItems));
  // The starting item was clamped to the menu's range, so a remembered 0 puts the bar on item 1.
  picker.Highlight();

  for (;;) {
    // Written again on each pass because an item can leave the prompt line blank, as
    // ShowFinancialProfile does on Esc.
    ShowPrompt(app, kEntries[picker.current() - 1].Description);
    picker.Run();
    // Must come before the call below, since Quit's function is null.
    if (picker.current() == kQuitItem) break;
    kEntries[picker.current() - 1].Run(app);
    // Stored after the item returns; Quit is not stored, so the next menu opens on the last item
    // that was run.
    app.MainMenuItem = picker.current();
  }

  screen.CloseWindow(window);
  ClearPromptLine(app);
}

}  // namespace planner
