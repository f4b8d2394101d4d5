/*
 * Shows a one-line box over the screen and waits in a loop until a key, or a click standing for
 * one, passes the caller's test. The window filled in on opening is handed back on closing, and
 * the returned key tells the caller which answer was given.
 */
#include "tui/message_box.h"

#include "tui/console.h"

namespace tui {

platform::Key ShowMessageBox(Console& console, const MessageBox& box) {
  const std::string_view text = box.Text.empty() ? std::string_view(" ") : box.Text;
  Screen& screen = console.screen();
  if (box.HideCursor) screen.CursorHidden();
  const int length = static_cast<int>(text.size());
  // A text of 10 gets left 35 and covers columns 35 to 44.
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
  const ClickMap clicks = AnswerClicks(box.Answers, left, box.Row);
  platform::Key key;
  do {
    if (box.Sound == BoxSound::kToneBeforeKey) console.Tone(700, 77);
    key = console.WaitKey(box.NoStatus, clicks);
  } while (box.Closes && !box.Closes(key));
  screen.CloseWindow(window);
  return key;
}

ClickMap AnswerClicks(const std::vector<BoxAnswer>& answers, int left, int row) {
  ClickMap clicks;
  clicks.WithoutCaptions();
  for (const BoxAnswer& answer : answers) {
    // Both corners are inclusive, hence the minus one.
    clicks.Add({left + answer.Offset, row, left + answer.Offset + answer.Length - 1, row},
               {answer.Key});
  }
  return clicks;
}

std::vector<BoxAnswer> YesNoAnswers(std::string_view text) {
  // Takes the last match: in "Quit? (Y/N)" it is at 6, so Y is at offset 7 and N at 9.
  const std::size_t at = text.rfind("(Y/N)");
  if (at == std::string_view::npos) return {};
  const int offset = static_cast<int>(at);
  return {{offset + 1, 1, platform::KeyForChar('Y')}, {offset + 3, 1, platform::KeyForChar('N')}};
}

// upper has to be a capital A to Z for the case shift to work.
bool IsLetterKey(const platform::Key& key, char upper) {
  return key.ch == static_cast<std::uint8_t>(upper) ||
         key.ch == static_cast<std::uint8_t>(upper - 'A' + 'a');
}

bool IsEscKey(const platform::Key& key) {
  return key.ch == platform::keys::kEsc.ch;
}

}  // namespace tui
