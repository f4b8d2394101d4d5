// The texts of the printer set-up's help windows.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "printer/printer_help.h"

namespace printer {

namespace {

// A page from its lines, the first of them on line first. Key names in angle brackets are
// highlighted, and so is every occurrence of a marked word.
tui::HelpPageText Page(int first, const std::vector<std::string_view>& lines,
                       std::initializer_list<std::string_view> marked) {
  tui::PageBuilder page(first, first + static_cast<int>(lines.size()) - 1);
  int k = first;
  for (std::string_view line : lines) {
    // A blank string writes nothing but still uses up its number, because k advances below in
    // either case.
    if (!line.empty()) page.Line(k, std::string(line));
    // Each search starts one character after the last opening bracket, so keys that touch are
    // found one by one, as Alt and P are in the last line but one of the printer menu's second
    // page.
    for (std::size_t open = line.find('<'); open != std::string_view::npos;
         open = line.find('<', open + 1)) {
      const std::size_t close = line.find('>', open);
      // Without a closing bracket from here on, a later opening one cannot have one either, so the
      // rest of the line is done.
      if (close == std::string_view::npos) break;
      const std::string_view key = line.substr(open, close + 1 - open);
      if (line.find(key) == open) page.Mark(k, key);  // Mark takes every occurrence at once
    }
    ++k;
  }
  for (std::string_view word : marked) page.MarkAll(word);
  return page.Done();
}

// PickList answers to the keys named here, so a change there has to be repeated in this text.
tui::HelpPageText PickListPage() {
  return Page(1,
              {
                  "  Highlight your choice with the Arrow Keys, or with the first",
                  "  letter of the printer name, and press <Enter>.",
                  "",
                  "  <Enter>  shows the chosen printer as the current printer and",
                  "           returns to the printer selection menu.",
                  "",
                  "  <PgDn>   scrolls forward through the list of printers.",
                  "  <PgUp>   scrolls backward through the list of printers.",
                  "",
                  "  If your printer is not listed, try a similar printer of the",
                  "  same make, or set it up with one of the custom options of the",
                  "  printer selection menu.",
                  "",
                  "  <Esc>    returns to the printer selection menu, ignoring any",
                  "           printer changes.",
              },
              {"Arrow Keys"});
}

tui::HelpPageText DotMatrixPage() {
  return Page(0,
              {
                  "  The Compressed window takes the control codes that switch your",
                  "  printer to compressed print (17 characters per inch) for the",
                  "  132-column reports.  The Normal window takes the codes that",
                  "  return the printer to its normal printing mode afterwards.",
                  "",
                  "  Type the codes as /nn/nn/nn... where nn is the decimal value",
                  "  of each code, with a slash before each nn.",
                  "",
                  "  Printer manuals show control codes in several ways: as decimal",
                  "  or hexadecimal numbers, as characters or as names such as ESC.",
                  "  Convert each of them to its decimal value.  Examples:",
                  "",
                  "     Manual shows         Hexadecimal         Type",
                  "     ESC ! 4              1B 21 04            /27/33/4",
                  "     ESC @                1B 40               /27/64",
                  "     SI                   0F                  /15",
                  "     ESC M                1B 4D               /27/77",
              },
              {"Compressed", "Normal", "/nn/nn/nn...", "/27/33/4", "/27/64", "/15", "/27/77"});
}

// Both custom editors list the same editing keys and end on the same window keys; only
// what Enter does differs. The page runs to line last.
tui::HelpPageText EditorKeysPage(int last, std::initializer_list<std::string_view> enter) {
  // These nine lines are common to both editors. With the lines for Enter and the three for the
  // other window keys they make 13 for the dot matrix editor, whose text for Enter takes one line,
  // and 14 for the laser editor, whose text takes two.
  std::vector<std::string_view> lines{
      "  Editing keys:",
      "    Caps Lock   capital letters    Home     to the first character",
      "    Insert      insert/overwrite   End      to the end of the text",
      "    Num Lock    keypad digits      Arrows   move the cursor",
      "    F2          restores the previous value",
      "    Delete      deletes the character at the cursor",
      "    Backspace   deletes the character before the cursor",
      "",
      "  Window keys:",
  };
  lines.insert(lines.end(), enter.begin(), enter.end());
  lines.insert(lines.end(), {
                                "    <PgDn>   swaps between the Compressed and Normal windows",
                                "    <F7>     saves the escape sequences, back to the printer menu",
                                "    <Esc>    returns to the printer menu without saving them",
                            });
  // Pads with empty lines up to last: the laser page grows from 14 to 15. A last below the number
  // of lines would cut the page from the end, beginning with the Esc line, so a longer text for
  // Enter needs a larger last.
  lines.resize(static_cast<std::size_t>(last));
  return Page(
      1, lines,
      {"Caps Lock", "Home", "Insert", "End", "Num Lock", "Arrows", "F2", "Delete", "Backspace"});
}

// The empty string at the end brings the page to 15 lines, the same length as the keys page that
// follows it. The [27] is passed for marking because Page looks only for angle brackets.
tui::HelpPageText LaserPage() {
  return Page(1,
              {
                  "  The reports are 132 characters wide, so the printer must print",
                  "  them in compressed print.  The Compressed sequence sets the",
                  "  printer up for compressed print before a report is printed.",
                  "  The Normal sequence returns the printer to its normal printing",
                  "  mode after the report.",
                  "",
                  "  Each field holds one printer command; the escape character",
                  "  [27] in front of it is sent for you.",
                  "",
                  "  Default sequences are supplied for both modes.  Change them to",
                  "  suit your printer when its manual gives other commands.",
                  "",
                  "  Do not type single ' or double \" quotes unless your printer",
                  "  manual requires those characters.",
                  "",
              },
              {"Compressed", "Normal", "[27]", "'", "\""});
}

tui::HelpPageText PrinterMenuPage() {
  return Page(1,
              {
                  "  [1] Pick Printer From List: try this first.  Highlight your",
                  "  printer in the list of 52 printers.  If it is not listed,",
                  "  choose a similar printer or one of the custom set-ups below.",
                  "",
                  "  [2] Dot Matrix Custom Set-up: creates two escape sequences",
                  "  from the control codes in your printer manual: Compressed for",
                  "  printing the reports, and Normal for returning the printer to",
                  "  its normal printing mode.",
                  "",
                  "  [3] Laser Custom Set-up: creates the same two sequences for",
                  "  a laser printer from its Orientation, Symbol Set, Spacing,",
                  "  Font Pitch, Point Size, Style, Stroke Weight and Typeface",
                  "  commands.",
                  "",
                  "",
                  "  Press <PgDn> for more.",
              },
              {"[1]", "Pick Printer From List", "[2]", "Dot Matrix Custom Set-up", "Compressed",
               "Normal", "[3]", "Laser Custom Set-up", "Orientation", "Symbol Set", "Spacing",
               "Font Pitch", "Point Size", "Style", "Stroke Weight", "Typeface"});
}

// Two statements here rest on RunPrinterMenu, which restores the definition on Esc and sends the
// test print for the selection before it is saved.
tui::HelpPageText PrinterMenuMorePage() {
  return Page(1,
              {
                  "  [4] Manual Override: for controlling the printer from the",
                  "  font selection panel on its front; no escape sequences are",
                  "  sent to it.",
                  "",
                  "  [5] Save and Exit Printer Setup: keeps the selected set-up",
                  "  and returns to the main menu.",
                  "",
                  "  <Esc>: returns to the main menu ignoring any printer set-up",
                  "  changes.",
                  "",
                  "  Note: put the printer on-line and press <Alt><P> to test the",
                  "  current selection.",
              },
              {"[4]", "Manual Override", "[5]", "Save and Exit Printer Setup"});
}

}  // namespace

const tui::HelpScreen* FindPrinterHelp(PrinterHelpId id) {
  // All the texts are built on the first call, whatever the id, and live until the program ends.
  // Callers get pointers to the screens, and the screens hold the addresses of their second pages,
  // so none of these may become an ordinary local.
  static const tui::HelpPageText dot_matrix_keys =
      EditorKeysPage(13, {"    <Enter>  accepts the input and switches windows"});
  static const tui::HelpPageText laser_keys =
      EditorKeysPage(15, {"    <Enter>  accepts the input unchanged (an empty field is",
                          "             stored empty) and moves to the next field"});
  static const tui::HelpPageText printer_menu_more = PrinterMenuMorePage();
  // The one screen here with a single page, hence the null pointer for the second.
  static const tui::HelpScreen pick_list{" Help - Pick Printer From List ", PickListPage(),
                                         nullptr};
  static const tui::HelpScreen dot_matrix{" Help - Custom Dot Matrix Set-up ", DotMatrixPage(),
                                          &dot_matrix_keys};
  static const tui::HelpScreen laser{" Help - Custom Laser Set-up ", LaserPage(), &laser_keys};
  static const tui::HelpScreen printer_menu{" Help - Printer Installation Menu ", PrinterMenuPage(),
                                            &printer_menu_more};
  // Without a default a compiler can warn when a new id has no case. kNone and values outside the
  // enum end at the nullptr below.
  switch (id) {
    case PrinterHelpId::kPickList:
      return &pick_list;
    case PrinterHelpId::kDotMatrix:
      return &dot_matrix;
    case PrinterHelpId::kLaser:
      return &laser;
    case PrinterHelpId::kPrinterMenu:
      return &printer_menu;
    case PrinterHelpId::kNone:
      break;
  }
  return nullptr;
}

}  // namespace printer
