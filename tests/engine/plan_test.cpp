/*
 * Checks the rounding of a figure to cents and the reset of a plan. The rounding cases go in as
 * text through base::ParseNumber, so the double nearest to the text decides which way a half
 * falls. The reset cases fill a plan with values unlike the expected ones, reset it on a given
 * date and then look at all its slots.
 */
#include "engine/plan.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/numbers.h"

namespace {

TEST(RoundToCents, WritesTwoDecimalsAndReadsThemBack) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"0.125", 0.13},         {"2.675", 2.67},   {"10.004", 10},
      {"99999.994", 99999.99}, {"-3.335", -3.33},  // -3.335 is just below the half in magnitude
  };
  for (const auto& c : cases) {
    EXPECT_EQ(engine::RoundToCents(base::ParseNumber(c.text)), c.value) << c.text;
  }
  // This rounds to zero from below. The result must carry no minus sign, which a plain comparison
  // with 0 would miss.
  EXPECT_FALSE(std::signbit(engine::RoundToCents(-0.004)));
  EXPECT_EQ(engine::RoundToCents(1e300), 1e300);
  EXPECT_TRUE(std::isnan(engine::RoundToCents(std::nan(""))));
  // Every value of whole cents survives the trip.
  for (int cents = -20000; cents <= 20000; cents += 7) {
    const double v = cents / 100.0;
    EXPECT_EQ(engine::RoundToCents(v), v) << v;
  }
}

TEST(ResetPlan, EmptiesThePlanAndStartsNextMonth) {
  const int cases[][2] = {{1, 2}, {6, 7}, {11, 12}, {12, 1}};
  for (const auto& c : cases) {
    engine::Plan plan;
    plan.Creditors[0] = {"ACME", 10, 100, 5, 0};
    plan.CreditorCount = 1;
    plan.StartMonth = 4;
    plan.PlanKind = engine::PlanKind::kDeferred;
    plan.PledgeMoney = 80;
    plan.Strategy = engine::Strategy::kQuickElimination;
    // Slot 29 lies beyond CreditorCount, so this catches a reset that clears just the slots in
    // use.
    plan.Creditors[29] = {"LAST", 1, 2, 3, 4};
    plan.FileName = "BUDGET";
    engine::ResetPlan(plan, base::Date{2024, c[0], 15});
    EXPECT_EQ(plan.StartMonth, c[1]) << "in month " << c[0];
    EXPECT_EQ(plan.PlanKind, engine::PlanKind::kImmediate);
    EXPECT_EQ(plan.PledgeMoney, 0);
    EXPECT_EQ(plan.Strategy, engine::Strategy::kHighestRate);
    EXPECT_EQ(plan.CreditorCount, 0);
    EXPECT_EQ(plan.FileName, "????????");
    for (const engine::Creditor& cr : plan.Creditors) {
      EXPECT_TRUE(cr.Name.empty());
      EXPECT_EQ(cr.Apr + cr.Balance + cr.MinimumPayment + cr.EliminationRatio, 0);
    }
  }
}

}  // namespace
