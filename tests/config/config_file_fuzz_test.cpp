// Runs the configuration-file fuzz entry point on random and mutated buffers, so that every
// test run covers it under the sanitizers; `make fuzz` runs it under libFuzzer for longer.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "config/fuzz/config_file_fuzz.cpp"

namespace {

TEST(ConfigFileFuzz, RandomAndMutatedBuffersNeverBreakTheReader) {
  int read = 0, refused = 0;
  std::mt19937 random(20261220);
  const config::ConfigRecord valid =
      config::MakeConfigRecord(config::ColourScheme{}, printer::FactoryPrinter());
  auto byte = [&] { return static_cast<std::uint8_t>(random() & 0xFF); };

  for (int run = 0; run < 3000; ++run) {
    std::vector<std::uint8_t> buffer;
    if (run % 3 == 0) {
      buffer.resize(random() % 900);
      for (auto& b : buffer) b = byte();
    } else {
      // A valid record with some bytes changed, the length bytes often among them.
      buffer.assign(valid.Bytes.begin(), valid.Bytes.end());
      for (int flips = 1 + static_cast<int>(random() % 20); flips > 0; --flips) {
        buffer[random() % buffer.size()] = byte();
      }
      if (run % 2 == 0) {
        for (std::size_t at : {38, 49, 130, 267}) {
          if (random() % 3 == 0) buffer[at] = byte();
        }
      }
      if (run % 7 == 0) buffer.resize(random() % buffer.size());
      if (run % 11 == 0) buffer.resize(buffer.size() + random() % 50, byte());
    }
    // The entry point aborts on a broken invariant; the sanitizers catch the rest.
    LLVMFuzzerTestOneInput(buffer.data(), buffer.size());
    ++(buffer.size() >= config::kConfigRecordSize ? read : refused);
  }
  // Both outcomes are reached, so the buffers exercise the reading and not only its refusals.
  EXPECT_GT(read, 100);
  EXPECT_GT(refused, 100);
}

}  // namespace
