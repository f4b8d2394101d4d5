// The printer menu's parts that other screens may show or use.
#pragma once

#include "printer/printer_definition.h"
#include "tui/screen.h"

namespace printer {

struct PrinterSetup;

// Row 2: "Current Printer : " and the model, cyan on black.
void ShowCurrentPrinter(tui::Screen& screen, const PrinterDefinition& printer);

// The test page: the model, then a line in compressed and a line in normal print, each under
// a ruler of the width that should fit. Stops when the user aborts a failed write.
void TestPrint(PrinterSetup& setup, const PrinterDefinition& printer);

}  // namespace printer
