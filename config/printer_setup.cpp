#include "config/printer_setup.h"

namespace config {

// Placeholders until the printer screens are written: the menu leaves at once, as with Esc.
void StartPrinterSetup(PrinterSetup&) {}

void RunPrinterMenu(PrinterSetup&, PrinterDefinition&) {}

}  // namespace config
