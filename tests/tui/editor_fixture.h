// The editors on the test console, and key scripts written as text and keys.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keys.h"
#include "tests/support/screen_test.h"
#include "tests/support/virtual_console.h"
#include "tui/help_page.h"

namespace editors_test {

using platform::Key;
namespace keys = platform::keys;

// A key script: typed text and single keys, in order.
struct Script {
  std::vector<Key> keys;
  Script() = default;
  Script(const char* text) { Add(text); }  // scripts read as "abc" + keys::kLeft
  Script(Key key) { keys.push_back(key); }
  Script& Add(std::string_view text) {
    for (char c : text) keys.push_back(platform::KeyForChar(c));
    return *this;
  }
  friend Script operator+(Script a, const Script& b) {
    a.keys.insert(a.keys.end(), b.keys.begin(), b.keys.end());
    return a;
  }
};

// The keys that end an edit with the text accepted, the same for both editors: with NavExits
// the field also ends on the keys that move between the fields of a form.
struct ExitCase {
  Key key;
  bool nav;
  std::uint8_t code;
};
inline constexpr ExitCase kAcceptingExits[] = {
    {keys::kEnter, false, 13}, {keys::kF7, false, 65}, {keys::kEnter, true, 13},
    {keys::kF7, true, 65},     {keys::kTab, true, 9},  {keys::kShiftTab, true, 15},
    {keys::kUp, true, 72},     {keys::kDown, true, 80}};

inline Script Repeat(Key key, int times) {
  Script s;
  s.keys.assign(times, key);
  return s;
}

// The help screen a field's caller hands it for F1.
inline const tui::HelpScreen& FieldHelp() {
  static const tui::HelpScreen help{" Help - Field ",
                                    tui::PageBuilder(1, 1).Line(1, "Type.").Done(), nullptr};
  return help;
}

class EditorTest : public testsupport::ScreenTest {
 protected:
  // The keyboard's Insert lock on, as if the user had pressed Ins before the edit.
  void SetInsertLock() {
    vc.Press(keys::kIns);
    console.WaitKey(true);
    ASSERT_TRUE(console.InsertActive());
  }
  void Feed(const Script& script) {
    for (Key k : script.keys) vc.Press(k);
  }
  // count cells from (column, row) of the screen as the program last drew it.
  std::string Cells(int column, int row, int count) {
    console.screen().Present();
    return vc.Text(column, row, count);
  }
  int Beeps() const { return vc.CountTones({1100, 15}); }
  int OtherTones() const { return static_cast<int>(vc.Tones().size()) - Beeps(); }
};

}  // namespace editors_test
