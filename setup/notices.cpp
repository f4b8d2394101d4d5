/*
 * Shows short notices and yes/no questions over whatever is on the screen and waits for the
 * answer. The notices and the overwrite question go through the shared message box, while the quit
 * question runs its own window and key loop so that it can stay up after the answer.
 */
#include "setup/notices.h"

#include <string_view>

#include "platform/keys.h"
#include "tui/message_box.h"

namespace setup {

namespace {

bool IsYes(const platform::Key& key) {
  return tui::IsLetterKey(key, 'Y');
}

// The red notices on row 5: a single frame, the error beeps, closed by Esc alone.
void ShowRedNotice(SetupApp& app, std::string_view text) {
  tui::MessageBox box;
  box.Text = text;
  box.Shadow = false;
  box.NoStatus = true;
  box.Closes = tui::IsEscKey;
  tui::ShowMessageBox(app.console, box);
}

}  // namespace

void ShowNotAvailableNotice(SetupApp& app) {
  ShowRedNotice(app, " <F7> Only available from Main Menu     Press <Esc>");
}

bool AskSaveBeforeQuit(SetupApp& app, tui::SavedWindow& window) {
  tui::Screen& screen = app.screen();
  // The text window is 40 columns wide, 20 to 59, exactly the length of the question.
  screen.OpenWindow(window, tui::FrameStyle::kDouble, {20, 3, 59, 3}, {14, 1, 14, 1}, "");
  screen.SetTextAttr(0x1F);  // white on blue
  screen.ClearTextWindow();
  constexpr std::string_view kQuestion = " Save changes to TULMO CFG...     (Y/N) ";
  screen.WriteAt(20, 3, 14, 1, kQuestion);
  // Uses the same column and row as the text, so that the clickable cells fall on the Y and N
  // shown.
  const tui::ClickMap clicks = tui::AnswerClicks(tui::YesNoAnswers(kQuestion), 20, 3);
  for (;;) {
    const platform::Key key = app.console.WaitKey(true, clicks);
    if (IsYes(key)) return true;
    if (tui::IsLetterKey(key, 'N')) return false;
  }
}

bool AskOverwrite(SetupApp& app) {
  tui::MessageBox box;
  box.Text = " Config file already exists...    Overwrite TULMO.CFG (Y/N) ";
  box.Row = 3;
  box.Style = tui::FrameStyle::kDouble;
  box.Shadow = false;
  box.Frame = {15, 1, 15, 1};
  box.TextFg = 14;
  box.TextBg = 1;
  box.Sound = tui::BoxSound::kSilent;
  box.NoStatus = true;
  // Derived from the text, so Text must be set first.
  box.Answers = tui::YesNoAnswers(box.Text);
  return IsYes(tui::ShowMessageBox(app.console, box));
}

void ShowNotSavedNotice(SetupApp& app) {
  ShowRedNotice(app, " Cannot write TULMO.CFG, changes NOT saved     Press <Esc>");
}

}  // namespace setup
