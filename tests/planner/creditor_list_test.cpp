/*
 * Runs the creditor list and its update form on the virtual console, and tests ArrowTarget alone.
 * Keys, checks and expected boxes are queued first, ViewUpdateCreditors(app) uses them up, and
 * app.Plan is compared after it returns. In the list, arrows move a highlight bar, F9 deletes the
 * record under it, Enter opens the form on it, and F2 to F5 change the plan data or add creditors.
 * The form goes through name, rate, balance and payment in a ring, so scripts count their tabs
 * from the name; F7 keeps the edit and Esc drops it.
 */
#include "planner/creditor_list.h"

#include "planfiles/six_byte_real.h"
#include "planner/creditor_entry.h"
#include "tests/planner/data_entry_fixture.h"

namespace data_entry_test {
namespace {

using planner::ViewUpdateCreditors;

class CreditorListTest : public DataEntryTest {
 protected:
  // Five records leave the last row half empty: 1, 3 and 5 stand in the left column, 2 and 4 in
  // the right.
  void AddFive() {
    for (int k = 1; k <= 5; ++k) AddCreditor("Cred" + std::to_string(k), k, 100.0 * k, 10.0 * k);
  }
  std::uint8_t Bar() const {
    return MakeAttr(app.config.Colours.ReportHighlightFg, app.config.Colours.ReportHighlightBg);
  }
  std::uint8_t Plain() const {
    return MakeAttr(app.config.Colours.ReportData, app.config.Colours.BackdropBackground);
  }
  // The record the highlight bar is on, checked over all 37 cells of every bar.
  int Highlighted() const {
    // 0 means no full bar, -1 more than one. All kMaxCreditors places are searched, not only those
    // in use, so a bar left behind on an emptied row is found too.
    int found = 0;
    for (int k = 1; k <= engine::kMaxCreditors; ++k) {
      // Odd records go in the column starting at 3, even ones at 42, two to a row from row 8 on:
      // record 5 gives column 3 and row 7 + 6 / 2 = 10.
      const int column = k % 2 == 1 ? 3 : 42, row = 7 + (k + 1) / 2;
      bool all = true;
      for (int i = 0; i < 37; ++i) all = all && Attr(column + i, row) == Bar();
      if (all) found = found == 0 ? k : -1;
    }
    return found;
  }
  // The check runs later, inside ViewUpdateCreditors, when this function has already returned; k
  // must be captured by value, as a reference to it would dangle.
  void ExpectHighlight(int k) {
    Then([this, k] { EXPECT_EQ(Highlighted(), k) << vc.Dump(); });
  }
};

TEST_F(CreditorListTest, NoCreditorsShowsTheBoxAndNoList) {
  const platform::ScreenBuffer before = Snapshot();
  // The Esc in Box is the only key queued, so the call has to return right after the message, with
  // no list waiting for another key.
  Box();
  ViewUpdateCreditors(app);
  EXPECT_THAT(boxes, ElementsAre(planner::kNoRecordsToViewMessage));
  EXPECT_EQ(FirstDifference(Snapshot(), before), "");
}

TEST_F(CreditorListTest, HeaderAndTwoColumnsMergeWithTheBackdropFrame) {
  AddCreditor("Visa", 18.5, 1250.75, 40);
  AddCreditor("Sears", 0, 300, 25);
  AddCreditor("Car Loan", 7.25, 15000, 310.2);
  app.Plan.PlanKind = engine::PlanKind::kDeferred;
  app.Plan.StartMonth = 9;
  app.Plan.PledgeMoney = 150;
  const platform::ScreenBuffer before = Snapshot();
  Then([&] {
    // Junctions where the list's lines meet the backdrop's double frame.
    const std::vector<std::tuple<int, int, std::uint8_t>> junctions = {
        {2, 3, 0xCC},   {20, 3, 0xCA},  {61, 3, 0xCA},  {79, 3, 0xB9},  {2, 23, 0xCC},
        {79, 23, 0xB9}, {2, 5, 0xC7},   {79, 5, 0xB6},  {2, 7, 0xC7},   {79, 7, 0xB6},
        {3, 5, 0xC4},   {78, 5, 0xC4},  {3, 7, 0xC4},   {78, 7, 0xC4},  {40, 5, 0xC2},
        {41, 5, 0xC2},  {40, 6, 0xB3},  {41, 6, 0xB3},  {40, 7, 0xC5},  {41, 7, 0xC5},
        {40, 8, 0xB3},  {41, 22, 0xB3}, {40, 23, 0xCF}, {41, 23, 0xCF}, {2, 4, 0xBA},
        {79, 22, 0xBA}, {3, 23, 0xCD},  {78, 3, 0xCD}};
    for (const auto& [column, row, ch] : junctions)
      EXPECT_EQ(vc.Char(column, row), ch) << "at " << column << "," << row;
    EXPECT_EQ(Attr(40, 23),
              MakeAttr(app.config.Colours.BackdropBorder, app.config.Colours.BackdropBackground));

    EXPECT_EQ(Text(4, 4, 18), "Plan  2 Deferred  ");
    EXPECT_EQ(Text(26, 4, 23), "Start Month  September ");
    EXPECT_EQ(Text(49, 4, 29), std::string(8, ' ') + "Pledge Money  150.00 ");
    EXPECT_EQ(Attr(4, 4),
              MakeAttr(app.config.Colours.ReportHeadings, app.config.Colours.BackdropBackground));
    EXPECT_EQ(Attr(9, 4), Plain());
    EXPECT_EQ(Text(3, 6, 37), "Creditor        APR  Balance  Payment");
    EXPECT_EQ(Text(42, 6, 37), "Creditor        APR  Balance  Payment");

    // Within a record's 37 cells the name takes columns 3 to 14, the rate 17 to 21, the balance 23
    // to 30 and the payment 32 to 39, with the numbers set right. The right-hand record has the
    // same layout 39 columns further on.
    EXPECT_EQ(Text(3, 8, 37), "Visa          18.50  1250.75    40.00");
    EXPECT_EQ(Text(42, 8, 37), "Sears          0.00   300.00    25.00");
    EXPECT_EQ(Text(3, 9, 37), "Car Loan       7.25 15000.00   310.20");
    EXPECT_EQ(Text(42, 9, 37), std::string(37, ' '));
    EXPECT_EQ(Highlighted(), 1);
    EXPECT_THAT(vc.Row(24), ::testing::HasSubstr(planner::kListPrompt));
  });
  Press(keys::kAltF1);
  Then([&] { EXPECT_THAT(vc.Row(24), ::testing::HasSubstr(planner::kListPromptMore)); });
  Press(keys::kAltF1);
  Then([&] { EXPECT_THAT(vc.Row(24), ::testing::HasSubstr(planner::kListPrompt)); });
  Press(keys::kEsc);
  ViewUpdateCreditors(app);
  EXPECT_EQ(FirstDifference(Snapshot(), before), "");
}

struct ArrowCase {
  int count;
  int from;
  Key key;
  int to;
};

// Up and Down move by two and stay in their column, wrapping at its ends: with 5 creditors, Down
// from 4 goes to 2 and Up from 1 goes to 5. Left and Right move by one through all records, so
// Right from 2 goes to 3 on the next row, and record 1 and the last one are neighbours. Another
// key, such as Home, leaves the bar where it is.
TEST(ArrowTargetTest, MovesThroughTheTwoColumnsAndWraps) {
  const ArrowCase cases[] = {
      {5, 3, keys::kDown, 5},  {5, 5, keys::kDown, 1},  {5, 4, keys::kDown, 2},
      {5, 1, keys::kUp, 5},    {5, 2, keys::kUp, 4},    {5, 1, keys::kLeft, 5},
      {5, 5, keys::kRight, 1}, {5, 2, keys::kRight, 3}, {5, 3, keys::kLeft, 2},
      {5, 1, keys::kDown, 3},  {5, 5, keys::kUp, 3},    {6, 2, keys::kUp, 6},
      {6, 5, keys::kDown, 1},  {6, 6, keys::kDown, 2},  {1, 1, keys::kDown, 1},
      {1, 1, keys::kUp, 1},    {1, 1, keys::kLeft, 1},  {1, 1, keys::kRight, 1},
      {2, 1, keys::kUp, 1},    {2, 2, keys::kUp, 2},    {2, 2, keys::kDown, 2},
      {5, 3, keys::kHome, 3},
  };
  for (const ArrowCase& c : cases)
    EXPECT_EQ(planner::ArrowTarget(c.key, c.from, c.count), c.to)
        << c.count << " creditors, from " << c.from << " scan " << int(c.key.scan);
}

TEST_F(CreditorListTest, TheBarFollowsTheArrowsAndLeavesNoTrace) {
  AddFive();
  ExpectHighlight(1);
  Press(keys::kDown);
  ExpectHighlight(3);
  Press(keys::kDown);
  ExpectHighlight(5);
  Press(keys::kRight);
  ExpectHighlight(1);
  Press(keys::kUp);
  ExpectHighlight(5);
  Then([&] {
    EXPECT_EQ(Attr(3, 8), Plain());
    EXPECT_EQ(Attr(39, 8), Plain());
  });
  Press(keys::kEsc);
  ViewUpdateCreditors(app);
}

TEST_F(CreditorListTest, MonochromeBarIsInverseAndTheOldOnePlain) {
  vc.SetMonochrome(true);
  config::SetMonochromeColours(app.config.Colours);
  AddFive();
  Press(keys::kRight);
  Then([&] {
    for (int i = 0; i < 37; ++i) {
      // Fixed values instead of Bar() and Plain(), which read the colour scheme and would agree
      // with a wrong colour in it.
      EXPECT_EQ(Attr(42 + i, 8), 0x70);
      EXPECT_EQ(Attr(3 + i, 8), 0x07);
    }
  });
  Press(keys::kEsc);
  ViewUpdateCreditors(app);
}

TEST_F(CreditorListTest, OneCreditorStaysHighlightedAndF9EmptiesTheTableAndCloses) {
  AddCreditor("Only", 5, 100, 50);
  app.Plan.Creditors[0].EliminationRatio = 0.5;
  const platform::ScreenBuffer before = Snapshot();
  for (Key key : {keys::kUp, keys::kDown, keys::kLeft, keys::kRight}) {
    Press(key);
    ExpectHighlight(1);
  }
  Press(keys::kF9);
  ViewUpdateCreditors(app);  // closes without another key
  EXPECT_EQ(app.Plan.CreditorCount, 0);
  EXPECT_EQ(app.Plan.Creditors[0].Name, "");
  EXPECT_EQ(app.Plan.Creditors[0].Balance, 0);
  EXPECT_EQ(FirstDifference(Snapshot(), before), "");
}

TEST_F(CreditorListTest, DeletingTheLastRecordMovesTheBarToTheNewLast) {
  AddFive();
  Press(keys::kLeft);  // to record 5
  Press(keys::kF9);
  ExpectHighlight(4);
  Then([&] { EXPECT_EQ(Text(3, 10, 37), std::string(37, ' ')) << "row of record 5 is blank"; });
  Press(keys::kEsc);
  ViewUpdateCreditors(app);
  EXPECT_EQ(app.Plan.CreditorCount, 4);
  EXPECT_EQ(app.Plan.Creditors[4].Name, "");
}

TEST_F(CreditorListTest, DeletingRecordTwoOfFourShowsTheFormerThirdThere) {
  for (int k = 1; k <= 4; ++k) AddCreditor("Cred" + std::to_string(k), k, 100.0 * k, 10.0 * k);
  // Distinct ratios show whether they move with the records: Cred3 goes from index 2 to index 1
  // and must find the 2 already there, not bring its own 3.
  for (int k = 0; k < 4; ++k) app.Plan.Creditors[k].EliminationRatio = k + 1;
  Press(keys::kRight);
  Press(keys::kF9);
  ExpectHighlight(2);
  Then([&] {
    EXPECT_EQ(Text(42, 8, 12), "Cred3       ");
    EXPECT_EQ(Text(3, 9, 12), "Cred4       ");
    EXPECT_EQ(Text(42, 9, 37), std::string(37, ' '));
    EXPECT_EQ(vc.Char(40, 12), 0xB3) << "the divider is drawn again";
    EXPECT_EQ(Text(4, 4, 5), "Plan ");
  });
  Press(keys::kEsc);
  ViewUpdateCreditors(app);
  const engine::Plan& plan = app.Plan;
  ASSERT_EQ(plan.CreditorCount, 3);
  EXPECT_EQ(plan.Creditors[1].Name, "Cred3       ");
  EXPECT_EQ(plan.Creditors[1].Balance, 300);
  EXPECT_EQ(plan.Creditors[1].EliminationRatio, 2) << "ratios stay in their slots";
  // Cred4 moved down to index 2; its old slot must be emptied, not left as a second copy.
  EXPECT_EQ(plan.Creditors[3].Name, "");
}

TEST_F(CreditorListTest, PledgeChangedWithF4ShowsAtOnceEndingAtColumn77) {
  AddFive();
  Then([&] { EXPECT_EQ(Text(59, 4, 19), "Pledge Money  0.00 "); });
  Press(keys::kF4);
  Type("12345.67\r");
  Then([&] {
    // The amount ends at column 76 with a blank at 77, so a longer one pushes the label left:
    // 12345.67 has four more characters than 0.00, and the label moves from column 59 to 55.
    EXPECT_EQ(Text(54, 4, 24), " Pledge Money  12345.67 ");
    EXPECT_EQ(Text(49, 4, 5), "     ");
    EXPECT_THAT(vc.Row(24), ::testing::HasSubstr(planner::kListPrompt));
  });
  Press(keys::kF4);
  Press(keys::kF6);
  Type("5\r");
  Then([&] {
    // With a short amount again, the ten blanks from column 49 show that the start of the longer
    // text, at column 55, was wiped.
    EXPECT_EQ(Text(49, 4, 29), std::string(10, ' ') + "Pledge Money  5.00 ");
    EXPECT_EQ(Attr(77, 4), Plain());
    EXPECT_EQ(vc.Char(78, 4), ' ');
    EXPECT_EQ(Highlighted(), 1);
  });
  Press(keys::kF3);
  Press(keys::kRight);
  Type("\r");
  Then([&] { EXPECT_EQ(Text(9, 4, 13), " 2 Deferred  "); });
  Press(keys::kF2);
  Press(keys::kLeft);
  Type("\r");
  Then([&] { EXPECT_EQ(Text(38, 4, 11), " December  "); });
  Press(keys::kEsc);
  ViewUpdateCreditors(app);
  EXPECT_EQ(app.Plan.PledgeMoney, 5);
  EXPECT_EQ(app.Plan.PlanKind, engine::PlanKind::kDeferred);
  EXPECT_EQ(app.Plan.StartMonth, 12);
}

TEST_F(CreditorListTest, F5AddsCreditorsThatShowInTheList) {
  AddFive();
  Press(keys::kF5);
  Type("New One\r3\r50\r50\r");
  Press(keys::kEsc);
  Then([&] {
    // Record 6 stands in the right column on row 7 + 7 / 2 = 10, in whole numbers, beside record
    // 5.
    EXPECT_EQ(Text(42, 10, 12), "New One     ");
    EXPECT_EQ(Highlighted(), 1);
  });
  Press(keys::kEsc);
  ViewUpdateCreditors(app);
  EXPECT_EQ(app.Plan.CreditorCount, 6);
}

TEST_F(CreditorListTest, LoadedValuesOfAnyKindStayInsideTheirFields) {
  // The literal is split after \xFF because a hex escape takes in every hex digit that follows,
  // and the letters a to f would become part of it.
  AddCreditor(std::string("\x01\x07\x0A\x0D\x1B\xFF"
                          "abcdefghij",
                          16),
              -5, 1e15, -1);
  AddCreditor("Huge", 123456.789, -99999999.5, std::numeric_limits<double>::quiet_NaN());
  app.Plan.Creditors[1].Name = "";  // a free-looking slot inside the count
  app.Plan.PledgeMoney = 1e30;
  app.Plan.StartMonth = 0;
  app.Plan.PlanKind = static_cast<engine::PlanKind>(7);
  Then([&] {
    EXPECT_EQ(vc.Char(3, 8), 0x01);
    EXPECT_EQ(vc.Char(4, 8), 0x07);
    EXPECT_EQ(vc.Char(14, 8), 'f') << "the name is cut to 12 characters";
    // -5.00 just fills the five cells of the rate. A number that needs more room shows as stars
    // over the whole width, since spilling over would damage the next column or the frame.
    EXPECT_EQ(Text(17, 8, 5), "-5.00");
    EXPECT_EQ(Text(23, 8, 8), "********") << "too wide for the field";
    EXPECT_EQ(Text(32, 8, 8), "   -1.00");
    EXPECT_EQ(Text(56, 8, 5), "*****");
    EXPECT_EQ(Text(62, 8, 8), "********");
    EXPECT_EQ(Text(71, 8, 8), "     NaN");
    EXPECT_EQ(vc.Char(79, 8), 0xBA) << "the frame stays";
    EXPECT_EQ(vc.Char(40, 8), 0xB3);
    EXPECT_EQ(Text(38, 4, 11), " January   ");
    EXPECT_EQ(Text(9, 4, 13), " 1 Immediate ");
    EXPECT_EQ(Text(49, 4, 13), "Pledge Money ");
    EXPECT_EQ(Text(62, 4, 16), " " + std::string(14, '*') + " ");
    EXPECT_EQ(vc.Char(78, 4), ' ');
    EXPECT_EQ(vc.Char(79, 4), 0xBA);
  });
  Press(keys::kEsc);
  ViewUpdateCreditors(app);
}

class UpdateFormTest : public CreditorListTest {
 protected:
  void SetUp() override {
    CreditorListTest::SetUp();
    AddVisaAndSears();
  }
  void AddVisaAndSears() {
    // AddCreditor appends at CreditorCount, so going back to 0 makes the two calls overwrite the
    // first two slots; without it a second call in one test would add records 3 and 4.
    app.Plan.CreditorCount = 0;
    // At 18 % on 1000 a payment may run from 15.00 to 1000.00; for Sears, at 0 % on 300, from 0.01
    // to 300.00.
    AddCreditor("Visa", 18, 1000, 25);
    AddCreditor("Sears", 0, 300, 30);
  }
};

TEST_F(UpdateFormTest, ShowsTheStoredValuesAndEditsFieldByField) {
  Press(keys::kRight);
  Press(keys::kEnter);
  Then([&] {
    EXPECT_EQ(Text(17, 9, 18), " Record Number:  2");
    EXPECT_EQ(Text(17, 11, 47), " Update Creditor Name............. Sears       ");
    EXPECT_EQ(Text(17, 12, 40), " Update Annual Percentage Rate.... 0.00 ");
    EXPECT_EQ(Text(52, 13, 7), "300.00 ");
    EXPECT_THAT(vc.Row(24), ::testing::HasSubstr("Update Creditor   <F1> Help  <F2> Whoops"));
  });
  Press(keys::kTab);
  Then([&] { EXPECT_THAT(vc.Row(24), ::testing::HasSubstr("Update APR        <F1> Help")); });
  // Tab and Down go forward, Shift+Tab and Up go back: from the rate to the balance, back to the
  // rate, then to the name. One more Up wraps round to the payment.
  Press(keys::kDown);
  Press(keys::kShiftTab);
  Press(keys::kUp);
  Then([&] { EXPECT_THAT(vc.Row(24), ::testing::HasSubstr("Update Creditor ")); });
  Press(keys::kUp);
  Then([&] { EXPECT_THAT(vc.Row(24), ::testing::HasSubstr("Update Payment ")); });
  Press(keys::kEnd);
  Type("5\r");  // 30 -> 305 is above the balance
  Box();
  // Nothing is retyped after the box, yet F7 passes and the list shows 30.00, so the rejected 305
  // has given way to the former payment.
  Press(keys::kF7);
  Then([&] {
    EXPECT_EQ(Text(42, 8, 37), "Sears          0.00   300.00    30.00");
    EXPECT_EQ(Highlighted(), 2);
    EXPECT_THAT(vc.Row(24), ::testing::HasSubstr(planner::kListPrompt));
  });
  Press(keys::kEsc);
  ViewUpdateCreditors(app);
  EXPECT_THAT(boxes,
              ElementsAre(" Payment must be less than or equal to $300.00     Press <Esc> "));
}

TEST_F(UpdateFormTest, LoadedValuesTooWideForTheirFieldsShowAsStars) {
  AddCreditor("Wide", 12345678.5, 1e15, 25);
  Press(keys::kDown);  // 1 -> 3
  Press(keys::kEnter);
  Then([&] {
    EXPECT_EQ(Text(52, 12, 10), std::string(9, '*') + " ");
    EXPECT_EQ(Text(52, 13, 13), std::string(12, '*') + " ") << "the window's margin stays";
    EXPECT_EQ(Text(52, 14, 6), "25.00 ");
  });
  Press(keys::kTab);
  Then([&] {
    EXPECT_THAT(vc.Row(24), ::testing::HasSubstr("Update APR "));
    EXPECT_EQ(Text(52, 12, 10), std::string(9, '*') + " ") << "and so in its editor";
  });
  Press(keys::kEsc);
  Press(keys::kEsc);
  ViewUpdateCreditors(app);
  // Opening the rate in its editor must not write the stars, or anything rounded, back to the
  // record.
  EXPECT_EQ(app.Plan.Creditors[2].Apr, 12345678.5);
}

TEST_F(UpdateFormTest, NegativeBalanceBelowThePaymentRaisesTwoBoxes) {
  Press(keys::kEnter);
  Press(keys::kTab, 2);
  Press(keys::kF6);  // clears the field from the cursor on
  Type("-1\r");
  // Two boxes for one entry: -1 is refused first as not positive and then as below the payment of
  // 25, with no new value asked for in between.
  Box();
  Box();
  Press(keys::kEsc);
  Press(keys::kEsc);
  ViewUpdateCreditors(app);
  EXPECT_THAT(boxes,
              ElementsAre(planner::kBalanceNotPositiveMessage,
                          " Balance must be greater than or equal to $25.00     Press <Esc> "));
  EXPECT_EQ(app.Plan.Creditors[0].Balance, 1000);
}

TEST_F(UpdateFormTest, BlankNameAndRateChecks) {
  Press(keys::kEnter);
  Press(keys::kF6);
  Type("   ");
  Press(keys::kTab);
  Box();
  // The refused blanks are gone and the old name is back, so this Tab passes without a box.
  Press(keys::kTab);
  Press(keys::kF6);
  Type("-3");
  Press(keys::kF7);  // F7 runs the checks too
  Box();
  Press(keys::kF6);
  Type("100\r");
  Box();
  Press(keys::kF6);
  Type("12.5");
  // 12.5 % on 1000 is 10.42 a month, below the payment of 25, so F7 can close the form.
  Press(keys::kF7);
  Press(keys::kEsc);
  ViewUpdateCreditors(app);
  EXPECT_THAT(boxes, ElementsAre(planner::kBlankNameMessage, planner::kNegativeAprMessage,
                                 planner::kAprTooLargeMessage));
  EXPECT_EQ(app.Plan.Creditors[0].Apr, 12.5);
  EXPECT_EQ(app.Plan.Creditors[0].Name, "Visa        ");
}

// A plan file holds amounts to 40 bits, so a loaded payment that equals its balance can lie a
// hair above the balance in cents: tabbing over both unchanged must not reject the balance.
TEST_F(UpdateFormTest, ALoadedPaymentEqualToTheBalancePassesUnchanged) {
  const double loaded = planfiles::DecodeSixByteReal(planfiles::EncodeSixByteReal(200.30));
  // The case depends on the six-byte form rounding this amount upwards; with one that came back
  // lower or equal, the test would pass without showing anything.
  ASSERT_GT(loaded, 200.30);
  AddCreditor("Dentist", 0, loaded, loaded);
  Press(keys::kDown);  // 1 -> 3
  Press(keys::kEnter);
  Press(keys::kTab, 4);  // every field once, back on the name
  Press(keys::kF7);
  Press(keys::kEsc);
  ViewUpdateCreditors(app);
  EXPECT_THAT(boxes, IsEmpty());
  EXPECT_EQ(app.Plan.Creditors[2].Balance, 200.30);  // as accepted, in cents
  EXPECT_EQ(app.Plan.Creditors[2].MinimumPayment, 200.30);
}

TEST_F(UpdateFormTest, PaymentBoundsFollowTheValuesJustAccepted) {
  Press(keys::kEnter);
  Press(keys::kTab, 2);
  Press(keys::kF6);
  Type("2000\r");  // 18 % on 2000: at least 30.00
  // Enter has moved on to the payment, whose bound now comes from the 2000 just typed: 2000 * 18 /
  // 1200 = 30.00. With the stored 1000 it would be 15.00, and 29.99 would pass.
  Press(keys::kF6);
  Type("29.99");
  Press(keys::kF7);
  Box();
  Press(keys::kF6);
  Type("30");
  Press(keys::kF7);
  Press(keys::kEsc);
  ViewUpdateCreditors(app);
  EXPECT_THAT(boxes,
              ElementsAre(" Payment must be greater than or equal to $30.00     Press <Esc> "));
  EXPECT_EQ(app.Plan.Creditors[0].Balance, 2000);
  EXPECT_EQ(app.Plan.Creditors[0].MinimumPayment, 30);
}

TEST_F(UpdateFormTest, APaymentOfZeroIsRejectedAlsoWhenTheInterestRoundsToNothing) {
  AddCreditor("Tiny", 0.05, 100, 10);  // 0.004 a month
  Press(keys::kDown);
  Press(keys::kEnter);
  Press(keys::kShiftTab);
  Press(keys::kF6);
  Type("0");
  Press(keys::kF7);
  Box();
  Press(keys::kF6);
  Type(".01");
  Press(keys::kF7);
  Press(keys::kEsc);
  ViewUpdateCreditors(app);
  EXPECT_THAT(boxes,
              ElementsAre(" Payment must be greater than or equal to $0.01     Press <Esc> "));
  EXPECT_EQ(app.Plan.Creditors[2].MinimumPayment, 0.01);
}

// F7 from any field checks the payment against the rate and balance it leaves: a payment
// outside their bounds raises the payment's box and the edit goes on in the payment field.
struct F7Case {
  const char* what;
  int record;
  int tabs;           // from the name to the field changed
  const char* typed;  // its new value; none to change nothing
  double loaded;      // a payment put in the slot beforehand, as a loaded plan can hold
  std::string message;
  const char* payment;  // typed in the payment field after the box
};

// In the first two cases the payment of 25 was fine until the rate or the balance went up: 1000 *
// 36 / 1200 and 2000 * 18 / 1200 both give 30.00. In the third nothing is typed, and F7 still
// checks the loaded 500 against the balance of 300.
TEST_F(UpdateFormTest, F7FromAnyFieldHoldsThePaymentToTheRateAndBalanceLeft) {
  const F7Case cases[] = {
      {"rate raised: 36 % on 1000", 1, 1, "36", 0,
       " Payment must be greater than or equal to $30.00     Press <Esc> ", "30"},
      {"balance raised: 18 % on 2000", 1, 2, "2000", 0,
       " Payment must be greater than or equal to $30.00     Press <Esc> ", "30"},
      {"a loaded payment above the balance, F7 on the name", 2, 0, "", 500,
       " Payment must be less than or equal to $300.00     Press <Esc> ", "300"},
  };
  for (const F7Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share one App, so the records and the collected boxes are put back to their start
    // in each round.
    AddVisaAndSears();
    boxes.clear();
    engine::Creditor& slot = app.Plan.Creditors[c.record - 1];
    if (c.loaded > 0) slot.MinimumPayment = c.loaded;
    if (c.record == 2) Press(keys::kRight);
    Press(keys::kEnter);
    Press(keys::kTab, c.tabs);
    if (*c.typed != 0) {
      Press(keys::kF6);
      Type(c.typed);
    }
    Press(keys::kF7);
    Box();
    Then([&] {
      EXPECT_THAT(vc.Row(24), ::testing::HasSubstr("Update Payment "));
      EXPECT_EQ(vc.screen().cursor_row, 14);
    });
    Press(keys::kF6);
    Type(c.payment);
    Press(keys::kF7);
    Press(keys::kEsc);
    ViewUpdateCreditors(app);
    EXPECT_THAT(boxes, ElementsAre(c.message));
    EXPECT_EQ(slot.MinimumPayment, std::stod(c.payment));
    // A key left over here would be read by the next case's run.
    EXPECT_TRUE(vc.ScriptDone());
  }
}

TEST_F(UpdateFormTest, F7KeepsAChangeMadeBeforeTabbingOnAndEscUndoesItAll) {
  // Payment changed, Tab back round to the name, then F7 there.
  Press(keys::kEnter);
  Press(keys::kShiftTab);
  Press(keys::kF6);
  Type("40");
  Press(keys::kTab);
  Press(keys::kF7);
  // The same change and a new name, then Esc on the rate.
  Press(keys::kEnter);
  Press(keys::kF6);
  Type("Master");
  Press(keys::kTab);
  Press(keys::kF6);
  Type("9");
  Press(keys::kTab);
  Press(keys::kTab);
  Press(keys::kF6);
  Type("99");
  Press(keys::kEnter);
  // Master, 9 and 99 were each accepted on leaving their field, yet none of them survives this
  // Esc: accepted values become the record only with F7. The payment of 40 remains because the
  // first visit to the form ended with F7.
  Press(keys::kEsc);
  Then([&] { EXPECT_EQ(Text(3, 8, 37), "Visa          18.00  1000.00    40.00"); });
  Press(keys::kEsc);
  ViewUpdateCreditors(app);
  EXPECT_EQ(app.Plan.Creditors[0].Name, "Visa        ");
  EXPECT_EQ(app.Plan.Creditors[0].Apr, 18);
  EXPECT_EQ(app.Plan.Creditors[0].MinimumPayment, 40);
  EXPECT_TRUE(vc.ScriptDone());
}

}  // namespace
}  // namespace data_entry_test
