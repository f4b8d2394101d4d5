#include "tui/message_box.h"

#include "tui/console.h"

namespace tui {

platform::Key ShowMessageBox(Console& console, const MessageBox& box) {
  const std::string_view text = box.Text.empty() ? std::string_view(" ") : box.Text;
  Screen& screen = console.screen();
  if (box.HideCursor) screen.CursorHidden();
  const int length = static_cast<int>(text.size());
  const int left = 40 - length / 2;
  SavedWindow window;
  const Rect inside{left, box.Row, left + length - 1, box.Row};
  if (box.Shadow)
    screen.OpenShadowWindow(window, box.Style, inside, box.Frame, "");
  else
    screen.OpenWindow(window, box.Style, inside, box.Frame, "");
  screen.WriteAt(left, box.Row, box.TextFg, box.TextBg, text);
  for (int offset : box.Highlights)
    screen.PaintAttr(left + offset, box.Row, box.HighlightFg, box.TextBg, 1);
  if (box.Sound == BoxSound::kErrorBeeps) console.ErrorBeeps();
  platform::Key key;
  do {
    if (box.Sound == BoxSound::kToneBeforeKey) console.Tone(700, 77);
    key = console.WaitKey(box.NoStatus);
  } while (box.Closes && !box.Closes(key));
  screen.CloseWindow(window);
  return key;
}

bool IsLetterKey(const platform::Key& key, char upper) {
  return key.ch == static_cast<std::uint8_t>(upper) ||
         key.ch == static_cast<std::uint8_t>(upper - 'A' + 'a');
}

bool IsEscKey(const platform::Key& key) {
  return key.ch == platform::keys::kEsc.ch;
}

}  // namespace tui
