// Runs the plan-text fuzz entry point on mutated lists, so that every test run covers it under
// the sanitizers; `make fuzz` runs it under libFuzzer for longer.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "planfiles/fuzz/plan_text_fuzz.cpp"

namespace {

TEST(PlanTextFuzz, MutatedListsNeverBreakTheReading) {
  const std::string seeds[] = {
      "\xEF\xBB\xBF"
      "Creditor,APR,Balance,Minimum,Account\r\n\"Visa, Gold\",18.9%,\"$1,234.56\",$25.00,1\r\n"
      "Sears,21,850,30,2\r\n\"Caf\xC3\xA9 \"\"B\"\"\",0,99999.99,0.01,3\r\n",
      "{\"plan\": 2, \"start_month\": 5, \"pledge\": 75.25, \"creditors\": [\n"
      "{\"name\": \"Visa\", \"apr\": 18.9, \"balance\": 1234.56, \"payment\": 25, "
      "\"elimination_ratio\": 0.02},\n"
      "{\"name\": \"Sears\", \"apr\": \"21%\", \"balance\": 850, \"payment\": 30}],\n"
      "\"unused_slot_ratios\": [0.5]}\n",
  };
  const std::string alphabet = ",\"\r\n{}[]:%$.-0123456789 'e\xC3\xA9\xE2\x82\xAC\xFF";
  std::mt19937 random(20270101);
  int accepted = 0, refused = 0;
  for (int run = 0; run < 2000; ++run) {
    std::string text = seeds[run % 2];
    // Mostly a few changes, so that many lists still read and the checks behind are reached.
    const int changes = run % 4 == 0 ? 0 : 1 + static_cast<int>(random() % (run % 3 == 0 ? 30 : 3));
    for (int c = 0; c < changes && !text.empty(); ++c) {
      const std::size_t at = random() % text.size();
      const char with = alphabet[random() % alphabet.size()];
      switch (random() % 3) {
        case 0:
          text[at] = with;
          break;
        case 1:
          text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), with);
          break;
        default:
          text.erase(at, 1 + random() % 4);
          break;
      }
    }
    // The entry point aborts on a broken invariant; the sanitizers catch the rest.
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    ++(planfiles::ReadPlanText(text).Problems.empty() ? accepted : refused);
  }
  EXPECT_GT(accepted, 200);
  EXPECT_GT(refused, 200);
}

}  // namespace
