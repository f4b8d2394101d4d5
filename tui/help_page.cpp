/*
 * Builds help pages as lists of text lines and highlights, and supplies two ready-made pages of
 * editor keys. The builder's layout calls compose a line, store it and record highlights for its
 * keys. Word marks search text already stored, so a line has to be added before it is marked.
 * Calls chain on one builder until Done moves the finished page out, after which that builder is
 * spent.
 */
#include "tui/help_page.h"

#include <utility>

namespace tui {

// A linear search in which the first entry for k wins if a line was added twice. The view points
// into Lines, so adding lines or destroying the page can invalidate it.
std::string_view HelpPageText::Text(int k) const {
  for (const auto& line : Lines)
    if (line.Line == k) return line.Text;
  return {};
}

namespace {

constexpr std::size_t kKeyWidth = 10;
constexpr std::size_t kRightKeyOffset = 32;  // column 40
constexpr std::size_t kRightKeyWidth = 9;

// Text wider than width comes back uncut; the comparison keeps the unsigned subtraction from
// wrapping round to a huge count.
std::string PadLeft(std::string_view text, std::size_t width) {
  std::string out(width > text.size() ? width - text.size() : 0, ' ');
  out += text;
  return out;
}

std::string PadRight(std::string_view text, std::size_t width) {
  std::string out(text);
  if (out.size() < width) out.append(width - out.size(), ' ');
  return out;
}

}  // namespace

PageBuilder::PageBuilder(int first, int last) {
  page_.FirstLine = first;
  page_.LastLine = last;
}

PageBuilder& PageBuilder::Line(int k, std::string text) {
  page_.Lines.push_back({k, std::move(text)});
  return *this;
}

PageBuilder& PageBuilder::Mark(int k, std::string_view word) {
  const std::string_view text = page_.Text(k);
  std::size_t at = text.find(word);
  // An empty word goes this way too, because the loop below would never advance past its match.
  // Column 0 lies left of the first text column, 8, so a failed mark stands out in the data.
  if (at == std::string_view::npos || word.empty()) {
    page_.Highlights.push_back({k, 0, static_cast<int>(word.size())});
    return *this;
  }
  // The view into Lines stays valid here, since Highlight only grows Highlights. The search
  // resumes behind each match, so marking "aa" in "aaaa" gives two highlights, at offsets 0 and 2.
  for (; at != std::string_view::npos; at = text.find(word, at + word.size()))
    Highlight(k, static_cast<int>(at), static_cast<int>(word.size()));
  return *this;
}
PageBuilder& PageBuilder::MarkAll(std::string_view word) {
  for (const auto& line : page_.Lines)
    if (line.Text.find(word) != std::string::npos) Mark(line.Line, word);
  return *this;
}
PageBuilder& PageBuilder::KeyRow(int k, int indent, int width, std::string_view label,
                                 std::string_view text) {
  std::string line(static_cast<std::size_t>(indent), ' ');
  line += PadLeft(label, static_cast<std::size_t>(width));
  // Measured back from the end of the padded label, so a label wider than width is still
  // highlighted in full. With indent 2, width 6 and label F1 the line is 8 long and the label
  // starts at offset 6, screen column 14.
  const int label_at = static_cast<int>(line.size() - label.size());
  line += "  ";
  line += text;
  Line(k, std::move(line));
  Highlight(k, label_at, static_cast<int>(label.size()));
  return *this;
}
PageBuilder& PageBuilder::TwoKeys(int k, std::string_view left_key, std::string_view left_text,
                                  std::string_view right_key, std::string_view right_text) {
  std::string line = PadRight(left_key, kKeyWidth);
  line += left_text;
  // The left key and its text have to fit in 32 cells, as padding never cuts: a longer pair would
  // push the right key past the fixed offset its highlight uses.
  line = PadRight(line, kRightKeyOffset);
  line += PadRight(right_key, kRightKeyWidth);
  line += right_text;
  Line(k, std::move(line));
  Highlight(k, 0, static_cast<int>(left_key.size()));
  Highlight(k, kRightKeyOffset, static_cast<int>(right_key.size()));
  return *this;
}
PageBuilder& PageBuilder::KeyParagraph(int first, std::string_view key,
                                       std::initializer_list<std::string_view> lines) {
  int k = first;
  for (std::string_view text : lines) {
    std::string line = PadRight(k == first ? key : std::string_view{}, kKeyWidth);
    line += text;
    Line(k++, std::move(line));
  }
  Highlight(first, 0, static_cast<int>(key.size()));
  return *this;
}
void PageBuilder::Highlight(int k, int offset, int length) {
  page_.Highlights.push_back({k, kHelpFirstColumn + offset, length});
}
void Paragraph(PageBuilder& page, int first, std::initializer_list<std::string_view> lines) {
  for (std::string_view text : lines) page.Line(first++, std::string(text));
}

namespace {

HelpPageText BuildTextKeysPage() {
  PageBuilder page(1, 15);
  page.TwoKeys(1, "<CapLock>", "CapsLock On/Off", "<Insert>", "Toggles Insert On/Off")
      .TwoKeys(3, "<NumLock>", "Key Pad On/Off", "<Home>", "Beginning of input field")
      .TwoKeys(5, "<LArrow>", "Moves cursor left", "<End>", "End of input field")
      .TwoKeys(7, "<RArrow>", "Moves cursor right", "<F6>", "Deletes from cursor on")
      .TwoKeys(9, "<Delete>", "Deletes at cursor", "<BkSp>", "Deletes to the left")
      .TwoKeys(11, "<Esc>", "Ignores any changes", "<F2>", "Restores previous value")
      .KeyParagraph(13, "<Enter>",
                    {
                        "Accepts the input as is.  If the input field is blank",
                        "the value stored for that field will be blanks if that",
                        "is a valid entry.",
                    });
  return page.Done();
}

HelpPageText BuildNumberKeysPage() {
  PageBuilder page(1, 15);
  page.TwoKeys(1, "<NumLock>", "Key Pad On/Off", "<Home>", "Beginning of input field")
      .TwoKeys(3, "<LArrow>", "Moves cursor left", "<End>", "End of input field")
      .TwoKeys(5, "<RArrow>", "Moves cursor right", "<F6>", "Deletes from cursor on")
      .TwoKeys(7, "<Delete>", "Deletes at cursor", "<BkSp>", "Deletes to the left")
      .TwoKeys(9, "<Esc>", "Ignores any changes", "<F2>", "Restores previous value")
      .KeyParagraph(11, "<Enter>",
                    {
                        "Accepts the input as is.  If the input field is blank",
                        "the value stored for that field will be zero.  (0)",
                    })
      .KeyParagraph(14, "Notes",
                    {
                        "Only the digits 0 thru 9 are active.  The input field",
                        "may also contain (1) minus sign and (1) decimal point.",
                    });
  return page.Done();
}

}  // namespace

const HelpPageText& TextKeysPage() {
  // Built on the first call and kept until the program ends, so a HelpScreen can hold its address
  // as Second.
  static const HelpPageText page = BuildTextKeysPage();
  return page;
}

const HelpPageText& NumberKeysPage() {
  static const HelpPageText page = BuildNumberKeysPage();
  return page;
}

}  // namespace tui
