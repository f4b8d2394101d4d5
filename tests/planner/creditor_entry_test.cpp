/*
 * Drives the creditor entry window with scripted keys and checks what it shows, stores and
 * refuses. A test queues its whole script first with Type, Press, Then and Box, and
 * EnterCreditors(app) uses it up while it runs, so app.Plan and boxes can be judged only after
 * that call. A Then check sits in the script between the keys, and its place there decides which
 * field or record is on the screen when it runs.
 */
#include "planner/creditor_entry.h"

#include "tests/planner/data_entry_fixture.h"

namespace data_entry_test {
namespace {

using planner::EnterCreditors;

class CreditorEntryTest : public DataEntryTest {};

TEST_F(CreditorEntryTest, RecordsFollowOneAnotherUntilEscAndTheScreenComesBack) {
  const platform::ScreenBuffer before = Snapshot();
  Then([&] {
    EXPECT_EQ(Text(17, 9, 18), " Record Number:  1");
    EXPECT_EQ(Text(17, 11, 34), " Enter Creditor Name............. ");
    EXPECT_THAT(vc.Row(24),
                ::testing::HasSubstr("Input Creditor Name and press <Enter>   or   <Esc> To Quit"));
    EXPECT_EQ(Attr(51, 11),
              MakeAttr(app.config.Colours.DialogHighlightFg, app.config.Colours.DialogHighlightBg));
  });
  Type("Visa\r18.5\r1250.75\r");
  Then([&] {
    EXPECT_EQ(Text(17, 14, 34), " Enter Minimum Monthly Payment... ");
    EXPECT_EQ(Text(51, 11, 12), "Visa        ");
    EXPECT_EQ(Attr(51, 11),
              MakeAttr(app.config.Colours.DialogForeground, app.config.Colours.DialogBackground));
    EXPECT_THAT(vc.Row(24), ::testing::HasSubstr("Input Minimum Monthly Payment and press"));
  });
  Type("40\r");
  Then([&] {
    EXPECT_EQ(Text(17, 9, 18), " Record Number:  2");
    EXPECT_EQ(Text(51, 12, 12), "            ") << "the window's inside is cleared";
  });
  // The Enter after 25 completes record 2 and brings up the name of record 3. Esc there ends the
  // entry, so the count is 2 and the third slot keeps its empty name.
  Type(" Sears\r0\r300\r25\r");
  Press(keys::kEsc);
  EnterCreditors(app);

  const engine::Plan& plan = app.Plan;
  ASSERT_EQ(plan.CreditorCount, 2);
  EXPECT_EQ(plan.Creditors[0].Name, "Visa        ");
  EXPECT_EQ(plan.Creditors[0].Apr, 18.5);
  EXPECT_EQ(plan.Creditors[0].Balance, 1250.75);
  EXPECT_EQ(plan.Creditors[0].MinimumPayment, 40);
  EXPECT_EQ(plan.Creditors[1].Name, " Sears      ") << "a leading blank stays";
  EXPECT_EQ(plan.Creditors[1].MinimumPayment, 25);
  EXPECT_EQ(plan.Creditors[2].Name, "");
  EXPECT_EQ(FirstDifference(Snapshot(), before), "") << vc.Dump();
  EXPECT_TRUE(vc.ScriptDone());
}

// Enter and F7 both run the blank check. The name ends up as Amex with no blanks in front,
// although a leading blank typed as part of a name is kept, so a rejected entry leaves nothing
// behind in the field.
TEST_F(CreditorEntryTest, BlankNamesAreRejectedAlsoOnF7) {
  Type("    \r");
  Box();
  Press(keys::kF7);
  Box();
  Type("Amex");
  Press(keys::kF7);
  Type("0");
  Press(keys::kF7);
  Type("100");
  Press(keys::kF7);
  Type("10");
  Press(keys::kF7);
  Press(keys::kEsc);
  EnterCreditors(app);

  EXPECT_THAT(boxes, ElementsAre(planner::kBlankNameMessage, planner::kBlankNameMessage));
  EXPECT_EQ(ErrorTones(), 6);
  ASSERT_EQ(app.Plan.CreditorCount, 1);
  EXPECT_EQ(app.Plan.Creditors[0].Name, "Amex        ");
  EXPECT_EQ(app.Plan.Creditors[0].MinimumPayment, 10);
}

TEST_F(CreditorEntryTest, RateAndBalanceOutOfRangeAreAskedAgainFromZero) {
  Type("Loan\r");
  Type("-1\r");
  Box();
  Type("99.991\r");  // rounds to 99.99: accepted
  Then([&] { EXPECT_EQ(Text(51, 13, 1), "0") << "the balance starts at 0"; });
  Type("0\r");
  // 0 and -5 raise the same box: a balance has to be above zero, while a rate of 0 is allowed.
  Box();
  Type("-5\r");
  Box();
  // One cent above 99999.99, the amount accepted next, so the pair pins the upper limit exactly.
  Type("100000\r");
  Box();
  Then([&] { EXPECT_EQ(Text(51, 13, 2), "0 ") << "asked again from 0, not the rejected value"; });
  Type("99999.99\r");
  Press(keys::kEsc);
  EnterCreditors(app);

  EXPECT_THAT(boxes,
              ElementsAre(planner::kNegativeAprMessage, planner::kBalanceNotPositiveMessage,
                          planner::kBalanceNotPositiveMessage, planner::kBalanceTooLargeMessage));
  EXPECT_EQ(app.Plan.CreditorCount, 0) << "Esc on the payment discards the whole record";
  EXPECT_EQ(app.Plan.Creditors[0].Name, "");
  EXPECT_EQ(app.Plan.Creditors[0].Apr, 0);
  EXPECT_EQ(app.Plan.Creditors[0].Balance, 0);
}

TEST_F(CreditorEntryTest, RateAboveTheMaximumIsRejected) {
  Type("Loan\r100\r");
  Box();
  Press(keys::kEsc);
  EnterCreditors(app);
  EXPECT_THAT(boxes, ElementsAre(planner::kAprTooLargeMessage));
}

// One row of typed values with the box they raise. The strings go to the keyboard as they stand;
// stored is what the plan must hold afterwards, so .01 typed has to become 0.01.
struct PaymentCase {
  const char* rate;
  const char* balance;
  const char* rejected;
  std::string message;
  const char* accepted;
  double stored;
  Key accept = keys::kEnter;  // F7 accepts like Enter, the checks included
};

class PaymentBoundsTest : public CreditorEntryTest,
                          public ::testing::WithParamInterface<PaymentCase> {};

TEST_P(PaymentBoundsTest, RejectsOutsideTheBoundsNamingThem) {
  const PaymentCase& c = GetParam();
  // The rejected payment is typed without an Enter because c.accept ends it; name, rate and
  // balance go in with Enter in every row.
  Type(std::string("Card\r") + c.rate + "\r" + c.balance + "\r" + c.rejected);
  Press(c.accept);
  Box();
  Type(c.accepted);
  Press(c.accept);
  Press(keys::kEsc);
  EnterCreditors(app);
  EXPECT_THAT(boxes, ElementsAre(c.message));
  ASSERT_EQ(app.Plan.CreditorCount, 1);
  EXPECT_EQ(app.Plan.Creditors[0].MinimumPayment, c.stored);
}

// The lower bound is one month's interest in cents, balance * rate / 1200, but at least 0.01: 1000
// * 18 / 1200 = 15.00. The upper bound is the balance itself. Each rejected payment lies one cent
// outside its bound and each accepted one right on it, so both edges count as inside.
INSTANTIATE_TEST_SUITE_P(
    Bounds, PaymentBoundsTest,
    ::testing::Values(
        PaymentCase{"0", "500", "0",
                    " Payment must be greater than or equal to $0.01     Press <Esc> ", ".01",
                    0.01},
        // 0.05 % on 100 is less than half a cent a month: still at least a cent.
        PaymentCase{"0.05", "100", "0",
                    " Payment must be greater than or equal to $0.01     Press <Esc> ", ".01",
                    0.01},
        PaymentCase{"18", "1000", "14.99",
                    " Payment must be greater than or equal to $15.00     Press <Esc> ", "15", 15},
        PaymentCase{"18", "1000", "14.99",
                    " Payment must be greater than or equal to $15.00     Press <Esc> ", "15", 15,
                    keys::kF7},
        PaymentCase{"12", "1234", "1234.01",
                    " Payment must be less than or equal to $1234.00     Press <Esc> ", "1234",
                    1234, keys::kF7},
        PaymentCase{"12", "1234", "1234.01",
                    " Payment must be less than or equal to $1234.00     Press <Esc> ", "1234",
                    1234},
        // 19.99 % on 99999.99 is 1665.83 a month: no thousands separator in the message.
        PaymentCase{"19.99", "99999.99", "1665.82",
                    " Payment must be greater than or equal to $1665.83     Press <Esc> ",
                    "1665.83", 1665.83}));

TEST_F(CreditorEntryTest, EscOnTheRateOfRecordThreeKeepsTheFirstTwo) {
  Type("One\r1\r100\r50\r");
  Type("Two\r2\r200\r50\r");
  Type("Three\r");
  // 12 is typed but not entered, so Esc has to drop both the unfinished rate and the name accepted
  // before it.
  Type("12");
  Press(keys::kEsc);
  EnterCreditors(app);
  ASSERT_EQ(app.Plan.CreditorCount, 2);
  EXPECT_EQ(app.Plan.Creditors[1].Name, "Two         ");
  EXPECT_EQ(app.Plan.Creditors[2].Name, "") << "slot 3 stays free";
  EXPECT_EQ(app.Plan.Creditors[2].Apr, 0);
}

TEST_F(CreditorEntryTest, ThirtiethRecordClosesTheWindowAndAFullTableOpensNone) {
  for (int k = 1; k <= 29; ++k) AddCreditor("C" + std::to_string(k), 10, 100, 50);
  const platform::ScreenBuffer before = Snapshot();
  Then([&] { EXPECT_EQ(Text(17, 9, 18), " Record Number: 30"); });
  Type("Last\r5\r100\r50\r");
  // No Esc is queued for the window itself: the one in Box closes the message, and the entry then
  // returns on its own because no slot is left.
  Box();
  EnterCreditors(app);
  EXPECT_THAT(boxes, ElementsAre(planner::kLastRecordMessage));
  EXPECT_EQ(app.Plan.CreditorCount, 30);
  EXPECT_EQ(app.Plan.Creditors[29].Name, "Last        ");
  EXPECT_EQ(FirstDifference(Snapshot(), before), "");

  // Runs at the moment the box waits for its key: with a full table the entry window must not even
  // be drawn behind it.
  Then([&] { EXPECT_THAT(vc.Row(9), ::testing::Not(::testing::HasSubstr("Record Number"))); });
  Box();
  EnterCreditors(app);
  EXPECT_THAT(boxes, ElementsAre(planner::kLastRecordMessage, planner::kTableFullMessage));
  EXPECT_EQ(app.Plan.CreditorCount, 30);
  EXPECT_EQ(FirstDifference(Snapshot(), before), "");
}

TEST_F(CreditorEntryTest, ALoadedCountBeyondThirtyIsAFullTable) {
  // A test for exactly 30 would miss this count and go on to a slot past the end of the table. The
  // count stays as loaded and is not cut down to 30.
  app.Plan.CreditorCount = 200;
  Box();
  EnterCreditors(app);
  EXPECT_THAT(boxes, ElementsAre(planner::kTableFullMessage));
  EXPECT_EQ(app.Plan.CreditorCount, 200);
}

TEST_F(CreditorEntryTest, EachFieldHasItsOwnHelpScreen) {
  // F1 opens the field's help; any key of the help viewer's own closes it (Esc).
  Press(keys::kF1);
  Then([&] { EXPECT_THAT(vc.Dump(), ::testing::HasSubstr("Help - Creditor Name")); });
  Press(keys::kEsc);
  Type("X\r");
  Press(keys::kF1);
  Then([&] { EXPECT_THAT(vc.Dump(), ::testing::HasSubstr("Help - Annual Percentage Rate")); });
  Press(keys::kEsc);
  // The Esc before this one closes the help; this one leaves the entry on the rate, so the
  // accepted name X is discarded.
  Press(keys::kEsc);
  EnterCreditors(app);
  EXPECT_EQ(app.Plan.CreditorCount, 0);
}

}  // namespace
}  // namespace data_entry_test
