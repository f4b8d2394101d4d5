// A fresh planner on the virtual console for every test.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "config/colour_scheme.h"
#include "planner/app.h"
#include "platform/cp437.h"
#include "platform/devices.h"
#include "platform/keys.h"
#include "tests/support/virtual_console.h"
#include "tui/console.h"

namespace plannertest {

namespace keys = platform::keys;
using platform::KeyForChar;

constexpr int Attr(int fg, int bg) {
  return fg + 16 * bg;
}

struct RecordingPrinter : platform::Printer {
  std::string bytes;
  bool Write(std::string_view data) override {
    bytes += data;
    return true;
  }
};

struct MemoryFiles : platform::FileStore {
  std::map<std::string, std::string> files;
  std::optional<std::string> ReadFile(const std::string& name) override {
    auto it = files.find(name);
    if (it == files.end()) return std::nullopt;
    return it->second;
  }
  bool WriteFileAtomic(const std::string& name, std::string_view content) override {
    files[name] = std::string(content);
    return true;
  }
  bool Exists(const std::string& name) override { return files.count(name) != 0; }
  std::vector<platform::DirectoryEntry> ListDirectory() override {
    std::vector<platform::DirectoryEntry> out;
    for (const auto& [name, content] : files) out.push_back({name, true});
    return out;
  }
};

// Text and attributes of a screen buffer.
class CellView {
 public:
  explicit CellView(const platform::ScreenBuffer& screen) : screen_(screen) {}
  std::string Text(int column, int row, int count) const {
    std::string out;
    for (int i = 0; i < count; ++i) {
      const int index = platform::ScreenBuffer::Index(column, row) + i;
      if (index >= platform::kScreenCells) break;
      out += platform::Cp437ToUtf8(screen_.cells[index].ch);
    }
    return out;
  }
  std::string Row(int row) const { return Text(1, row, platform::kScreenColumns); }
  std::uint8_t Char(int column, int row) const { return screen_.at(column, row).ch; }
  std::uint8_t Attr(int column, int row) const { return screen_.at(column, row).attr; }
  bool AttrRun(int column, int row, int count, int attr) const {
    for (int i = 0; i < count; ++i)
      if (screen_.cells[platform::ScreenBuffer::Index(column, row) + i].attr != attr) return false;
    return true;
  }
  // The first column where text starts on the row, or 0.
  int Find(int row, std::string_view text) const {
    const std::string line = Row(row);
    const auto at = line.find(text);
    if (at == std::string::npos) return 0;
    // Count the cells before the match (multi-byte characters are one cell each).
    int column = 1;
    for (std::size_t i = 0; i < at; ++i)
      if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++column;
    return column;
  }

 private:
  const platform::ScreenBuffer& screen_;
};

class PlannerTest : public ::testing::Test {
 protected:
  // Slot n holds n mod 16, so that neighbouring slots of a group differ and a cell painted
  // from the wrong slot shows.
  void UseDistinctColours() {
    for (int n = 1; n <= config::kColourSlots; ++n)
      config::Slot(app.Colours, n) = static_cast<std::uint8_t>(n % 16);
  }

  // The screen as the program last presented it, and as it stands in memory.
  CellView Shown() const { return CellView(vc.screen()); }
  CellView Now() { return CellView(console.screen().buffer()); }

  const config::ColourScheme& c() const { return app.Colours; }
  int PromptAttr() const { return Attr(c().BackdropHelpCaption, c().BackdropBackground); }

  // The prompt line's text between the frame characters, without the surrounding blanks.
  std::string PromptText() const {
    std::string row = vc.Text(3, 24, 76);
    const auto first = row.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return row.substr(first, row.find_last_not_of(' ') - first + 1);
  }

  testsupport::VirtualConsole vc;
  tui::Console console{tui::Devices{vc, vc, vc, vc}};
  RecordingPrinter printer;
  MemoryFiles files;
  planner::App app{console, printer, files};
};

}  // namespace plannertest
