#include "setup/notices.h"

#include <string_view>

#include "platform/keys.h"

namespace setup {

namespace {

// A one-row window on row 3 from column left, holding text that fills its inside; waits for
// one key and returns it.
platform::Key RowThreeBox(SetupApp& app, int left, int frame_fg, int frame_bg, int text_fg,
                          std::string_view text, bool (*accepts)(platform::Key)) {
  tui::Screen& screen = app.screen();
  const int right = left + static_cast<int>(text.size()) - 1;
  tui::SavedWindow window;
  screen.OpenWindow(window, tui::kFrameDouble, left, 3, right, 3, frame_fg, frame_bg, frame_fg,
                    frame_bg, "");
  screen.SetTextAttr(static_cast<std::uint8_t>(15 + 16 * frame_bg));
  screen.ClearTextWindow();
  screen.WriteAt(left, 3, text_fg, frame_bg, text);
  platform::Key key;
  do key = app.console.WaitKey(true);
  while (!accepts(key));
  screen.CloseWindow(window);
  return key;
}

bool AnyKey(platform::Key) {
  return true;
}

bool YesOrNo(platform::Key key) {
  return key.ch == 'Y' || key.ch == 'y' || key.ch == 'N' || key.ch == 'n';
}

bool IsYes(platform::Key key) {
  return key.ch == 'Y' || key.ch == 'y';
}

}  // namespace

void ShowNotAvailableNotice(SetupApp& app) {
  tui::Screen& screen = app.screen();
  screen.CursorHidden();
  tui::SavedWindow window;
  screen.OpenWindow(window, tui::kFrameSingle, 15, 5, 65, 5, 15, 4, 15, 4, "");
  screen.WriteAt(15, 5, 14, 4, " <F7> Only available from Main Menu     Press <Esc>");
  app.console.ErrorBeeps();
  while (app.console.WaitKey(true) != platform::keys::kEsc) {
  }
  screen.CloseWindow(window);
}

bool AskSaveBeforeQuit(SetupApp& app) {
  return IsYes(
      RowThreeBox(app, 20, 14, 1, 14, " Save changes to TULMO CFG...     (Y/N) ", YesOrNo));
}

bool AskOverwrite(SetupApp& app) {
  return IsYes(RowThreeBox(app, 10, 15, 1, 14,
                           " Config file already exists...    Overwrite TULMO.CFG (Y/N) ", AnyKey));
}

void ShowNotSavedMessage(SetupApp& app) {
  app.console.ErrorBeeps();
  RowThreeBox(app, 10, 15, 4, 14, " Cannot write TULMO.CFG, changes NOT saved Press any key... ",
              AnyKey);
}

}  // namespace setup
