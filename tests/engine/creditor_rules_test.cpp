#include "engine/creditor_rules.h"

#include <gtest/gtest.h>

namespace {

// The lowest payment is a month's interest in cents, never below a cent; the highest is
// the balance in cents.
TEST(CreditorRules, LowestAndHighestPayment) {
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

}  // namespace
