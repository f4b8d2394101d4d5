// The report viewer: formats the chosen report(s) into the screen list, scrolls through the
// 132-column lines 19 at a time and 74 columns wide, and prints them again on Alt-P.
#pragma once

#include <cstdint>

#include "config/colour_scheme.h"
#include "engine/plan.h"
#include "printer/printer_definition.h"
#include "reports/report_sink.h"
#include "reports/reports.h"
#include "tui/console.h"
#include "tui/help_page.h"

namespace reports {

inline constexpr int kViewerRows = 19;
inline constexpr int kViewerColumns = 74;
inline constexpr int kMaxOffset = static_cast<int>(kReportWidth) - kViewerColumns;  // 58

// What the viewer works with; the date of every run is read from the console's clock.
struct ReportContext {
  tui::Console& console;
  const config::ColourScheme& colours;
  ReportSink& sink;
  const engine::Plan& plan;
  const engine::PayoffSchedule& schedule;
  const printer::PrinterDefinition& printer;
  const tui::HelpScreen* help = nullptr;  // what F1 opens
};

// Returns with the window closed; the caller redraws its prompt line. A kind outside the
// four shows nothing.
void ShowReports(ReportContext& context, ReportKind kind);

// Where the viewer stands in the screen list.
struct ViewerState {
  const ScreenLine* Top = nullptr;
  const ScreenLine* Bottom = nullptr;
  int Offset = 0;  // leading characters hidden, 0..58
  bool PrintRequested = false;
};

// Runs the viewer's key loop on the sink's screen list until Esc or Alt-P.
ViewerState RunViewer(ReportContext& context);

}  // namespace reports
