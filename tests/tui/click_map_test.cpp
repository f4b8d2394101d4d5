/*
 * Checks how a mouse event becomes the keys it stands for, first by asking a ClickMap directly and
 * at the end through the console. The direct tests pass KeysFor an event and a screen buffer,
 * since the answer can come from areas added to the map, from its wheel keys, or from captions
 * read off row 24 of the buffer. An empty key list means the event stands for nothing. The last
 * test scripts clicks and waits for keys, so it also covers handing out one click's keys over
 * several waits.
 */
#include "tui/click_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/screen_test.h"
#include "tui/console.h"

namespace {

namespace keys = platform::keys;
using platform::Key;
using testsupport::ScreenTest;
using tui::ClickMap;
using tui::Rect;

class ClickMapTest : public ScreenTest {
 protected:
  // The keys a click on the cell stands for with the prompt line showing prompt.
  std::vector<Key> ClickOnPrompt(std::string_view prompt, int column) {
    // Blank the whole row first, so that a caption of a longer earlier prompt cannot remain beside
    // a shorter one.
    screen.WriteAt(1, 24, 15, 1, std::string(80, ' '));
    screen.WriteCentered(24, 15, 1, prompt);
    // The map has no areas of its own, so whatever keys come back were read from the text on row
    // 24.
    return ClickMap{}.KeysFor({.column = column, .row = 24}, screen.buffer());
  }
};

TEST_F(ClickMapTest, PromptLineCaptionsStandForTheKeysTheyName) {
  struct Case {
    const char* prompt;
    const char* clicked;  // the text whose first cell is clicked
    int offset;           // cells on from there
    std::vector<Key> keys;
  };
  // A caption runs from its key name to the end of its words: in "Help", offset 3 is the "p" and
  // still gives F1, while offset 4 is the gap and gives nothing. The arrow prompts hold the raw
  // bytes 0x18 to 0x1b, but the clicked text is written as UTF-8, because Find searches the
  // decoded row.
  const Case cases[] = {
      {"<F1> Help  <ESC> When done", "<F1>", 0, {keys::kF1}},
      {"<F1> Help  <ESC> When done", "Help", 3, {keys::kF1}},
      {"<F1> Help  <ESC> When done", "When done", 8, {keys::kEsc}},
      {"<F1> Help  <ESC> When done", "Help", 4, {}},  // the gap between captions
      {"<F1> Help   <Alt><P> To Print   <Esc> Exit", "<Alt>", 0, {keys::kAltP}},
      {"<F1> Help   <Alt><P> To Print   <Esc> Exit", "<P>", 1, {keys::kAltP}},
      {"<F1> Help   <Alt><P> To Print   <Esc> Exit", "Print", 4, {keys::kAltP}},
      {"Input a number    <Enter> Accept   <Esc> No Change    <F2> Whoops",
       "No Change",
       2,
       {keys::kEsc}},
      {"Input a number    <Enter> Accept   <Esc> No Change    <F2> Whoops", "Input", 0, {}},
      {"and press <Enter>   or   <Esc> To Quit", "<Enter>", 6, {keys::kEnter}},
      {"and press <Enter>   or   <Esc> To Quit", "or", 0, {}},
      {"<F1> Help  <PgDn> Swap  <F7> Accept Sequences", "Sequences", 0, {keys::kF7}},
      {"<F1> Help  <PgDn> Swap  <F7> Accept Sequences", "Swap", 0, {keys::kPgDn}},
      {"<F1> Help   (S) Save   (L) Load   (N) New   <ESC> Abandon", "Load", 0, {{'l', 38}}},
      {" File Options  (S)ave  (L)oad  (N)ew   <Esc> ", "(N)ew", 3, {{'n', 49}}},
      {"<Shift><Tab> Back  <Alt><F1> Index", "Back", 0, {keys::kShiftTab}},
      {"<Shift><Tab> Back  <Alt><F1> Index", "Index", 0, {keys::kAltF1}},
      {"Use the <Arrow> keys", "<Arrow>", 1, {}},  // no key of its own
      {"<F1> Help    \x18 \x19 \x1a \x1b  <Pgup>  <Pgdn>", "\u2191", 0, {keys::kUp}},
      {"<F1> Help    \x18 \x19 \x1a \x1b  <Pgup>  <Pgdn>", "\u2190", 0, {keys::kLeft}},
      {"<F1> Help    \x18 \x19 \x1a \x1b  <Pgup>  <Pgdn>", "\u2190", 1, {}},
      {"<F1> Help    \x18 \x19 \x1a \x1b  <Pgup>  <Pgdn>", "<Pgdn>", 5, {keys::kPgDn}},
      {"Press <Escape> key ", "key", 0, {keys::kEsc}},
  };
  for (const Case& c : cases) {
    screen.WriteAt(1, 24, 15, 1, std::string(80, ' '));
    screen.WriteCentered(24, 15, 1, c.prompt);
    // The prompt has to be on the screen before its column can be looked up; ClickOnPrompt then
    // writes the same prompt again.
    const int column = Live().Find(24, c.clicked);
    // Find returns 0 for a text that is not on the row, and adding the offset to that would click
    // some unrelated cell.
    ASSERT_GT(column, 0) << c.prompt;
    EXPECT_EQ(ClickOnPrompt(c.prompt, column + c.offset), c.keys)
        << c.prompt << " clicked at " << c.clicked << "+" << c.offset;
  }
  // Row 24 still holds the last prompt, and column 39 falls inside its "<Escape>", so only
  // WithoutCaptions keeps this click from giving Esc.
  EXPECT_EQ(ClickMap{}.WithoutCaptions().KeysFor({.column = 39, .row = 24}, screen.buffer()),
            std::vector<Key>{})
      << "a box that waits for one key";
}

TEST_F(ClickMapTest, AreasWheelAndButtons) {
  using Action = platform::MouseEvent::Action;
  ClickMap clicks;
  // The second area covers the whole screen and overlaps the first, so the order of adding
  // decides: column 20 is the last cell of the first area and gives F8, column 21 falls through to
  // F9.
  clicks.Add({10, 5, 20, 5}, {keys::kF8}).Add({1, 1, 80, 25}, {keys::kF9});
  clicks.OnWheel({keys::kUp}, {keys::kDown, keys::kDown});
  const platform::ScreenBuffer& cells = screen.buffer();
  EXPECT_EQ(clicks.KeysFor({.column = 20, .row = 5}, cells), std::vector<Key>{keys::kF8});
  EXPECT_EQ(clicks.KeysFor({.column = 21, .row = 5}, cells), std::vector<Key>{keys::kF9})
      << "the first area that holds the cell";
  EXPECT_EQ(clicks.KeysFor({.column = 81, .row = 5}, cells), std::vector<Key>{})
      << "off the screen";
  // A click arrives as a press and a release; if the release counted too, each click would give
  // its keys twice.
  EXPECT_EQ(clicks.KeysFor({.action = Action::kRelease, .column = 10, .row = 5}, cells),
            std::vector<Key>{});
  EXPECT_EQ(clicks.KeysFor({.button = platform::MouseEvent::kRight, .column = 10, .row = 5}, cells),
            std::vector<Key>{});
  // The cell lies in the F9 area, yet a wheel turn gives the wheel keys: its position does not
  // matter.
  EXPECT_EQ(clicks.KeysFor({.action = Action::kWheelDown, .column = 70, .row = 2}, cells),
            (std::vector<Key>{keys::kDown, keys::kDown}));
  EXPECT_EQ(clicks.KeysFor({.action = Action::kWheelUp}, cells), std::vector<Key>{keys::kUp});
  // Without OnWheel, a turn stands for no key.
  EXPECT_EQ(ClickMap{}.KeysFor({.action = Action::kWheelUp}, cells), std::vector<Key>{});
}

TEST_F(ClickMapTest, BarItemsMoveTheBarAsTheArrowKeysWould) {
  const tui::Rect items[] = {{5, 3, 30, 3}, {5, 4, 30, 4}, {5, 5, 30, 5}, {5, 6, 30, 6}};
  ClickMap choose;
  // The bar stands on item 1, counted from 0, which is the item on row 4.
  tui::AddBarItems(choose, items, 1);
  ClickMap second_click;
  // Here a click on another item only moves the bar, and a click on the item under the bar chooses
  // it.
  tui::AddBarItems(second_click, items, 1, {.choose_on_move = false});
  ClickMap across;
  tui::AddBarItems(across, items, 2,
                   {.next = keys::kRight, .previous = keys::kLeft, .choose = {keys::kF7}});
  const auto& cells = screen.buffer();
  const auto at = [&](const ClickMap& clicks, int row) {
    return clicks.KeysFor({.column = 5, .row = row}, cells);
  };
  // Row 6 is item 3, so the bar needs 3 - 1 = 2 steps down before Enter.
  EXPECT_EQ(at(choose, 6), (std::vector<Key>{keys::kDown, keys::kDown, keys::kEnter}));
  EXPECT_EQ(at(choose, 3), (std::vector<Key>{keys::kUp, keys::kEnter}));
  EXPECT_EQ(at(choose, 4), (std::vector<Key>{keys::kEnter}));
  EXPECT_EQ(at(choose, 7), std::vector<Key>{});
  EXPECT_EQ(at(second_click, 6), (std::vector<Key>{keys::kDown, keys::kDown}));
  EXPECT_EQ(at(second_click, 4), (std::vector<Key>{keys::kEnter}));
  // This bar stands on item 2, so item 0 is two steps back, with the map's own keys for moving and
  // choosing.
  EXPECT_EQ(at(across, 3), (std::vector<Key>{keys::kLeft, keys::kLeft, keys::kF7}));
}

// The console hands out a click's keys one per wait, ignores clicks on nothing, and keeps
// the Insert state as for typed keys.
TEST_F(ClickMapTest, TheConsoleTakesAClickAsItsKeys) {
  ClickMap clicks;
  clicks.Add({1, 1, 10, 1}, {keys::kDown, keys::kIns, keys::kEnter});
  // The first click hits no area, so the first wait must pass over it and go on to the second
  // click, whose three keys come out before the typed x.
  vc.Click(50, 10).Click(5, 1).Press({'x', 45});
  EXPECT_EQ(console.WaitKey(false, clicks), keys::kDown);
  EXPECT_TRUE(console.KeyAvailable());
  EXPECT_EQ(console.WaitKey(false), keys::kIns) << "the rest, whatever the next wait's map";
  // The Ins came from a click, yet it switches the Insert state as a typed one does.
  EXPECT_TRUE(console.InsertActive());
  EXPECT_EQ(console.WaitKey(true), keys::kEnter);
  EXPECT_EQ(console.WaitKey(false, clicks), (Key{'x', 45}));
  EXPECT_TRUE(vc.ScriptDone());
  EXPECT_TRUE(vc.Tones().empty()) << "a click on nothing is silent";
}

}  // namespace
