/*
 * Pins the limits on a creditor's figures and name by calling the rule functions directly with
 * values on and just past each edge. The payment limits depend on the creditor's rate and balance,
 * so those checks build a Creditor first, while the other checks take a bare value.
 */
#include "engine/creditor_rules.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

// The lowest payment is a month's interest in cents, never below a cent; the highest is
// the balance in cents.
TEST(CreditorRules, LowestAndHighestPayment) {
  // The fifth case shows the rounding: 99999.99 * 99.99 / 1200 is about 8332.499, which gives
  // 8332.50. In the fourth the interest is far below a cent, so the one-cent floor applies.
  const struct {
    double apr, balance, lowest, highest;
  } cases[] = {
      {0, 500, 0.01, 500},
      {12, 1000, 10, 1000},
      {18, 1000, 15, 1000},
      {0.01, 1, 0.01, 1},
      {99.99, 99999.99, 8332.50, 99999.99},
      {12, 100.004, 1.00, 100.00},
  };
  for (const auto& c : cases) {
    const engine::Creditor creditor{"X", c.apr, c.balance, 0, 0};
    EXPECT_EQ(engine::LowestPayment(creditor), c.lowest) << c.apr << " " << c.balance;
    EXPECT_EQ(engine::HighestPayment(creditor), c.highest) << c.apr << " " << c.balance;
  }
}

using engine::LimitCheck;
using engine::NameCheck;

// The edges of every limit, a value that is not a number among them.
TEST(CreditorRules, LimitsAtTheirEdges) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(engine::CheckApr(0), LimitCheck::kAccepted);
  EXPECT_EQ(engine::CheckApr(99.99), LimitCheck::kAccepted);
  EXPECT_EQ(engine::CheckApr(100), LimitCheck::kTooHigh);
  EXPECT_EQ(engine::CheckApr(-0.01), LimitCheck::kTooLow);
  // NaN compares false with everything, so a bare "less than the minimum" test would let it
  // through; it has to come out as too low.
  EXPECT_EQ(engine::CheckApr(nan), LimitCheck::kTooLow);
  EXPECT_EQ(engine::CheckBalance(0.01), LimitCheck::kAccepted);
  EXPECT_EQ(engine::CheckBalance(0), LimitCheck::kTooLow);
  EXPECT_EQ(engine::CheckBalance(99999.99), LimitCheck::kAccepted);
  EXPECT_EQ(engine::CheckBalance(100000), LimitCheck::kTooHigh);
  EXPECT_EQ(engine::CheckPledgeMoney(0), LimitCheck::kAccepted);
  EXPECT_EQ(engine::CheckPledgeMoney(-0.01), LimitCheck::kTooLow);
  EXPECT_EQ(engine::CheckPledgeMoney(100000), LimitCheck::kTooHigh);

  // At 18 % a year, 1000 costs 15 a month, which makes 15 and 1000 the two edges.
  engine::Creditor card{"Card", 18, 1000, 0, 0};
  EXPECT_EQ(engine::CheckPayment(card, 14.99), LimitCheck::kTooLow);
  EXPECT_EQ(engine::CheckPayment(card, 15), LimitCheck::kAccepted);
  EXPECT_EQ(engine::CheckPayment(card, 1000), LimitCheck::kAccepted);
  EXPECT_EQ(engine::CheckPayment(card, 1000.01), LimitCheck::kTooHigh);
  EXPECT_EQ(engine::CheckPayment(card, nan), LimitCheck::kTooLow);
  // Without interest the floor of one cent remains, so a payment of 0 is still refused.
  card.Apr = 0;
  EXPECT_EQ(engine::CheckPayment(card, 0), LimitCheck::kTooLow);
  EXPECT_EQ(engine::CheckPayment(card, 0.01), LimitCheck::kAccepted);
}

TEST(CreditorRules, NamesHoldVisibleCharactersOnly) {
  EXPECT_EQ(engine::CheckName("Visa"), NameCheck::kAccepted);
  EXPECT_EQ(engine::CheckName(" Leading"), NameCheck::kAccepted);
  EXPECT_EQ(engine::CheckName("Twelve chars"), NameCheck::kAccepted);
  EXPECT_EQ(engine::CheckName("Thirteen char"), NameCheck::kTooLong);
  EXPECT_EQ(engine::CheckName(""), NameCheck::kBlank);
  EXPECT_EQ(engine::CheckName("    "), NameCheck::kBlank);
  EXPECT_EQ(engine::CheckName("Caf\x82"), NameCheck::kAccepted);  // é in code page 437
  // 0xFF is refused while 0x82 above passes, so bytes above 0x7F can be neither refused nor
  // accepted as a group.
  for (const char* bad : {"Tab\t", "Esc\x1B[2J", "Del\x7F", "Fill\xFF", "Bell\x07"})
    EXPECT_EQ(engine::CheckName(bad), NameCheck::kBadCharacter) << bad;
  // The explicit length keeps the zero byte in the string; built from the bare literal it would
  // end at "Nul" and be accepted.
  EXPECT_EQ(engine::CheckName(std::string("Nul\0", 4)), NameCheck::kBadCharacter);
}

}  // namespace
