// The two custom sequence editors of the printer menu. Each changes the printer definition
// only when the user leaves it with F7.
#pragma once

#include "printer/printer_definition.h"

namespace printer {

struct PrinterSetup;

// The two sequences typed as slash texts ("/27/64") in two overlapping windows.
void RunDotMatrixEditor(PrinterSetup& setup, PrinterDefinition& printer);

// The two sequences as eight laser commands each, every one behind an escape byte.
void RunLaserEditor(PrinterSetup& setup, PrinterDefinition& printer);

}  // namespace printer
