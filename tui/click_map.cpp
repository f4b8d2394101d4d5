/*
 * Turns mouse events into the keys they stand for. A ClickMap collects areas with their keys;
 * KeysFor answers the wheel first, then searches the added areas in order, and last the captions
 * it reads from the prompt row of the screen it is given. Captions finds key names, hot letters
 * and lone arrows in a row's text, while AddBarItems turns the distance from the bar into repeated
 * move keys. Console::WaitKey queues the resulting keys and delivers them one by one, like typed
 * ones.
 */
#include "tui/click_map.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "tui/prompt_line.h"

namespace tui {

namespace {

using platform::Key;
namespace keys = platform::keys;

bool Contains(const Rect& area, int column, int row) {
  return column >= area.Left && column <= area.Right && row >= area.Top && row <= area.Bottom;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // std::tolower is undefined for negative values, which code page 437 characters above 127
    // become in a signed char.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

struct NamedKey {
  std::string_view name;
  Key key;
};

// clang-format off
constexpr NamedKey kNamedKeys[] = {
    {"F1", keys::kF1}, {"F2", keys::kF2}, {"F3", keys::kF3}, {"F4", keys::kF4},
    {"F5", keys::kF5}, {"F6", keys::kF6}, {"F7", keys::kF7}, {"F8", keys::kF8},
    {"F9", keys::kF9}, {"F10", keys::kF10},
    {"Esc", keys::kEsc}, {"Escape", keys::kEsc}, {"Enter", keys::kEnter},
    {"PgUp", keys::kPgUp}, {"PgDn", keys::kPgDn}, {"Home", keys::kHome}, {"End", keys::kEnd},
    {"Tab", keys::kTab}, {"Ins", keys::kIns}, {"Insert", keys::kIns},
    {"Del", keys::kDel}, {"Delete", keys::kDel}, {"BkSp", keys::kBackspace},
};
// clang-format on

std::optional<Key> NamedKeyFor(std::string_view name) {
  for (const NamedKey& named : kNamedKeys) {
    if (SameName(named.name, name)) return named.key;
  }
  return std::nullopt;
}

// The key of a run of names: one name, <Alt> with a letter or F1, or <Shift><Tab>.
std::optional<Key> KeyOfNames(const std::vector<std::string_view>& names) {
  if (names.size() == 1) return NamedKeyFor(names[0]);
  if (names.size() != 2) return std::nullopt;
  if (SameName(names[0], "Shift") && SameName(names[1], "Tab")) return keys::kShiftTab;
  if (!SameName(names[0], "Alt")) return std::nullopt;
  if (SameName(names[1], "F1")) return keys::kAltF1;
  if (names[1].size() == 1 && std::isalpha(static_cast<unsigned char>(names[1][0]))) {
    // An Alt key has no character, only the scan code of its letter, so the character KeyForChar
    // returns is dropped.
    return Key{0, platform::KeyForChar(names[1][0]).scan};
  }
  return std::nullopt;
}

// The text of part of a row, one character per cell.
std::string RowText(const platform::ScreenBuffer& screen, int row, int left, int right) {
  // Captions relies on index i being column left + i.
  std::string text;
  for (int column = left; column <= right; ++column) {
    text += static_cast<char>(screen.at(column, row).ch);
  }
  return text;
}

// A hot key in parentheses at the start of a word: "(S)".
bool IsHotLetter(std::string_view text, std::size_t at) {
  // The blank before the parenthesis keeps the (s) of a word such as file(s) from being taken for
  // a hot letter.
  return at + 2 < text.size() && text[at] == '(' && (at == 0 || text[at - 1] == ' ') &&
         std::isalpha(static_cast<unsigned char>(text[at + 1])) && text[at + 2] == ')';
}

// An arrow glyph standing alone: "\x18 \x19 \x1a \x1b" name the cursor keys.
std::optional<Key> ArrowAt(std::string_view text, std::size_t at) {
  // In the order of the glyph codes 0x18 to 0x1B, because the code is the index.
  constexpr Key kArrows[] = {keys::kUp, keys::kDown, keys::kRight, keys::kLeft};
  const auto c = static_cast<unsigned char>(text[at]);
  if (c < 0x18 || c > 0x1B) return std::nullopt;
  if ((at > 0 && text[at - 1] != ' ') || (at + 1 < text.size() && text[at + 1] != ' ')) {
    return std::nullopt;
  }
  return kArrows[c - 0x18];
}

}  // namespace

ClickMap& ClickMap::Add(Rect area, std::vector<Key> keys) {
  targets_.push_back({area, std::move(keys)});
  return *this;
}

ClickMap& ClickMap::OnWheel(std::vector<Key> up, std::vector<Key> down) {
  wheel_up_ = std::move(up);
  wheel_down_ = std::move(down);
  return *this;
}

// The captions are read from the screen now and kept as targets, so the row must be drawn before
// this call; prompt captions are read at the click instead.
ClickMap& ClickMap::AddCaptions(const platform::ScreenBuffer& screen, int row, int left,
                                int right) {
  for (ClickTarget& caption : Captions(screen, row, left, right))
    targets_.push_back(std::move(caption));
  return *this;
}

ClickMap& ClickMap::WithoutCaptions() {
  captions_ = false;
  return *this;
}

std::vector<Key> ClickMap::KeysFor(const platform::MouseEvent& event,
                                   const platform::ScreenBuffer& screen) const {
  using Action = platform::MouseEvent::Action;
  if (event.action == Action::kWheelUp) return wheel_up_;
  if (event.action == Action::kWheelDown) return wheel_down_;
  if (!event.IsLeftPress()) return {};
  for (const ClickTarget& target : targets_) {
    // An area without keys still ends the search, so it covers later areas and captions beneath
    // it.
    if (Contains(target.area, event.column, event.row)) return target.keys;
  }
  if (captions_ && event.row == kPromptRow) {
    for (const ClickTarget& caption : PromptCaptions(screen)) {
      if (Contains(caption.area, event.column, event.row)) return caption.keys;
    }
  }
  return {};
}

std::vector<ClickTarget> PromptCaptions(const platform::ScreenBuffer& screen) {
  return Captions(screen, kPromptRow, 1, platform::kScreenColumns);
}

std::vector<ClickTarget> Captions(const platform::ScreenBuffer& screen, int row, int left,
                                  int right) {
  if (row < 1 || row > platform::kScreenRows) return {};
  // After clamping, a left beyond right gives an empty text and no captions.
  left = std::max(left, 1);
  right = std::min(right, platform::kScreenColumns);
  const std::string text = RowText(screen, row, left, right);
  const int first = left;
  std::vector<ClickTarget> captions;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = at;
    std::optional<Key> key;
    if (const std::optional<Key> arrow = ArrowAt(text, at)) {
      const int column = first + static_cast<int>(at);
      captions.push_back({{column, row, column, row}, {*arrow}});
      ++at;
      continue;
    }
    if (IsHotLetter(text, at)) {
      key = platform::KeyForChar(static_cast<char>(std::tolower(text[at + 1])));
      at += 3;
    } else if (text[at] == '<') {
      std::vector<std::string_view> names;
      while (at < text.size() && text[at] == '<') {
        const std::size_t close = text.find('>', at);
        // A < without its > ends the run. If no name came before it, one character is skipped, so
        // the loop still moves on.
        if (close == std::string::npos) break;
        names.push_back(std::string_view(text).substr(at + 1, close - at - 1));
        at = close + 1;
      }
      if (names.empty()) {
        ++at;
        continue;
      }
      key = KeyOfNames(names);
    } else {
      ++at;
      continue;
    }
    // The words after the names, up to a gap of two blanks or the next caption.
    std::size_t end = at;
    // In "<F1> Help  <Esc>" read from column 1, the words begin at index 4 and stop at 9, the
    // first of two blanks, so the area covers columns 1 to 9. A single blank between words does
    // not end a caption.
    while (end < text.size() && text[end] != '<' && !IsHotLetter(text, end) &&
           !(text[end] == ' ' && (end + 1 == text.size() || text[end + 1] == ' '))) {
      ++end;
    }
    // Names that are no key add no target, but their words are skipped all the same.
    if (key) {
      captions.push_back(
          {{first + static_cast<int>(start), row, first + static_cast<int>(end) - 1, row}, {*key}});
    }
    at = end;
  }
  return captions;
}

std::vector<Rect> ItemRows(int left, int right, int first_row, int count) {
  std::vector<Rect> items;
  for (int row = first_row; row < first_row + count; ++row)
    items.push_back({left, row, right, row});
  return items;
}

// With the bar on index 1, a click on item 3 becomes next, next and the choose keys, and one on
// item 0 previous and the choose keys. With choose_on_move false, the choose keys go only to the
// highlighted item.
void AddBarItems(ClickMap& clicks, std::span<const Rect> items, int highlighted,
                 const BarKeys& keys) {
  for (int item = 0; item < static_cast<int>(items.size()); ++item) {
    const int steps = item - highlighted;
    std::vector<Key> pressed(static_cast<std::size_t>(steps < 0 ? -steps : steps),
                             steps < 0 ? keys.previous : keys.next);
    if (steps == 0 || keys.choose_on_move) {
      pressed.insert(pressed.end(), keys.choose.begin(), keys.choose.end());
    }
    clicks.Add(items[static_cast<std::size_t>(item)], std::move(pressed));
  }
}

}  // namespace tui
