#include "setup/notices.h"

#include <string_view>

#include "platform/keys.h"
#include "tui/message_box.h"

namespace setup {

namespace {

// The boxes on row 3: a double frame on blue, no shadow, no sound.
tui::MessageBox RowThreeBox(std::string_view text, int frame_fg) {
  tui::MessageBox box;
  box.Text = text;
  box.Row = 3;
  box.Style = tui::FrameStyle::kDouble;
  box.Shadow = false;
  box.Frame = {frame_fg, 1, frame_fg, 1};
  box.TextFg = 14;
  box.TextBg = 1;
  box.Sound = tui::BoxSound::kSilent;
  box.NoStatus = true;
  return box;
}

bool IsYes(const platform::Key& key) {
  return tui::IsLetterKey(key, 'Y');
}

}  // namespace

void ShowNotAvailableNotice(SetupApp& app) {
  tui::MessageBox box;
  box.Text = " <F7> Only available from Main Menu     Press <Esc>";
  box.Shadow = false;
  box.NoStatus = true;
  box.Closes = tui::IsEscKey;
  tui::ShowMessageBox(app.console, box);
}

bool AskSaveBeforeQuit(SetupApp& app) {
  tui::MessageBox box = RowThreeBox(" Save changes to TULMO CFG...     (Y/N) ", 14);
  box.Closes = [](const platform::Key& key) { return IsYes(key) || tui::IsLetterKey(key, 'N'); };
  return IsYes(tui::ShowMessageBox(app.console, box));
}

bool AskOverwrite(SetupApp& app) {
  return IsYes(tui::ShowMessageBox(
      app.console,
      RowThreeBox(" Config file already exists...    Overwrite TULMO.CFG (Y/N) ", 15)));
}

void ShowNotSavedMessage(SetupApp& app) {
  tui::MessageBox box =
      RowThreeBox(" Cannot write TULMO.CFG, changes NOT saved Press any key... ", 15);
  box.Frame = {15, 4, 15, 4};
  box.TextBg = 4;
  box.Sound = tui::BoxSound::kErrorBeeps;
  tui::ShowMessageBox(app.console, box);
}

}  // namespace setup
