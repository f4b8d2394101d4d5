// Help pages as data: each page a list of lines and highlights, and the builder that lays
// them out. The programs own their pages; the toolkit owns only its editors' key summaries.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// One help screen of a program: its window title, its page and the page PgDn turns to (a
// field's screen pages on to the key summary of its editor).
struct HelpScreen {
  std::string_view Title;
  HelpPageText Page;
  const HelpPageText* Second = nullptr;  // none: a one-page screen
};

// The key summaries shown as second pages of the text and the number field editors' help.
const HelpPageText& TextKeysPage();
const HelpPageText& NumberKeysPage();

// Builds a page line by line. Highlights are found in the text they cover, so a change
// of wording cannot leave a highlight on the wrong cells. A word that is not in its line
// leaves a highlight at column 0, which the page tests reject.
class PageBuilder {
 public:
  PageBuilder(int first, int last);

  PageBuilder& Line(int k, std::string text);
  // Highlights every occurrence of word in line k.
  PageBuilder& Mark(int k, std::string_view word);
  // Marks word wherever it occurs on the page.
  PageBuilder& MarkAll(std::string_view word);
  // A label right-aligned in width columns after indent blanks, two blanks, then the
  // text; the label is highlighted.
  PageBuilder& KeyRow(int k, int indent, int width, std::string_view label, std::string_view text);
  // The two-column layout of the editors' key summaries: the left key from column 8 and
  // the right key from column 40, both highlighted.
  PageBuilder& TwoKeys(int k, std::string_view left_key, std::string_view left_text,
                       std::string_view right_key, std::string_view right_text);
  // A highlighted key or label at the left followed by a paragraph of lines indented
  // under the first.
  PageBuilder& KeyParagraph(int first, std::string_view key,
                            std::initializer_list<std::string_view> lines);

  HelpPageText Done() { return std::move(page_); }

 private:
  void Highlight(int k, int offset, int length);

  HelpPageText page_;
};

// Fills lines first, first + 1, ... with the given texts.
void Paragraph(PageBuilder& page, int first, std::initializer_list<std::string_view> lines);

}  // namespace tui
