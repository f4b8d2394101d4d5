// What the mouse means on a screen, as the keys it stands for: a screen's key handling
// stays as it is, and a click is the keys a user would press to do the same.
//
//   tui::ClickMap clicks;
//   tui::AddBarItems(clicks, item_cells, highlighted);  // a click moves the bar and chooses
//   const platform::Key key = console.WaitKey(false, clicks);
//
// Besides what a screen adds, the key captions of the prompt line ("<F1> Help",
// "<Alt><P> To Print") stand for the keys they name.
#pragma once

#include <span>
#include <vector>

#include "platform/keys.h"
#include "platform/mouse.h"
#include "platform/screen_buffer.h"
#include "tui/screen.h"

namespace tui {

struct ClickTarget {
  Rect area;  // absolute cells
  std::vector<platform::Key> keys;
};

class ClickMap {
 public:
  // A left click in the area stands for the keys. The first area that holds the cell wins.
  ClickMap& Add(Rect area, std::vector<platform::Key> keys);
  // What one turn of the wheel up and down stands for, anywhere on the screen.
  ClickMap& OnWheel(std::vector<platform::Key> up, std::vector<platform::Key> down);
  // The key captions shown on a row from column left to right, as on the prompt line.
  ClickMap& AddCaptions(const platform::ScreenBuffer& screen, int row, int left, int right);
  // No prompt-line captions: for a box that waits for one key only.
  ClickMap& WithoutCaptions();

  // The keys the event stands for on the screen as it is shown; none for a click on
  // nothing, a release, another button or a wheel without a meaning here.
  std::vector<platform::Key> KeysFor(const platform::MouseEvent& event,
                                     const platform::ScreenBuffer& screen) const;

 private:
  std::vector<ClickTarget> targets_;
  std::vector<platform::Key> wheel_up_, wheel_down_;
  bool captions_ = true;
};

// The key captions of the prompt line (row 24): each run of "<Key>" names ("<Alt><P>")
// with the words after it up to a wide gap or the next caption, for the key it names; a hot
// letter "(S)" with its word; an arrow glyph standing alone. Names that are no key
// ("<Arrow>") are no caption.
std::vector<ClickTarget> PromptCaptions(const platform::ScreenBuffer& screen);
// The same captions on any row, from column left to right.
std::vector<ClickTarget> Captions(const platform::ScreenBuffer& screen, int row, int left,
                                  int right);

// count items one above the other from first_row, each from column left to right.
std::vector<Rect> ItemRows(int left, int right, int first_row, int count);

// The keys of a bar over items.
struct BarKeys {
  platform::Key next = platform::keys::kDown;
  platform::Key previous = platform::keys::kUp;
  std::vector<platform::Key> choose = {platform::keys::kEnter};
  // false: a click on another item only moves the bar; a click on the highlighted one
  // chooses it.
  bool choose_on_move = true;
};

// A bar over items (one area each, in order; highlighted is the index of the bar): a click
// on an item moves the bar to it, pressing next or previous as often as the arrow keys
// would, and then chooses it.
void AddBarItems(ClickMap& clicks, std::span<const Rect> items, int highlighted,
                 const BarKeys& keys = {});

}  // namespace tui
