/*
 * Runs one edit of a single-line field: the constructor draws the start text, Run turns keys into
 * changes until an exit key, and Finish repaints the field at rest. Text and cursor position are
 * shared by the key loop and the caller's character action, which gets the edit itself and can
 * call Type or change the text directly. Run returns on Esc without restoring anything, so undoing
 * the changes is left to the caller. Finish has to follow the last Draw, which uses the edit
 * colours.
 */
#include "tui/line_edit.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/keys.h"
#include "platform/screen_buffer.h"
#include "tui/console.h"
#include "tui/fit_number.h"
#include "tui/help.h"

namespace tui::detail {
namespace {

using platform::kScreenColumns;
using platform::kScreenRows;

// The part of a run of count cells from column that lies on the screen, as offsets into
// the run: [first, last). Empty when the row or the whole run is off the screen.
struct Visible {
  int first = 0;
  int last = 0;
  bool empty() const { return first >= last; }
};

// Columns and rows count from 1. A run of ten at column -2 starts at offset 3, which falls on
// column 1; a run past the right edge ends at the last screen column.
Visible Clip(int column, int row, int count) {
  if (row < 1 || row > kScreenRows || count <= 0) return {};
  return {std::max(0, 1 - column), std::min(count, kScreenColumns + 1 - column)};
}

}  // namespace

// start_text_ copies text_ rather than the parameter, which has been moved from by then; this
// relies on text_ being declared first.
LineEdit::LineEdit(Console& console, const FieldArea& area, int max_len, std::string text)
    : console_(console),
      area_(area),
      max_len_(max_len),
      text_(std::move(text)),
      start_text_(text_),
      insert_mode_(console.InsertActive()) {
  ShowCursorShape();
  Draw();
  pos_ = 1;
  Place();
}

void LineEdit::ShowCursorShape() {
  if (insert_mode_) {
    console_.screen().CursorBlock();
  } else {
    console_.screen().CursorNormal();
  }
}

void LineEdit::Draw() {
  Screen& screen = console_.screen();
  const Visible area = Clip(area_.column, area_.row, area_.width);
  if (area.empty()) return;
  screen.WriteAt(area_.column + area.first, area_.row, area_.edit_fg, area_.edit_bg,
                 std::string(area.last - area.first, ' '));
  // A text longer than the field shows as far as the field reaches; a number, as stars.
  const std::string text = area_.number ? FitNumber(text_, area_.width) : text_;
  // Both ends are offsets into the field, so a field starting left of the screen loses its first
  // characters instead of shifting the text.
  const int shown = std::min(area.last, static_cast<int>(text.size()));
  if (shown > area.first) {
    screen.WriteAt(area_.column + area.first, area_.row, area_.edit_fg, area_.edit_bg,
                   std::string_view(text).substr(area.first, shown - area.first));
  }
}

void LineEdit::Place() {
  const int column = std::clamp(area_.column + pos_ - 1, 1, kScreenColumns);
  console_.screen().PlaceCursor(column, std::clamp(area_.row, 1, kScreenRows));
}

void LineEdit::Beep() {
  console_.ShortBeep();
}

// With max_len_ 5 and five characters, typing at position 3 replaces the third one in overwrite
// mode but beeps in insert mode; at position 6 both beep.
void LineEdit::Type(char c) {
  if (pos_ > max_len_) {
    Beep();
    return;
  }
  if (insert_mode_) {
    if (length() >= max_len_) {
      Beep();
      return;
    }
    text_.insert(text_.begin() + (pos_ - 1), c);
  } else if (pos_ > length()) {
    text_.push_back(c);
  } else {
    text_[pos_ - 1] = c;
  }
  ++pos_;
  Draw();
  Place();
}

void LineEdit::RestoreStartText() {
  text_ = start_text_;
  Draw();
  pos_ = 1;
  Place();
}

void LineEdit::Finish() {
  const Visible area = Clip(area_.column, area_.row, area_.width);
  if (!area.empty()) {
    console_.screen().PaintAttr(area_.column + area.first, area_.row, area_.rest_fg, area_.rest_bg,
                                area.last - area.first);
  }
  console_.screen().CursorHidden();
}

EditorExit LineEdit::Run(bool nav_exits, bool no_status, const HelpScreen* help,
                         const CharAction& on_char) {
  return Run(
      nav_exits, no_status, false, [&] { ShowHelp(console_, help); }, on_char);
}

EditorExit LineEdit::Run(bool nav_exits, bool no_status, bool page_down_exits,
                         const HelpAction& help, const CharAction& on_char) {
  namespace keys = platform::keys;
  for (;;) {
    const platform::Key key = console_.WaitKey(no_status);
    // Keys with a character are matched by it and the rest by scan code; the continue below keeps
    // a character key out of the second switch.
    if (key.ch != 0) {
      switch (key.ch) {
        case keys::kEnter.ch:
          return EditorExit::kEnter;
        case keys::kEsc.ch:
          return EditorExit::kEsc;
        case keys::kTab.ch:
          if (nav_exits) return EditorExit::kTab;
          break;
        case keys::kBackspace.ch:
          if (pos_ > 1) {
            --pos_;
            Place();
            // pos_ has already stepped back, so from position 4 this erases index 2, the third
            // character, left of where the cursor stood.
            text_.erase(pos_ - 1, 1);
            Draw();
          } else {
            Beep();
          }
          break;
        default:
          if (key.ch >= 32 && key.ch <= 126) on_char(*this, static_cast<char>(key.ch));
          break;
      }
      continue;
    }
    switch (key.scan) {
      case keys::kF7.scan:
        return EditorExit::kF7;
      case keys::kPgDn.scan:
        if (page_down_exits) return EditorExit::kPgDn;
        break;
      case keys::kShiftTab.scan:
        if (nav_exits) return EditorExit::kShiftTab;
        break;
      case keys::kUp.scan:
        if (nav_exits) return EditorExit::kUp;
        break;
      case keys::kDown.scan:
        if (nav_exits) return EditorExit::kDown;
        break;
      case keys::kF1.scan:
        console_.screen().CursorHidden();
        help();
        // The cursor was hidden for help, so its shape and place are set again before editing goes
        // on.
        ShowCursorShape();
        Place();
        break;
      case keys::kF2.scan:
        RestoreStartText();
        break;
      case keys::kF6.scan:
        if (!text_.empty() && pos_ <= length()) {
          // With no count the erase runs to the end: ABCDE at position 3 leaves AB, with the
          // cursor just behind it.
          text_.erase(pos_ - 1);
          Draw();
        }
        break;
      case keys::kHome.scan:
        pos_ = 1;
        Place();
        break;
      case keys::kEnd.scan:
        // One past the last character, where typing appends.
        pos_ = length() + 1;
        Place();
        break;
      case keys::kLeft.scan:
        if (pos_ > 1) {
          --pos_;
          Place();
        } else {
          Beep();
        }
        break;
      case keys::kRight.scan:
        if (pos_ <= length()) {
          ++pos_;
          Place();
        } else {
          Beep();
        }
        break;
      case keys::kIns.scan:
        insert_mode_ = !insert_mode_;
        ShowCursorShape();
        break;
      case keys::kDel.scan:
        if (!text_.empty() && pos_ <= length()) {
          text_.erase(pos_ - 1, 1);
          Draw();
        }
        break;
      default:
        break;
    }
  }
}

}  // namespace tui::detail
