// The blank data-entry worksheet, printed after the paper question.
#pragma once

#include "printer/printer_definition.h"
#include "reports/report_sink.h"

namespace tui {
class Console;
}

namespace reports {

// "Set paper to top of form..." in a red box; false when the user pressed Esc.
bool AskPaperReady(tui::Console& console);

// Asks for the paper, then prints the worksheet page and its closing form feed; nothing
// after an Esc or an Abort in the printer error box.
void PrintWorksheet(tui::Console& console, ReportSink& sink,
                    const printer::PrinterDefinition& printer);

}  // namespace reports
