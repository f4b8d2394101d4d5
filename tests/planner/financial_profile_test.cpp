#include "planner/financial_profile.h"

#include "planner/creditor_list.h"
#include "tests/planner/data_entry_fixture.h"

namespace data_entry_test {
namespace {

using planner::ShowFinancialProfile;

class FinancialProfileTest : public DataEntryTest {
 protected:
  // The nine figures as the screen shows them, rows 6..9, 13..16 and 18.
  std::vector<std::string> Figures() const {
    std::vector<std::string> figures;
    for (int row : {6, 7, 8, 9, 13, 14, 15, 16, 18}) figures.push_back(Text(49, row, 13));
    return figures;
  }
  // Reads the figures when the key prompt is up, then leaves with Esc.
  void ReadFiguresAndLeave(std::vector<std::string>& figures) {
    Then([&] { figures = Figures(); });
    Press(keys::kEsc);
  }
};

TEST_F(FinancialProfileTest, NoCreditorsShowsTheBoxAndLeavesPlanAndScheduleAlone) {
  app.Schedule.TotalDebts = 123;
  app.Plan.Creditors[0].EliminationRatio = 7;
  const platform::ScreenBuffer before = Snapshot();
  Then([&] {
    EXPECT_EQ(Text(15, 5, 50), planner::kNoRecordsToPrintMessage);
    EXPECT_EQ(Attr(15, 5), MakeAttr(14, 4));
    EXPECT_EQ(Attr(13, 5), MakeAttr(15, 4));
  });
  Type("x");  // any key closes it
  ShowFinancialProfile(app);
  EXPECT_EQ(ErrorTones(), 3);
  EXPECT_EQ(app.Schedule.TotalDebts, 123);
  EXPECT_EQ(app.Plan.Creditors[0].EliminationRatio, 7);
  EXPECT_EQ(FirstDifference(Snapshot(), before), "");
  EXPECT_TRUE(vc.ScriptDone());
}

// Two creditors, pledge 50 from January, highest rate first:
//   Sears 0 % 300 at 100 a month: 3 months without the plan, 300 paid.
//   Visa 12 % 200 at 50 a month: 200 -> 152 -> 103.52 -> 54.5552 -> 5.100752, cleared in
//   month 5 with 5.15175952: 205.15175952 paid without the plan.
// Using the plan Visa gets 100 a month: 200 -> 102 -> 3.02, then 3.0502 in month 3 and the
// rest rolls on to Sears (100, 100, 100). Paid 503.0502 in 3 months; saved 2.10155952.
TEST_F(FinancialProfileTest, FiguresOfASmallPlanAndTheListInPriorityOrderAfterwards) {
  AddCreditor("Sears", 0, 300, 100);
  AddCreditor("Visa", 12, 200, 50);
  app.Plan.PledgeMoney = 50;
  app.Plan.Strategy = engine::Strategy::kHighestRate;
  const platform::ScreenBuffer before = Snapshot();
  std::vector<std::string> figures;
  Then([&] {
    EXPECT_EQ(Text(25, 4, 34), " Financial Profile Without  Tulmo ");
    EXPECT_EQ(Text(26, 11, 32), " Financial Profile Using  Tulmo ");
    EXPECT_EQ(Text(20, 9, 29), "Number of months required    ");
    EXPECT_EQ(Text(20, 18, 29), "Total savings realized.......");
    EXPECT_EQ(Attr(25, 4),
              MakeAttr(app.config.Colours.ReportHighlightFg, app.config.Colours.ReportHighlightBg));
    EXPECT_EQ(Attr(20, 6),
              MakeAttr(app.config.Colours.ReportHeadings, app.config.Colours.BackdropBackground));
    EXPECT_EQ(Attr(61, 14),
              MakeAttr(app.config.Colours.ReportData, app.config.Colours.BackdropBackground));
    EXPECT_THAT(vc.Row(24), ::testing::HasSubstr(planner::kProfilePrompt));
  });
  ReadFiguresAndLeave(figures);
  ShowFinancialProfile(app);

  EXPECT_THAT(figures, ElementsAre("       500.00", "         5.15", "       505.15",
                                   "         5   ", "       500.00", "         3.05",
                                   "       503.05", "         3   ", "         2.10"));
  EXPECT_EQ(FirstDifference(Snapshot(), before), "") << "window closed, prompt line blank";

  Then([&] {
    EXPECT_EQ(Text(3, 8, 12), "Visa        ");
    EXPECT_EQ(Text(42, 8, 12), "Sears       ");
  });
  Press(keys::kEsc);
  planner::ViewUpdateCreditors(app);
}

// Card's payment only covers its interest, so without the plan it never clears: the
// baseline is undetermined (its 1000 capped months count 15 000 paid plus the 1000 still
// owed). Using the plan, Shop's 100 rolls on to Card from month 3: 115 a month clears it in
// month 12, 1109.73 paid for Card, 1309.73 in all; the savings show as a number.
TEST_F(FinancialProfileTest, AnUndeterminedBaselineStillShowsThePlanAndItsSavings) {
  AddCreditor("Card", 18, 1000, 15);
  AddCreditor("Shop", 0, 200, 100);
  std::vector<std::string> figures;
  ReadFiguresAndLeave(figures);
  ShowFinancialProfile(app);
  const std::string u = " Undetermined";
  EXPECT_THAT(figures, ElementsAre("     1,200.00", u, u, u, "     1,200.00", "       109.73",
                                   "     1,309.73", "        12   ", "    14,890.27"));
}

// Card pays 10 on 20 of interest: its baseline balance grows for 1000 months to some
// 199 thousand million, wider than a figure's field.
TEST_F(FinancialProfileTest, AFigureWiderThanItsFieldShowsAsStarsAndLeavesNothingBehind) {
  AddCreditor("Card", 24, 1000, 10);
  AddCreditor("Shop", 0, 200, 100);
  const platform::ScreenBuffer before = Snapshot();
  std::vector<std::string> figures;
  Then([&] { EXPECT_EQ(Text(62, 18, 2), "  ") << "the frame beside the figure"; });
  ReadFiguresAndLeave(figures);
  ShowFinancialProfile(app);
  EXPECT_EQ(figures[4], "     1,200.00");
  EXPECT_EQ(figures[8], std::string(13, '*'));
  EXPECT_EQ(FirstDifference(Snapshot(), before), "");
}

// 999 months is the longest baseline that is still known; the cap is 1000.
TEST_F(FinancialProfileTest, ABaselineOfExactly999MonthsIsShownAsANumber) {
  AddCreditor("Slow", 0, 999, 1);
  std::vector<std::string> figures;
  ReadFiguresAndLeave(figures);
  ShowFinancialProfile(app);
  EXPECT_THAT(std::vector<std::string>(figures.begin(), figures.begin() + 4),
              ElementsAre("       999.00", "         0.00", "       999.00", "       999   "));
}

TEST_F(FinancialProfileTest, APlanStillOwingAfterMonth72IsUndeterminedUnderTheBaseline) {
  AddCreditor("Mortgage", 0, 10000, 100);  // 100 months
  std::vector<std::string> figures;
  ReadFiguresAndLeave(figures);
  ShowFinancialProfile(app);
  const std::string u = " Undetermined";
  EXPECT_THAT(figures, ElementsAre("    10,000.00", "         0.00", "    10,000.00",
                                   "       100   ", "    10,000.00", u, u, u, u));
}

TEST_F(FinancialProfileTest, AnyCreditorStillOwingMakesThePlanUndetermined) {
  // The last in priority order is cleared in month 1; the first still owes after month 72.
  AddCreditor("Shop", 0, 100, 100);
  AddCreditor("Loan", 10, 99999, 900);
  std::vector<std::string> figures;
  ReadFiguresAndLeave(figures);
  ShowFinancialProfile(app);
  ASSERT_EQ(app.Plan.Creditors[1].Name, "Shop        ");
  EXPECT_EQ(figures[5], " Undetermined");
  EXPECT_EQ(figures[8], " Undetermined");
  EXPECT_NE(figures[3], " Undetermined");
}

TEST_F(FinancialProfileTest, ReportKeysOpenTheViewerAndBringThePromptBack) {
  AddCreditor("Visa", 12, 200, 50);
  // The viewer shows the first 74 columns: the titles are cut there.
  const std::pair<Key, const char*> reports[] = {{keys::kF8, "Monthly Payment Sche"},
                                                 {keys::kF9, "Monthly Balance Rep"},
                                                 {keys::kF10, "Payoff Priority Rep"},
                                                 {keys::kF7, "Monthly Payment Sche"}};
  for (const auto& [key, title] : reports) {
    Press(key);
    Then([&, title] {
      EXPECT_THAT(vc.Row(7), ::testing::HasSubstr(title));
      EXPECT_THAT(vc.Row(24), ::testing::Not(::testing::HasSubstr(planner::kProfilePrompt)));
    });
    Press(keys::kEsc);  // leaves the viewer
    Then([&] {
      EXPECT_THAT(vc.Row(24), ::testing::HasSubstr(planner::kProfilePrompt));
      EXPECT_EQ(Text(20, 6, 29), "Total outstanding debts......");
    });
  }
  Type("a\r");
  Press(keys::kF2);  // ignored
  Press(keys::kF1);
  Then([&] { EXPECT_THAT(vc.Dump(), ::testing::HasSubstr("Help - Printing Reports")); });
  Press(keys::kEsc);  // closes the help
  Press(keys::kEsc);
  ShowFinancialProfile(app);
  EXPECT_TRUE(vc.ScriptDone());
}

TEST_F(FinancialProfileTest, LoadedNonsenseStillGivesAScreen) {
  AddCreditor("Odd", -50, -100, 0);
  AddCreditor("Nan", std::numeric_limits<double>::quiet_NaN(), 5e9, 1);
  app.Plan.CreditorCount = 250;  // only the 30 slots are used
  app.Plan.StartMonth = 99;
  std::vector<std::string> figures;
  ReadFiguresAndLeave(figures);
  ShowFinancialProfile(app);
  EXPECT_EQ(figures.size(), 9u);
  EXPECT_TRUE(vc.ScriptDone());
}

// Every screen the program presents, kept as the prompt line and the figure in row 14.
class FrameRecorder : public testsupport::VirtualConsole {
 public:
  void Present(const platform::ScreenBuffer& screen) override {
    VirtualConsole::Present(screen);
    const std::string frame = Text(49, 14, 13) + "|" + Row(24);
    if (frames.empty() || frames.back() != frame) frames.push_back(frame);
  }
  std::vector<std::string> frames;
};

TEST(FinancialProfileProgressTest, ShowsComputingSortingComputingBeforeTheFigures) {
  FrameRecorder vc;
  tui::Console console{tui::Devices{vc, vc, vc, vc}};
  testsupport::RecordingPrinter printer;
  testsupport::MemoryFileStore files;
  planner::App app{console, printer, files};
  config::SetFactoryColours(app.config.Colours);
  engine::Creditor& visa = app.Plan.Creditors[0];
  visa = {"Visa        ", 12, 200, 50, 0};
  app.Plan.CreditorCount = 1;
  vc.Press(keys::kEsc);
  ShowFinancialProfile(app);

  std::vector<std::string> seen;
  for (const std::string& frame : vc.frames) {
    for (const std::string& text : std::vector<std::string>{"Computing... Please stand by...",
                                                            "  Sorting... Please stand by...",
                                                            std::string(planner::kProfilePrompt)}) {
      if (frame.find(text) != std::string::npos) seen.push_back(frame.substr(0, 13) + text);
    }
  }
  EXPECT_THAT(seen, ElementsAre("    ComputingComputing... Please stand by...",
                                "      Sorting  Sorting... Please stand by...",
                                "    ComputingComputing... Please stand by...",
                                "         5.15" + std::string(planner::kProfilePrompt)));
}

}  // namespace
}  // namespace data_entry_test
