/*
 * Shows a box of matching file names, sorted and laid out four across, and hands back the one the
 * user picks. PickFile opens the box, gathers the names as fixed-width texts and, when there are
 * some, passes them to a Picker, whose Run loop turns keys and clicks into moves until Enter or
 * Esc. Two indexes carry the state: the highlighted entry and the first entry of the page. Moves
 * keep page_first a multiple of four and the highlight on the page, since drawing and click areas
 * are computed from their difference.
 */
#include "planfiles/file_picker.h"

#include <algorithm>
#include <vector>

#include "planfiles/file_names.h"

namespace planfiles {

namespace {

// The entry area is 56 by 8 cells, exactly four entries of 14 columns on eight rows; a change to
// these bounds, kRows or kEntryWidth has to keep that match.
constexpr int kLeft = 12, kTop = 9, kRight = 67, kBottom = 16;
constexpr int kMessageRow = 12;
constexpr int kColumns = 4;
constexpr int kRows = 8;
constexpr int kPageSize = kColumns * kRows;
constexpr int kEntryWidth = 14;
constexpr int kBoxFg = 14, kBoxBg = 7;
constexpr int kEntryFg = 0, kEntryBg = 7;
constexpr int kHighlightFg = 15, kHighlightBg = 4;
constexpr int kMessageFg = 4, kMessageBg = 7;
constexpr int kMarkFg = 0;
constexpr std::uint8_t kUpArrow = 24, kDownArrow = 25;

constexpr std::string_view kLoadingMessage = "   Loading files.  Please stand by   ";
constexpr std::string_view kNoFilesMessage = " No files found.  Press <Escape> key ";

struct Picker {
  tui::Console& console;
  const std::vector<std::string>& entries;  // display texts, sorted
  int page_first = 0;
  int highlight = 0;

  int Count() const { return static_cast<int>(entries.size()); }
  int Last() const { return Count() - 1; }
  int PageLast() const { return std::min(page_first + kPageSize - 1, Last()); }
  bool PageShowsLast() const { return PageLast() == Last(); }
  // The furthest entry reached from position in steps of 4.
  int LastOfColumn(int position) const {
    // Integer division drops the part step: with 10 entries and position 2, (9 - 2) / 4 * 4 is 4,
    // giving 6, as 10 would lie past the end.
    return position + (Last() - position) / kColumns * kColumns;
  }

  void DrawEntry(int position) {
    const int p = position - page_first;
    const bool lit = position == highlight;
    console.screen().WriteAt(kLeft + kEntryWidth * (p % kColumns), kTop + p / kColumns,
                             lit ? kHighlightFg : kEntryFg, lit ? kHighlightBg : kEntryBg,
                             entries[position]);
  }

  void DrawPage() {
    tui::Screen& screen = console.screen();
    screen.SetTextAttr(kBoxFg + 16 * kBoxBg);
    screen.ClearTextWindow();
    for (int position = page_first; position <= PageLast(); ++position) DrawEntry(position);
    const char up = static_cast<char>(kUpArrow), down = static_cast<char>(kDownArrow);
    if (page_first != 0) {
      screen.WriteAt(9, 8, kMarkFg, kBoxBg, std::string_view(&up, 1));
    } else {
      screen.WriteAt(9, 8, kBoxFg, kBoxBg, " ");
    }
    if (!PageShowsLast()) {
      screen.WriteAt(70, 17, kMarkFg, kBoxBg, std::string_view(&down, 1));
    } else {
      screen.WriteAt(70, 17, kBoxFg, kBoxBg, " ");
    }
  }

  void MoveInPlace(int to) {
    const int from = highlight;
    // The highlight changes before either draw, because DrawEntry takes the colours from it: the
    // old entry then comes out plain and the new one lit. Both must be on the page.
    highlight = to;
    DrawEntry(from);
    DrawEntry(to);
  }

  void Scroll(int rows) {
    page_first += rows * kColumns;
    DrawPage();
  }

  void Right() {
    if (highlight == Last()) return;
    if (highlight == PageLast()) {
      ++highlight;
      Scroll(1);
    } else {
      MoveInPlace(highlight + 1);
    }
  }

  void Left() {
    if (highlight == 0) return;
    if (highlight == page_first) {
      --highlight;
      Scroll(-1);
    } else {
      MoveInPlace(highlight - 1);
    }
  }

  void Down() {
    if (highlight == Last()) return;
    const int target = highlight + kColumns;
    const bool exists = target <= Last();
    if (PageShowsLast()) {
      if (exists) MoveInPlace(target);
    } else if ((highlight - page_first) / kColumns < kRows - 1) {
      MoveInPlace(target);
    } else {
      // With 34 entries and the highlight on 30 of the first page, 34 does not exist: the page
      // still scrolls to 4..33 and the highlight stays on 30.
      if (exists) highlight = target;
      Scroll(1);
    }
  }

  void Up() {
    if (highlight == 0) return;
    const int target = highlight - kColumns;
    if (page_first == 0) {
      if (target >= 0) MoveInPlace(target);
    } else if (highlight - page_first >= kColumns) {
      MoveInPlace(target);
    } else {
      highlight = target;
      Scroll(-1);
    }
  }

