#include "planner/financial_profile.h"

#include <array>
#include <optional>
#include <string>

#include "engine/format.h"
#include "engine/plan.h"
#include "planner/backdrop.h"
#include "planner/help_screens.h"
#include "reports/viewer.h"
#include "tui/message_box.h"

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
    screen_.OpenWindow(window_, tui::FrameStyle::kBlank, {20, 5, 61, 21},
                       {c_.BackdropBorder, bg, c_.BackdropBorder, bg}, "");
    screen_.WriteAt(25, 4, c_.ReportHighlightFg, c_.ReportHighlightBg,
                    " Financial Profile Without  Tulmo ");
    screen_.WriteAt(26, 11, c_.ReportHighlightFg, c_.ReportHighlightBg,
                    " Financial Profile Using  Tulmo ");
    for (const Label& label : kLabels)
      screen_.WriteAt(kLabelColumn, label.Row, c_.ReportHeadings, bg, label.Text);
    for (int row : {6, 7, 8, 13}) Value(row, engine::FormatAmount(0));
    Value(9, engine::FormatMonths(0));

    engine::EngineObserver observer;
    observer.StageStarted = [&](engine::EngineStage stage) {
      if (stage == engine::EngineStage::kSorting)
        Working("  Sorting... Please stand by...", kSorting);
      else
        Working("Computing... Please stand by...", kComputing);
    };
    observer.Baseline = [&](const engine::BaselineProgress& totals) {
      Value(6, engine::FormatAmount(totals.TotalDebts));
      if (engine::BaselineUndetermined(totals)) {
        for (int row : {7, 8, 9}) Value(row, kUndetermined);
      } else {
        Value(7, engine::FormatAmount(totals.InterestWithout));
        Value(8, engine::FormatAmount(totals.PaidWithout));
        Value(9, engine::FormatMonths(totals.MonthsWithout));
      }
      Value(13, engine::FormatAmount(totals.TotalDebts));
    };
    engine::RunEngine(plan, schedule, observer);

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
      std::optional<reports::ReportKind> report;
      if (key == keys::kF1) {
        ShowHelp(app_.console, HelpId::kPrintingReports);
      } else if (key == keys::kF7) {
        report = reports::ReportKind::kAll;
      } else if (key == keys::kF8) {
        report = reports::ReportKind::kPaymentSchedule;
      } else if (key == keys::kF9) {
        report = reports::ReportKind::kBalance;
      } else if (key == keys::kF10) {
        report = reports::ReportKind::kPriority;
      }
      if (report) {
        // The reports always show the figures of this run: they are reached only from here.
        reports::ReportContext context{app_.console,
                                       app_.Colours,
                                       app_.Sink,
                                       app_.Plan,
                                       app_.Schedule,
                                       app_.ActivePrinter,
                                       FindHelpScreen(HelpId::kViewReports)};
        reports::ShowReports(context, *report);
        ShowPrompt(app_, kProfilePrompt);
      }
    }

    screen_.CloseWindow(window_);
    ClearPromptLine(app_);
  }

 private:
  // A figure in the 13-character field at column 49 (a longer one is not cut: it is
  // written as the formatter gives it).
  void Value(int row, std::string_view text) {
    screen_.WriteAt(kValueColumn, row, c_.ReportData, c_.BackdropBackground, text);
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
  tui::MessageBox box;
  box.Text = kNoRecordsToPrintMessage;
  tui::ShowMessageBox(app.console, box);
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
