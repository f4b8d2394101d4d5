// Runs the key-decoder fuzz entry point on random runs of pieces, so that every test run
// covers it under the sanitizers; `make fuzz` runs it under libFuzzer for longer.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/fuzz/key_decoder_fuzz.cpp"

namespace {

TEST(KeyDecoderFuzz, RandomPiecesSettleAndDoNotDependOnTheirCuts) {
  // Bytes weighted towards what starts, continues and ends sequences (malformed ones too),
  // mouse reports, OSC, DCS, APC and PM strings, and UTF-8.
  const std::string alphabet =
      std::string("\x1b\x1b\x1b[[[OOO;;;0123456789~$^@&ABPZa?<<MMm !#\x7f]]\x07\\_-.") +
      "\xc3\xe2\xf0\x80\x94\xa9\xff";
  std::mt19937 random(20261220);
  for (int run = 0; run < 3000; ++run) {
    std::vector<std::uint8_t> input;
    for (int pieces = static_cast<int>(random() % 24); pieces > 0; --pieces) {
      const std::uint8_t header = static_cast<std::uint8_t>(random());
      input.push_back(header);
      for (int i = header & 0x0F; i > 0; --i) {
        input.push_back(random() % 6 == 0
                            ? static_cast<std::uint8_t>(random())
                            : static_cast<std::uint8_t>(alphabet[random() % alphabet.size()]));
      }
    }
    // Now and then a runaway sequence or OSC string in front, longer than any key, in five
    // reads.
    if (run % 20 == 0) {
      std::vector<std::uint8_t> runaway = {0x0F, 0x1b,
                                           static_cast<std::uint8_t>(run % 40 == 0 ? '[' : ']')};
      runaway.resize(16, '1');
      for (int read = 0; read < 4; ++read) {
        runaway.push_back(0x0F);
        runaway.resize(runaway.size() + 15, '2');
      }
      input.insert(input.begin(), runaway.begin(), runaway.end());
    }
    // The entry point aborts on a broken invariant; the sanitizers catch the rest.
    LLVMFuzzerTestOneInput(input.data(), input.size());
  }
}

}  // namespace