  void PageDown() {
    if (PageShowsLast()) {
      MoveInPlace(LastOfColumn(highlight));
      return;
    }
    const int next_page = PageLast() + 1;
    // An entry a full page further on exists, so page and highlight both move by 32 and the bar
    // keeps its place on screen.
    if (Last() - highlight >= kPageSize) {
      page_first = next_page;
      highlight += kPageSize;
    } else {
      const int old_highlight = highlight;
      highlight = LastOfColumn(highlight);
      page_first = next_page;
      // Keeps a highlight that stayed in the old page's last row in view.
      if (Count() - page_first < kColumns && (Last() - old_highlight) % kColumns != 0) {
        // With 34 entries and the highlight on 3, the column ends at 31 while the next page would
        // start at 32; stepping back a row to 28 keeps 31 on the page.
        page_first -= kColumns;
      }
    }
    DrawPage();
  }

  void PageUp() {
    if (page_first == 0) {
      MoveInPlace(highlight % kColumns);
      return;
    }
    if (highlight >= kPageSize) {
      // From page start 4 and highlight 34, the start is held at 0 and the highlight becomes 2,
      // still on the page.
      page_first = std::max(0, page_first - kPageSize);
      highlight -= kPageSize;
    } else {
      page_first = 0;
      highlight %= kColumns;
    }
    DrawPage();
  }

  // A click on a name of the page moves the bar there as Right and Left would and chooses
  // it; a click on a scroll mark pages.
  tui::ClickMap Clicks() const {
    std::vector<tui::Rect> shown;
    for (int p = 0; p <= PageLast() - page_first; ++p) {
      const int column = kLeft + kEntryWidth * (p % kColumns), row = kTop + p / kColumns;
      shown.push_back({column, row, column + kEntryWidth - 1, row});
    }
    tui::ClickMap clicks;
    tui::AddBarItems(clicks, shown, highlight - page_first,
                     {.next = platform::keys::kRight, .previous = platform::keys::kLeft});
    if (page_first != 0) clicks.Add({9, 8, 9, 8}, {platform::keys::kPgUp});
    if (!PageShowsLast()) clicks.Add({70, 17, 70, 17}, {platform::keys::kPgDn});
    return clicks;
  }

  // The chosen name, or empty after Esc.
  std::string Run() {
    DrawPage();
    for (;;) {
      // The click areas are rebuilt for each wait because they depend on the page and the
      // highlight, which the last key may have changed.
      const platform::Key key = console.WaitKey(false, Clicks());
      if (key.ch == platform::keys::kEnter.ch) {
        const std::string_view text = entries[highlight];
        // The text has one leading blank, so the index of its last non-blank equals the name's
        // length: for PLAN.TDF that is 8, and 8 characters from index 1 are the name.
        return std::string(text.substr(1, text.find_last_not_of(' ')));
      }
      if (key.ch == platform::keys::kEsc.ch) return {};
      if (!key.IsExtended()) continue;
      switch (key.scan) {
        case platform::keys::kRight.scan:
          Right();
          break;
        case platform::keys::kLeft.scan:
          Left();
          break;
        case platform::keys::kDown.scan:
          Down();
          break;
        case platform::keys::kUp.scan:
          Up();
          break;
        case platform::keys::kPgDn.scan:
          PageDown();
          break;
        case platform::keys::kPgUp.scan:
          PageUp();
          break;
        default:
          break;
      }
    }
  }
};

}  // namespace

std::string PickFile(tui::Console& console, platform::FileStore& files, std::string_view pattern) {
  tui::Screen& screen = console.screen();
  tui::SavedWindow window;
  screen.OpenShadowWindow(window, tui::FrameStyle::kSingle, {kLeft, kTop, kRight, kBottom},
                          {kBoxFg, kBoxBg, 0, kBoxBg}, "");
  screen.WriteCentered(kMessageRow, kMessageFg, kMessageBg, kLoadingMessage);
  screen.Present();

  std::vector<std::string> entries;
  for (const platform::DirectoryEntry& entry : files.ListDirectory()) {
    if (!PickerLists(entry, pattern)) continue;
    std::string text = " " + entry.name;
    // Run recovers the name from this padded text, so 13 characters after the blank is the longest
    // name that comes back whole.
    text.resize(kEntryWidth, ' ');
    entries.push_back(std::move(text));
  }
  // By character code. The texts are distinct, so this is the order that inserting each
  // before the first greater one gives, without its quadratic cost in a large directory.
  std::sort(entries.begin(), entries.end());

  std::string result;
  if (entries.empty()) {
    screen.WriteCentered(kMessageRow, kMessageFg, kMessageBg, kNoFilesMessage);
    while (console.WaitKey(false, tui::ClickMap{}.WithoutCaptions()).ch !=
           platform::keys::kEsc.ch) {
    }
  } else {
    // Run reads the highlighted entry without checking that there is one, so it is reached only
    // with a non-empty list.
    result = Picker{console, entries}.Run();
  }
  screen.CloseWindow(window);
  return result;
}

}  // namespace planfiles
