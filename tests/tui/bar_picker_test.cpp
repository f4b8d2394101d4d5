#include "tui/bar_picker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/screen_test.h"

namespace {

namespace keys = platform::keys;
using platform::Key;
using testsupport::ScreenTest;
using tui::BarOutcome;

// Four items on rows 5..8; the paints and the moves are logged ("+2" highlighted, "-1" plain,
// "moved 2"); 'x' is a hot key that chooses item 3.
class BarPickerTest : public ScreenTest {
 protected:
  tui::BarPickerOptions Options() {
    return {.items = tui::ItemRows(10, 20, 5, 4),
            .paint =
                [this](int item, bool highlighted) {
                  log.push_back((highlighted ? "+" : "-") + std::to_string(item));
                },
            .own_keys = [this](Key key, int) -> tui::BarStep {
              log.push_back("own " + std::to_string(key.scan));
              if (key.ch == 'x') return {.move_to = 3, .choose = true};
              return {};
            },
            .moved = [this](int item) { log.push_back("moved " + std::to_string(item)); }};
  }
  std::vector<std::string> log;
};

TEST_F(BarPickerTest, ScreenKeysMoveTheBarAndTheHookSeesTheRest) {
  tui::BarPicker picker(console, Options(), 1);
  vc.Press({keys::kUp, keys::kUp, keys::kDown, keys::kDown, keys::kF1});
  vc.Type("x");
  EXPECT_EQ(picker.Run(), BarOutcome::kChosen);
  EXPECT_EQ(picker.current(), 3);
  // Up wraps to the last item; F1 without a help page is the screen's own key; the hot key
  // moves the bar before it chooses.
  EXPECT_EQ(log, (std::vector<std::string>{"-1", "+4", "moved 4", "-4", "+3", "moved 3", "-3", "+4",
                                           "moved 4", "-4", "+1", "moved 1", "own 59", "own 45",
                                           "-1", "+3", "moved 3"}));
}

TEST_F(BarPickerTest, EnterAndEscAreTheScreensOwnWhenTheyNeitherChooseNorLeave) {
  tui::BarPickerOptions options = Options();
  options.enter_chooses = false;
  options.esc_leaves = false;
  tui::BarPicker picker(console, std::move(options), 2);
  vc.Press({keys::kEnter, keys::kEsc});
  vc.Click(12, 5);  // item 1: the bar moves there and nothing is chosen
  vc.Click(12, 5);  // on the highlighted item: no key
  vc.Type("x");
  EXPECT_EQ(picker.Run(), BarOutcome::kChosen);
  EXPECT_EQ(log, (std::vector<std::string>{"own 28", "own 1", "-2", "+1", "moved 1", "own 45", "-1",
                                           "+3", "moved 3"}));
}

}  // namespace
