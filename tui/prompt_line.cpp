/*
 * Blanks the prompt row before centring text, so a shorter hint leaves no old characters behind.
 */
#include "tui/prompt_line.h"

#include <string>

namespace tui {

void ClearPromptLine(Screen& screen, int bg) {
  screen.WriteAt(4, kPromptRow, bg, bg, std::string(75, ' '));
}

void ShowPrompt(Screen& screen, int fg, int bg, std::string_view text) {
  ClearPromptLine(screen, bg);
  screen.WriteCentered(kPromptRow, fg, bg, text);
}

}  // namespace tui
