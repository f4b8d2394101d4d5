/*
 * Runs the printer menu as a loop around a bar picker: a choice either changes the caller's
 * definition in place, here or through the pick list or an editor, or ends the menu. After each
 * choice the prompt and the current printer line are drawn again. A copy taken on entry lets Esc
 * undo the definition changes of all the submenus at once. The test print sends the definition as
 * it stands at that moment, so a choice can be tried before it is kept.
 */
#include "printer/printer_menu.h"

#include <array>
#include <string>
#include <string_view>

#include "platform/keys.h"
#include "printer/pick_list.h"
#include "printer/printer_help.h"
#include "printer/printer_setup.h"
#include "printer/sequence_editors.h"
#include "tui/bar_picker.h"

namespace printer {

namespace {

namespace keys = platform::keys;

constexpr int kItemColumn = 24, kFirstItemRow = 11, kItemCount = 5;
constexpr int kBarColumn = 23, kBarWidth = 34;
constexpr std::string_view kMenuPrompt =
    "<F1> Help   <Alt><P> Print test   <Esc> Exit without saving changes";

constexpr std::array<std::string_view, kItemCount> kItems{
    "[1] Pick Printer From List      ", "[2] Dot Matrix Custom Set-up    ",
    "[3] Laser Custom Set-up         ", "[4] Manual Override             ",
    "[5] Save and Exit Printer Setup ",
};

// The item a key chooses at once: its number or its hot letter; 0 for none.
int ChosenItem(std::uint8_t ch) {
  // In the order of kItems, so the index is the item number less one: D, d and 2 all give item 2.
  constexpr std::string_view kHotKeys = "PDLMS";
  for (int item = 1; item <= kItemCount; ++item) {
    const char letter = kHotKeys[static_cast<std::size_t>(item - 1)];
    if (ch == '0' + item || ch == letter || ch == letter - 'A' + 'a') return item;
  }
  return 0;
}

struct MenuColours {
  int Items, Frame, Title, Background, BarFg, BarBg;
};

MenuColours MenuColoursFor(bool monochrome) {
  if (monochrome) return {7, 7, 7, 0, 0, 7};
  return {15, 14, 15, 1, 1, 3};
}

std::string Line(std::string_view text) {
  std::string line(text);
  line += "\r\n";
  return line;
}

}  // namespace

void ShowCurrentPrinter(tui::Screen& screen, const PrinterDefinition& printer) {
  screen.WriteAt(1, 2, 3, 0, std::string(78, ' '));
  screen.WriteAt(1, 2, 3, 0, ("Current Printer : " + printer.PrinterModel).substr(0, 80));
}

// Sends normal, compressed, normal, so that a complete test ends in the printer's normal mode. The
// long ruler has 132 characters, 80 and 52 from its two literals, and the short one 80. Empty
// sequences, as after Manual Override, leave only the text. The first piece that fails ends the
// test, and the pieces after it are not sent.
void TestPrint(PrinterSetup& setup, const PrinterDefinition& printer) {
  const std::string pieces[] = {
      printer.NormalSequence,
      Line("Printer Model:  " + printer.PrinterModel),
      Line(""),
      printer.CompressedSequence,
      Line("Compressed Print Mode"),
      Line("----+----1----+----2----+----3----+----4----+----5----+----6----+----7----+----8"
           "----+----9----+----0----+----1----+----2----+----3--"),
      printer.NormalSequence,
      Line("Normal Print Mode"),
      Line("----+----1----+----2----+----3----+----4----+----5----+----6----+----7----+----8"),
      Line("") + Line(""),
  };
  // The menu's screen covers the clock and the lock indicators.
  for (const std::string& piece : pieces)
    if (!setup.channel.Write(piece, true)) return;
}

void RunPrinterMenu(PrinterSetup& setup, PrinterDefinition& printer) {
  tui::Screen& screen = setup.console.screen();
  const PrinterDefinition entry = printer;
  const MenuColours colours = MenuColoursFor(screen.IsMonochrome());

  tui::SavedWindow background, menu;
  screen.OpenWindow(background, tui::FrameStyle::kBlank, {2, 2, 78, 24}, {2, 0, 2, 0}, "");
  ShowCurrentPrinter(screen, printer);
  screen.OpenWindow(menu, tui::FrameStyle::kDouble, {24, 11, 55, 15},
                    {colours.Frame, colours.Background, colours.Title, colours.Background},
                    " Printer Menu ");
  for (int item = 1; item <= kItemCount; ++item)
    screen.WriteAt(kItemColumn, kFirstItemRow + item - 1, colours.Items, colours.Background,
                   kItems[static_cast<std::size_t>(item - 1)]);
  ShowPrinterPrompt(screen, kMenuPrompt);

  // The setup keeps the item from one call to the next; a value outside 1 to 5 starts on the first
  // item.
  if (setup.MenuItemMemory < 1 || setup.MenuItemMemory > kItemCount) setup.MenuItemMemory = 1;
  tui::BarPicker picker(
      setup.console,
      {.items = tui::ItemRows(kBarColumn, kBarColumn + kBarWidth - 1, kFirstItemRow, kItemCount),
       .paint =
           [&](int item, bool bar) {
             // Item 1 is on row 11, so the 10 is kFirstItemRow less one and has to change with it.
             screen.PaintAttr(kBarColumn, item + 10, bar ? colours.BarFg : colours.Items,
                              bar ? colours.BarBg : colours.Background, kBarWidth);
           },
       .help = [&setup] { ShowPrinterHelp(setup, PrinterHelpId::kPrinterMenu); },
       .own_keys = [&](platform::Key key, int) -> tui::BarStep {
         if (key == keys::kAltP) TestPrint(setup, printer);
         // The bar moves before the choice is carried out, so it shows the chosen item.
         if (const int item = key.IsExtended() ? 0 : ChosenItem(key.ch); item != 0)
           return {.move_to = item, .choose = true};
         return {};
       },
       .no_status = true},
      setup.MenuItemMemory);
  picker.Highlight();

  bool leaving = false;
  bool abandoned = false;
  while (!leaving) {
    if (picker.Run() == tui::BarOutcome::kLeft) {
      // Leaving the loop here keeps MenuItemMemory at the last item that was carried out.
      abandoned = true;
      break;
    }
    switch (picker.current()) {
      case 1:
        PickPrinter(setup, printer);
        break;
      case 2:
        RunDotMatrixEditor(setup, printer);
        break;
      case 3:
        RunLaserEditor(setup, printer);
        break;
      case 4:
        // Both sequences are empty, so this choice holds no codes for switching the print mode.
        printer = {"Manual", "Manual Override", "", ""};
        break;
      default:
        // Item 5 keeps the definition as it stands. The rest of this pass still runs, so the menu
        // remembers item 5.
        leaving = true;
        break;
    }
    setup.MenuItemMemory = picker.current();
    // The pick list shows its own prompt, and the choice may have changed the printer, so both
    // lines are written again.
    ShowPrinterPrompt(screen, kMenuPrompt);
    ShowCurrentPrinter(screen, printer);
  }
  if (abandoned) printer = entry;
  // The menu was opened over the background window, so it is closed first.
  screen.CloseWindow(menu);
  screen.CloseWindow(background);
}

}  // namespace printer
