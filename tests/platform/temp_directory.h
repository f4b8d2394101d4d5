// Tests of real files: each test gets a fresh temporary directory, removed after it.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace platform_test {

class TempDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X characters in place, so it needs a writable string, which then
    // holds the real path.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "platform-files-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  void Write(const std::string& name, const std::string& content) {
    // The unnamed stream dies at the end of the statement, which flushes and closes the file
    // before a test looks at it.
    std::ofstream(dir / name, std::ios::binary) << content;
  }
  std::string Read(const std::string& name) {
    std::stringstream text;
    // A missing file reads as an empty string, the same as an empty one.
    text << std::ifstream(dir / name, std::ios::binary).rdbuf();
    return text.str();
  }
  // The names in the directory, sorted.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      names.push_back(entry.path().filename());
    // Directory iteration has no fixed order.
    std::sort(names.begin(), names.end());
    return names;
  }

  std::filesystem::path dir;
};

}  // namespace platform_test
