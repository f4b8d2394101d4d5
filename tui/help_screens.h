// The text of every help screen, as data: each page a list of lines and highlights.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tui/help.h"

namespace tui {

// A help page has 17 lines, 0..16; line k is shown at column 8 of row 5 + k.
inline constexpr int kHelpPageLines = 17;
inline constexpr int kHelpFirstRow = 5;
inline constexpr int kHelpFirstColumn = 8;
inline constexpr int kHelpLineWidth = 66;  // columns 8..73, the inside of the help window

struct HelpLine {
  int Line = 0;
  std::string Text;
};

// Column is the screen column of the first highlighted cell.
struct HelpHighlight {
  int Line = 0;
  int Column = 0;
  int Length = 0;
};

struct HelpPageText {
  int FirstLine = 0;  // the range of lines drawn; lines in it not listed are empty
  int LastLine = 0;
  std::vector<HelpLine> Lines;
  std::vector<HelpHighlight> Highlights;

  // The text of line k, empty when the page does not use it.
  std::string_view Text(int k) const;
};

// Field screens page on to the key summary of their editor.
enum class HelpSecondPage : std::uint8_t { kNone, kTextKeys, kNumberKeys };

struct HelpScreen {
  HelpId Id = HelpId::kNone;
  std::string_view Title;
  HelpPageText Page;
  HelpSecondPage Second = HelpSecondPage::kNone;
};

// Every help screen, in the order of the catalogue.
const std::vector<HelpScreen>& HelpCatalogue();
// The screen for an id, or nullptr when the id has none.
const HelpScreen* FindHelpScreen(HelpId id);
// The key summaries shown as second pages.
const HelpPageText& TextKeysPage();
const HelpPageText& NumberKeysPage();
const HelpPageText& SecondPageText(HelpSecondPage second);

}  // namespace tui
