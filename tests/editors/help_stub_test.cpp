// Temporary stand-in for the help viewer until it lands on main; removed at the merge.
#include "tui/console.h"
#include "tui/help.h"

namespace tui {

void ShowHelp(Console& console, HelpId id) {
  const char* title = id == HelpId::kCreditorName           ? " Help - Creditor Name "
                      : id == HelpId::kAnnualPercentageRate ? " Help - Annual Percentage Rate "
                                                            : nullptr;
  if (title == nullptr) return;
  const platform::ScreenBuffer saved = console.screen().buffer();
  console.screen().WriteAt(5, 4, 11, 1, title);
  while (console.WaitKey(false).ch == 0) {
  }
  console.screen().buffer() = saved;
}

}  // namespace tui
