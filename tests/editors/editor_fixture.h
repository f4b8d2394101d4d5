// A console on the virtual devices, and key scripts written as text and keys.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/keys.h"
#include "tests/support/virtual_console.h"
#include "tui/console.h"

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

inline Script Repeat(Key key, int times) {
  Script s;
  s.keys.assign(times, key);
  return s;
}

class EditorTest : public ::testing::Test {
 protected:
  testsupport::VirtualConsole vc;
  tui::Console console{tui::Devices{vc, vc, vc, vc}};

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
  int Beeps() const {
    int n = 0;
    for (const auto& tone : vc.Tones()) n += tone == testsupport::VirtualConsole::Sound{1100, 15};
    return n;
  }
  int OtherTones() const { return static_cast<int>(vc.Tones().size()) - Beeps(); }
};

}  // namespace editors_test
