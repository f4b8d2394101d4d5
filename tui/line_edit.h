// The one-line editing core shared by the text and the number field editors: the cursor
// keys, deletion, the start text, help and the exit keys. What a typed character does is
// up to the editor using it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "tui/editor_exit.h"
#include "tui/field_settings.h"
#include "tui/help_page.h"

namespace tui {

class Console;

namespace detail {

// Where the field is and how it looks.
struct FieldArea {
  int column = 1;
  int row = 1;
  int width = 0;  // cells blanked before the text is drawn
  int edit_fg = 0, edit_bg = 0;
  int rest_fg = 0, rest_bg = 0;
  bool number = false;  // a text wider than the field shows as stars, not cut
};

// The area of a text or number field, width cells wide.
inline FieldArea AreaOf(const FieldSettings& field, int width, bool number) {
  return {field.Column, field.Row,    width,        field.EditFg,
          field.EditBg, field.RestFg, field.RestBg, number};
}

class LineEdit {
 public:
  // The cursor shape follows the keyboard's Insert lock state; the field is drawn with the
  // cursor on its first cell.
  LineEdit(Console& console, const FieldArea& area, int max_len, std::string text);

  // Handles a character 32..126 that the shared keys do not know.
  using CharAction = std::function<void(LineEdit&, char)>;
  // Shows the help of the field (F1); the cursor is hidden meanwhile.
  using HelpAction = std::function<void()>;

  // Reads keys until the edit is accepted or abandoned and returns how it ended.
  EditorExit Run(bool nav_exits, bool no_status, const HelpScreen* help, const CharAction& on_char);
  // The same with the caller's own help, and with page_down_exits PgDn as one more exit key
  // whatever nav_exits says.
  EditorExit Run(bool nav_exits, bool no_status, bool page_down_exits, const HelpAction& help,
                 const CharAction& on_char);

  std::string& text() { return text_; }
  int pos() const { return pos_; }
  void set_pos(int pos) { pos_ = pos; }
  int length() const { return static_cast<int>(text_.size()); }
  int max_len() const { return max_len_; }

  void Draw();   // blanks the field area in the edit colours and writes the text over it
  void Place();  // the screen cursor to the cell at pos
  void Beep();
  // Types c at pos: inserted or written over by the mode, never past max_len.
  void Type(char c);
  // The start text back in the field, drawn, with the cursor on its first cell (F2, and
  // Esc in both editors).
  void RestoreStartText();
  // Replaces the text F2 brings back (an editor may keep less of it than it shows).
  void SetStartText(std::string text) { start_text_ = std::move(text); }
  // The field in its rest colours and the cursor hidden: how every edit ends.
  void Finish();

 private:
  void ShowCursorShape();

  Console& console_;
  FieldArea area_;
  int max_len_;
  std::string text_;
  std::string start_text_;
  int pos_ = 1;  // 1..length + 1
  bool insert_mode_ = false;
};

}  // namespace detail
}  // namespace tui
