#include "planner/financial_profile.h"

#include <array>
#include <string>

#include "engine/format.h"
#include "engine/plan.h"
#include "planner/backdrop.h"
#include "reports/viewer.h"
#include "tui/fit_number.h"
#include "tui/help.h"

namespace planner {

namespace {

namespace keys = platform::keys;

constexpr int kValueColumn = 49;
constexpr int kLabelColumn = 20;
constexpr std::string_view kUndetermined = " Undetermined";
constexpr std::string_view kComputing = "    Computing";
constexpr std::string_view kSorting = "      Sorting";

struct Label {
  int Row;
  std::string_view Text;
};
constexpr std::array<Label, 9> kLabels = {{
    {6, "Total outstanding debts......"},
    {7, "Total interest paid.........."},
    {8, "Total money paid............."},
    {9, "Number of months required"},
    {13, "Total outstanding debts......"},
    {14, "Total interest paid.........."},
    {15, "Total money paid............."},
    {16, "Number of months required"},
    {18, "Total savings realized......."},
}};

class ProfileScreen {
 public:
  explicit ProfileScreen(App& app) : app_(app), c_(app.Colours), screen_(app.screen()) {}

  void Run() {
    engine::Plan& plan = app_.Plan;
    engine::PayoffSchedule& schedule = app_.Schedule;
    const int bg = c_.BackdropBackground;
    screen_.OpenWindow(window_, tui::kFrameBlank, 20, 5, 61, 21, c_.BackdropBorder, bg,
                       c_.BackdropBorder, bg, "");
    screen_.WriteAt(25, 4, c_.ReportHighlightFg, c_.ReportHighlightBg,
                    " Financial Profile Without  Tulmo ");
    screen_.WriteAt(26, 11, c_.ReportHighlightFg, c_.ReportHighlightBg,
                    " Financial Profile Using  Tulmo ");
    for (const Label& label : kLabels)
      screen_.WriteAt(kLabelColumn, label.Row, c_.ReportHeadings, bg, label.Text);
    for (int row : {6, 7, 8, 13}) Value(row, engine::FormatAmount(0));
    Value(9, engine::FormatMonths(0));

    Working("Computing... Please stand by...", kComputing);
    engine::ComputeBaseline(plan, schedule, [&](const engine::BaselineProgress& totals) {
      Value(6, engine::FormatAmount(totals.TotalDebts));
      if (totals.MonthsWithout <= engine::kBaselineMonthCap - 1) {
        Value(7, engine::FormatAmount(totals.InterestWithout));
        Value(8, engine::FormatAmount(totals.PaidWithout));
        Value(9, engine::FormatMonths(totals.MonthsWithout));
      } else {
        for (int row : {7, 8, 9}) Value(row, kUndetermined);
      }
      Value(13, engine::FormatAmount(totals.TotalDebts));
    });
    engine::ClearSchedule(plan, schedule);
    engine::ComputeEliminationRatios(plan);
    Working("  Sorting... Please stand by...", kSorting);
    engine::SortCreditors(plan);
    Working("Computing... Please stand by...", kComputing);
    engine::SimulatePlan(plan, schedule);
    engine::MarkYears(plan, schedule);
    engine::TotalPlan(plan, schedule);

    if (engine::PlanUndetermined(plan, schedule)) {
      for (int row : {14, 15, 16, 18}) Value(row, kUndetermined);
    } else {
      Value(14, engine::FormatAmount(schedule.InterestUsing));
      Value(15, engine::FormatAmount(schedule.PaidUsing));
      Value(16, engine::FormatMonths(schedule.MonthsUsing));
      Value(18, engine::FormatAmount(schedule.Savings));
    }

    ShowPrompt(app_, kProfilePrompt);
    for (;;) {
      const platform::Key key = app_.console.WaitKey(false);
      if (key.ch == keys::kEsc.ch) break;
      int report = -1;
      if (key == keys::kF1) {
        tui::ShowHelp(app_.console, tui::HelpId::kPrintingReports);
      } else if (key == keys::kF7) {
        report = reports::kAllReports;
      } else if (key == keys::kF8) {
        report = reports::kPaymentScheduleReport;
      } else if (key == keys::kF9) {
        report = reports::kBalanceReportKind;
      } else if (key == keys::kF10) {
        report = reports::kPriorityReportKind;
      }
      if (report >= 0) {
        // The reports always show the figures of this run: they are reached only from here.
        reports::ReportContext context{app_.console, app_.Colours,  app_.Sink,
                                       app_.Plan,    app_.Schedule, app_.ActivePrinter};
        reports::ShowReports(context, static_cast<std::uint8_t>(report));
        ShowPrompt(app_, kProfilePrompt);
      }
    }

    screen_.CloseWindow(window_);
    ClearPromptLine(app_);
  }

 private:
  // A figure in the 13-character field at column 49. The formats do not cut a longer one
  // (the printed reports keep it whole); here it would run past the window's frame.
  void Value(int row, std::string_view text) {
    screen_.WriteAt(kValueColumn, row, c_.ReportData, c_.BackdropBackground,
                    tui::FitNumber(text, engine::kFigureWidth));
  }

  // While the engine works: the message on the prompt line and the word in the rows of
  // the figures still to come. The screen is shown at once, as no key is awaited.
  void Working(std::string_view prompt, std::string_view word) {
    ShowPrompt(app_, prompt);
    for (int row : {14, 15, 16})
      screen_.WriteAt(kValueColumn, row, c_.BackdropHelpCaption, c_.BackdropBackground, word);
    screen_.Present();
  }

  App& app_;
  const config::ColourScheme& c_;
  tui::Screen& screen_;
  tui::SavedWindow window_;
};

void ShowNoRecordsBox(App& app) {
  constexpr int kWhite = 15, kYellow = 14, kRed = 4;
  tui::Screen& screen = app.screen();
  screen.CursorHidden();
  tui::SavedWindow box;
  screen.OpenShadowWindow(box, tui::kFrameSingle, 15, 5, 64, 5, kWhite, kRed, kWhite, kRed, "");
  screen.WriteAt(15, 5, kYellow, kRed, kNoRecordsToPrintMessage);
  app.console.ErrorBeeps();
  app.console.WaitKey(false);
  screen.CloseWindow(box);
}

}  // namespace

void ShowFinancialProfile(App& app) {
  if (engine::CreditorsInUse(app.Plan) == 0) {
    ShowNoRecordsBox(app);
    return;
  }
  ProfileScreen(app).Run();
}

}  // namespace planner
