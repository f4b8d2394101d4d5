/*
 * Shows what a plan costs with and without its payoff schedule, then lets the user open the
 * printed reports from the same figures. ShowFinancialProfile turns away a plan with no creditors
 * and otherwise makes a ProfileScreen for a single Run. That method draws the window, lets the
 * engine fill app.Schedule while observer callbacks paint progress, and then writes the finished
 * strings from ProfileValues. Both ProfileValues and the report viewer read that schedule, so the
 * engine has to run before either of them.
 */
#include "planner/financial_profile.h"

#include <array>
#include <optional>
#include <string>

#include "engine/format.h"
#include "engine/plan.h"
#include "planner/backdrop.h"
#include "planner/help_screens.h"
#include "reports/viewer.h"
#include "tui/fit_number.h"
#include "tui/message_box.h"

namespace planner {

namespace {

namespace keys = platform::keys;

// Each word is padded on the left to 13 characters (4 + 9 here, 6 + 7 below), so either one fully
// covers the other in the value field.
constexpr std::string_view kComputing = "    Computing";
constexpr std::string_view kSorting = "      Sorting";

// Keeps references into the App, which must therefore outlive it.
class ProfileScreen {
 public:
  explicit ProfileScreen(App& app) : app_(app), c_(app.config.Colours), screen_(app.screen()) {}

  void Run() {
    engine::Plan& plan = app_.Plan;
    engine::PayoffSchedule& schedule = app_.Schedule;
    const int bg = c_.BackdropBackground;
    screen_.OpenWindow(window_, tui::FrameStyle::kBlank, {20, 5, 61, 21},
                       {c_.BackdropBorder, bg, c_.BackdropBorder, bg}, "");
    for (const ProfileHeading& heading : kProfileHeadings)
      screen_.WriteAt(heading.Column, heading.Row, c_.ReportHighlightFg, c_.ReportHighlightBg,
                      heading.Text);
    for (const ProfileLabel& label : kProfileLabels)
      screen_.WriteAt(kProfileLabelColumn, label.Row, c_.ReportHeadings, bg, label.Text);
    // Zeros stand in the baseline rows and row 13 until the engine reports. Rows 14 to 16 get a
    // progress word from Working instead, and row 18, the savings, stays without a value until the
    // end.
    for (int row : {6, 7, 8, 13}) Value(row, engine::FormatAmount(0));
    Value(9, engine::FormatMonths(0));

    engine::EngineObserver observer;
    observer.StageStarted = [&](engine::EngineStage stage) {
      if (stage == engine::EngineStage::kSorting)
        Working("  Sorting... Please stand by...", kSorting);
      else
        Working("Computing... Please stand by...", kComputing);
    };
    // The total debt is known even when the payoff is not, so rows 6 and 13 get a figure in either
    // case and just rows 7 to 9 can read as undetermined. This writes without calling Present;
    // Working does that.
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

    // The baseline rows already hold these values; the plan's rows get theirs.
    const std::array<std::string, 9> values = ProfileValues(plan, schedule);
    // Values and labels are paired by index, so both arrays must keep the same order: values[4]
    // goes to row 13 and values[8] to row 18.
    for (std::size_t i = 0; i < values.size(); ++i) Value(kProfileLabels[i].Row, values[i]);

    ShowPrompt(app_, kProfilePrompt);
    for (;;) {
      const platform::Key key = app_.console.WaitKey(false);
      if (key.ch == keys::kEsc.ch) break;
      // Declared inside the loop so that it starts empty for each key; F1 and unlisted keys leave
      // it empty and the loop simply waits again.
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
                                       app_.config.Colours,
                                       app_.Sink,
                                       app_.Plan,
                                       app_.Schedule,
                                       app_.config.ActivePrinter,
                                       FindHelpScreen(HelpId::kViewReports)};
        // Control comes back here when the viewer returns, so several reports can be opened in
        // turn from one engine run.
        reports::ShowReports(context, *report);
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
    // The field covers columns 49 to 61 (49 + 13 - 1), and 61 is also the right edge given to
    // OpenWindow.
    screen_.WriteAt(kProfileValueColumn, row, c_.ReportData, c_.BackdropBackground,
                    tui::FitNumber(text, engine::kFigureWidth));
  }

  // While the engine works: the message on the prompt line and the word in the rows of
  // the figures still to come. The screen is shown at once, as no key is awaited.
  void Working(std::string_view prompt, std::string_view word) {
    ShowPrompt(app_, prompt);
    // These are the plan's interest, money paid and months; the word stays there until the final
    // loop in Run writes the figures.
    for (int row : {14, 15, 16})
      screen_.WriteAt(kProfileValueColumn, row, c_.BackdropHelpCaption, c_.BackdropBackground,
                      word);
    screen_.Present();
  }

  App& app_;
  const config::ColourScheme& c_;
  tui::Screen& screen_;
  // Links OpenWindow to CloseWindow, so it has to last for the whole of Run.
  tui::SavedWindow window_;
};

void ShowNoRecordsBox(App& app) {
  tui::MessageBox box;
  box.Text = kNoRecordsToPrintMessage;
  tui::ShowMessageBox(app.console, box);
}

}  // namespace

std::array<std::string, 9> ProfileValues(const engine::Plan& plan,
                                         const engine::PayoffSchedule& schedule) {
  std::array<std::string, 9> values;
  // The two halves are judged separately. If the baseline is undetermined but the plan is not,
  // values 1 to 3 hold the word while 5 to 8 hold figures.
  const bool baseline_known = !engine::BaselineUndetermined(schedule);
  const bool plan_known = !engine::PlanUndetermined(plan, schedule);
  const auto amount = [](bool known, double value) {
    return known ? engine::FormatAmount(value) : std::string(kUndetermined);
  };
  const auto months = [](bool known, double value) {
    return known ? engine::FormatMonths(value) : std::string(kUndetermined);
  };
  values[0] = engine::FormatAmount(schedule.TotalDebts);
  values[1] = amount(baseline_known, schedule.InterestWithout);
  values[2] = amount(baseline_known, schedule.PaidWithout);
  values[3] = months(baseline_known, schedule.MonthsWithout);
  // The same debt heads both halves, so this repeats values[0] and needs no check.
  values[4] = engine::FormatAmount(schedule.TotalDebts);
  values[5] = amount(plan_known, schedule.InterestUsing);
  values[6] = amount(plan_known, schedule.PaidUsing);
  values[7] = months(plan_known, schedule.MonthsUsing);
  // Savings depend on plan_known alone; the baseline flag is not consulted.
  values[8] = amount(plan_known, schedule.Savings);
  return values;
}

void ShowFinancialProfile(App& app) {
  if (engine::CreditorsInUse(app.Plan) == 0) {
    ShowNoRecordsBox(app);
    return;
  }
  ProfileScreen(app).Run();
}

}  // namespace planner
