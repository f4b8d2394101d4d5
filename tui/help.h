// The help viewer and the catalogue of help screens.
#pragma once

#include <cstdint>

namespace tui {

class Console;

// Six colours from the help group of the colour scheme, set once at start-up.
struct HelpColours {
  std::uint8_t Foreground = 11;
  std::uint8_t HighlightFg = 1;
  std::uint8_t Border = 11;
  std::uint8_t Title = 11;
  std::uint8_t Background = 1;
  std::uint8_t HighlightBg = 3;
};

// The field screens keep the numbers the field editors carry as HelpId.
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

// Draws the help screen, waits for the user and closes it. An id without a screen does
// nothing visible.
void ShowHelp(Console& console, HelpId id);

}  // namespace tui
