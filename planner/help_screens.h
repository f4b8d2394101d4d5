// The planner's help screens: their ids and texts, shown by the toolkit's help viewer.
#pragma once

#include <cstdint>
#include <vector>

#include "tui/help.h"
#include "tui/help_page.h"

namespace tui {
class Console;
}

namespace planner {

enum class HelpId : std::uint8_t {
  kNone = 0,
  kTotalMonthlyObligation = 3,  // pledge money
  kCreditorName = 4,
  kAnnualPercentageRate = 5,
  kStartingBalance = 6,
  kMinimumMonthlyPayment = 7,
  kUpdateRecord = 9,
  kSaveFileName = 13,
  kLoadFileName = 14,
  // Screens opened from the main program's screens.
  kOverview = 100,
  kStartMonth,
  kPlan,
  kViewUpdate,
  kPrintingReports,
  kViewReports,
  kFileOptions,
  kPayoffStrategy,
};

struct HelpEntry {
  HelpId Id = HelpId::kNone;
  tui::HelpScreen Screen;
};

// Every help screen, in the order of the catalogue.
const std::vector<HelpEntry>& HelpCatalogue();
// The screen for an id, or nullptr when the id has none.
const tui::HelpScreen* FindHelpScreen(HelpId id);
// Shows the screen for an id; an id without a screen does nothing visible.
void ShowHelp(tui::Console& console, HelpId id);

}  // namespace planner
