// The prompt line, row 24: the key hints of the current screen inside the backdrop's frame.
#pragma once

#include <string_view>

#include "tui/screen.h"

namespace tui {

inline constexpr int kPromptRow = 24;

// Blanks columns 4..78 of the prompt line in bg; the frame stays.
void ClearPromptLine(Screen& screen, int bg);

// ClearPromptLine, then the text centred on the prompt line, fg on bg.
void ShowPrompt(Screen& screen, int fg, int bg, std::string_view text);

}  // namespace tui
