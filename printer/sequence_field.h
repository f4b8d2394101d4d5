// The one-line editor of the custom sequence editors' fields: the text field editor's keys,
// with PgDn as one more exit key and the printer set-up's own help.
#pragma once

#include <cstdint>
#include <string>

#include "printer/printer_help.h"
#include "tui/editor_exit.h"

namespace printer {

struct PrinterSetup;

struct SequenceField {
  bool NavExits = false;  // Tab, Shift-Tab, Up and Down end the edit
  std::uint8_t Fg = 14;
  std::uint8_t RestBg = 1;  // the field's background once accepted (with NavExits)
  std::uint8_t EditBg = 1;  // while it is edited
  std::uint8_t Column = 1;
  std::uint8_t Row = 1;
  std::uint8_t MaxLen = 0;  // the most characters, and the width on screen
  // F1 opens the dot-matrix or the laser help; any other id opens nothing.
  PrinterHelpId HelpId = PrinterHelpId::kNone;
  bool NoStatus = true;  // passed to every WaitKey
};

// Edits text in place and returns how the edit ended: Enter, F7, PgDn, Esc, and with NavExits
// Tab, Shift-Tab, Up, Down. Esc brings the starting text back (at most
// 60 characters of it) without redrawing; the cursor stays as it is for the caller to hide.
tui::EditorExit EditSequenceField(PrinterSetup& setup, std::string& text,
                                  const SequenceField& settings);

}  // namespace printer
