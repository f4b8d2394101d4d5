#include "tui/text_field.h"

#include <algorithm>

#include "tui/console.h"
#include "tui/line_edit.h"

namespace tui {

void EditText(Console& console, TextField& field) {
  const int max_len = std::min<int>(field.MaxLen, kMaxTextLength);
  const detail::FieldArea area = detail::AreaOf(field, max_len, false);
  // A starting text longer than the field is cut to fit; Esc still hands back the
  // caller's text untouched.
  const std::string original = field.Text;
  detail::LineEdit edit(console, area, max_len, field.Text.substr(0, max_len));

  field.ExitKey = edit.Run(field.NavExits, field.NoStatus, field.Help,
                           [](detail::LineEdit& e, char c) { e.Type(c); });
  if (field.ExitKey == EditorExit::kEsc) {
    edit.RestoreStartText();
    field.Text = original;
  } else {
    edit.Draw();
    field.Text = edit.text();
  }
  edit.Finish();
}

}  // namespace tui
