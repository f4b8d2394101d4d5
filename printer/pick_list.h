// The pick list of the printer catalogue: two columns of 13 models, two pages.
#pragma once

#include "printer/printer_definition.h"

namespace printer {

struct PrinterSetup;

// Opens on page 1 with the first model highlighted. Enter makes printer the highlighted
// model (kind "PickList", the catalogue's sequences); Esc leaves it unchanged.
void PickPrinter(PrinterSetup& setup, PrinterDefinition& printer);

}  // namespace printer
