#include "tui/number_field.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "tui/console.h"
#include "tui/line_edit.h"

namespace tui {

namespace {

// Text holds at most 80 characters: typed digits, a sign and a point.
constexpr int kMaxDigits = kMaxTextLength - kNumberFieldExtraCells;

void TypeMinus(detail::LineEdit& edit) {
  if (edit.pos() != 1) return;  // anywhere else the key is ignored without a beep
  if (!edit.text().empty() && edit.text().front() == '-') {
    edit.Beep();
    return;
  }
  edit.text().insert(0, 1, '-');
  edit.Draw();
  edit.set_pos(2);
  edit.Place();
}

// The point lands in the cell where the cursor stands; an existing point moves there and
// the digits between its old and new place close up.
void TypePoint(detail::LineEdit& edit) {
  std::string& text = edit.text();
  if (edit.pos() > edit.max_len()) {
    edit.Beep();
    return;
  }
  const std::size_t old_point = text.find('.');
  if (old_point != std::string::npos && edit.pos() > edit.length()) {
    edit.Beep();
    return;
  }
  if (!text.empty() && text.front() == '-' && edit.pos() == 1) edit.set_pos(2);
  if (old_point != std::string::npos) text.erase(old_point, 1);
  text.insert(static_cast<std::size_t>(edit.pos() - 1), 1, '.');
  edit.Draw();
  edit.set_pos(edit.pos() + 1);
  edit.Place();
}

void TypeNumberChar(detail::LineEdit& edit, char c) {
  if (c == '-') {
    TypeMinus(edit);
  } else if (c == '.') {
    TypePoint(edit);
  } else if (c >= '0' && c <= '9') {
    edit.Type(c);
  }
}

}  // namespace

std::string NumberDisplayText(double value, int decimals) {
  // A value that is no number at all (from a damaged file) is edited as 0.
  if (!std::isfinite(value)) value = 0;
  std::string text = base::FormatFixed(value, decimals);
  if (text.find('.') == std::string::npos) return text;
  if (std::fabs(base::ParseNumber(text)) < 1) {
    const std::size_t zero = text.front() == '-' ? 1 : 0;
    if (zero < text.size() && text[zero] == '0') text.erase(zero, 1);
  }
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  // Returned rather than assigned: GCC 12 misreads an assignment here as an overlapping copy.
  if (text.empty() || text == "-") return std::string(1, '0');
  return text;
}

void EditNumber(Console& console, NumberField& field) {
  const int max_len = std::min<int>(field.MaxLen, kMaxDigits);
  const detail::FieldArea area = detail::AreaOf(field, max_len + kNumberFieldExtraCells, true);
  detail::LineEdit edit(console, area, max_len, NumberDisplayText(field.Value, field.Decimals));

  field.ExitKey = edit.Run(field.NavExits, field.NoStatus, field.Help, TypeNumberChar);
  if (field.ExitKey == EditorExit::kEsc) {
    edit.RestoreStartText();
  } else {
    // Rounded by writing the number with its decimals and reading that back, so Value
    // carries exactly what the field shows.
    edit.text() = base::FormatFixed(base::ParseNumber(edit.text()), field.Decimals);
    field.Value = base::ParseNumber(edit.text());
    edit.Draw();
  }
  edit.Finish();
}

}  // namespace tui
