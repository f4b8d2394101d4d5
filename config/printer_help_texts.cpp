// The texts of the printer set-up's help windows.
#include "config/printer_help.h"

#include <initializer_list>

namespace config {

namespace {

// Both custom editors list the same editing keys before their window keys.
std::vector<std::string_view> WithEditingKeys(std::initializer_list<std::string_view> window_keys) {
  std::vector<std::string_view> lines{
      "  Editing keys:",
      "    {Caps Lock}   capital letters    {Home}     to the first character",
      "    {Insert}      insert/overwrite   {End}      to the end of the text",
      "    {Num Lock}    keypad digits      {Arrows}   move the cursor",
      "    {F2}          restores the previous value",
      "    {Delete}      deletes the character at the cursor",
      "    {Backspace}   deletes the character before the cursor",
      "",
      "  Window keys:",
  };
  // The array behind the caller's braced list need not outlive the call's full expression, so the
  // views are copied into the vector.
  lines.insert(lines.end(), window_keys.begin(), window_keys.end());
  return lines;
}

const PrinterHelpScreen kPickListHelp{
    " Help - Pick Printer From List ",
    {1,
     {
         "  Highlight your choice with the {Arrow Keys}, or with the first",
         "  letter of the printer name, and press {<Enter>}.",
         "",
         "  {<Enter>}  shows the chosen printer as the current printer and",
         "           returns to the printer selection menu.",
         "",
         "  {<PgDn>}   scrolls forward through the list of printers.",
         "  {<PgUp>}   scrolls backward through the list of printers.",
         "",
         "  If your printer is not listed, try a similar printer of the",
         "  same make, or set it up with one of the custom options of the",
         "  printer selection menu.",
         "",
         "  {<Esc>}    returns to the printer selection menu, ignoring any",
         "           printer changes.",
     }},
    {},
};

const PrinterHelpScreen kDotMatrixHelp{
    " Help - Custom Dot Matrix Set-up ",
    {0,
     {
         "  The {Compressed} window takes the control codes that switch your",
         "  printer to compressed print (17 characters per inch) for the",
         "  132-column reports.  The {Normal} window takes the codes that",
         "  return the printer to its normal printing mode afterwards.",
         "",
         "  Type the codes as {/nn/nn/nn...} where nn is the decimal value",
         "  of each code, with a slash before each nn.",
         "",
         "  Printer manuals show control codes in several ways: as decimal",
         "  or hexadecimal numbers, as characters or as names such as ESC.",
         "  Convert each of them to its decimal value.  Examples:",
         "",
         "     Manual shows         Hexadecimal         Type",
         "     ESC ! 4              1B 21 04            {/27/33/4}",
         "     ESC @                1B 40               {/27/64}",
         "     SI                   0F                  {/15}",
         "     ESC M                1B 4D               {/27/77}",
     }},
    {1, WithEditingKeys({
            "    {<Enter>}  accepts the input and switches windows",
            "    {<PgDn>}   swaps between the Compressed and Normal windows",
            "    {<F7>}     saves the escape sequences, back to the printer menu",
            "    {<Esc>}    returns to the printer menu without saving them",
        })},
};

// Both pages come to 15 lines with their closing blank line: the second is nine shared lines plus
// six, where the continuation of the Enter text counts as a line of its own. Only braces are
// dropped when a line is drawn, so {[27]} appears highlighted with its square brackets.
const PrinterHelpScreen kLaserHelp{
    " Help - Custom Laser Set-up ",
    {1,
     {
         "  The reports are 132 characters wide, so the printer must print",
         "  them in compressed print.  The {Compressed} sequence sets the",
         "  printer up for compressed print before a report is printed.",
         "  The {Normal} sequence returns the printer to its normal printing",
         "  mode after the report.",
         "",
         "  Each field holds one printer command; the escape character",
         "  {[27]} in front of it is sent for you.",
         "",
         "  Default sequences are supplied for both modes.  Change them to",
         "  suit your printer when its manual gives other commands.",
         "",
         "  Do not type single {'} or double {\"} quotes unless your printer",
         "  manual requires those characters.",
         "",
     }},
    {1, WithEditingKeys({
            "    {<Enter>}  accepts the input unchanged (an empty field is",
            "             stored empty) and moves to the next field",
            "    {<PgDn>}   swaps between the Compressed and Normal windows",
            "    {<F7>}     saves the escape sequences, back to the printer menu",
            "    {<Esc>}    returns to the printer menu without saving them",
            "",
        })},
};

const PrinterHelpScreen kPrinterMenuHelp{
    " Help - Printer Installation Menu ",
    {1,
     {
         "  {[1]} {Pick Printer From List}: try this first.  Highlight your",
         "  printer in the list of 52 printers.  If it is not listed,",
         "  choose a similar printer or one of the custom set-ups below.",
         "",
         "  {[2]} {Dot Matrix Custom Set-up}: creates two escape sequences",
         "  from the control codes in your printer manual: {Compressed} for",
         "  printing the reports, and {Normal} for returning the printer to",
         "  its normal printing mode.",
         "",
         "  {[3]} {Laser Custom Set-up}: creates the same two sequences for",
         "  a laser printer from its {Orientation}, {Symbol Set}, {Spacing},",
         "  {Font Pitch}, {Point Size}, {Style}, {Stroke Weight} and {Typeface}",
         "  commands.",
         "",
         "",
         "  Press {<PgDn>} for more.",
     }},
    {1,
     {
         "  {[4]} {Manual Override}: for controlling the printer from the",
         "  font selection panel on its front; no escape sequences are",
         "  sent to it.",
         "",
         "  {[5]} {Save and Exit Printer Setup}: keeps the selected set-up",
         "  and returns to the main menu.",
         "",
         "  {<Esc>}: returns to the main menu ignoring any printer set-up",
         "  changes.",
         "",
         "  Note: put the printer on-line and press {<Alt><P>} to test the",
         "  current selection.",
     }},
};

}  // namespace

// The pointer refers to a constant of this file that lives until the program ends, so the caller
// must not free it.
const PrinterHelpScreen* FindPrinterHelp(PrinterHelpId id) {
  switch (id) {
    case PrinterHelpId::kPickList:
      return &kPickListHelp;
    case PrinterHelpId::kDotMatrix:
      return &kDotMatrixHelp;
    case PrinterHelpId::kLaser:
      return &kLaserHelp;
    case PrinterHelpId::kPrinterMenu:
      return &kPrinterMenuHelp;
    // With no default label, a compiler can warn when a new id is not handled; kNone and values
    // outside the enumeration end at nullptr.
    case PrinterHelpId::kNone:
      break;
  }
  return nullptr;
}

}  // namespace config
