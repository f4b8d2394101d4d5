#include "planner/plan_settings.h"

#include <array>
#include <vector>

#include "engine/creditor_rules.h"
#include "planner/backdrop.h"
#include "planner/help_screens.h"
#include "tui/number_field.h"

namespace planner {

namespace {

using platform::Key;
namespace keys = platform::keys;

constexpr std::uint8_t kEnterChar = 13, kEscChar = 27;

// ---- Start month

constexpr int kGridLeft = 18, kGridTop = 11, kMonthCells = 11;
constexpr std::array<std::string_view, 3> kMonthGrid = {
    " January    February   March      April   ",
    " May        June       July       August  ",
    " September  October    November   December",
};

void PaintMonth(App& app, int month, bool highlighted) {
  const config::ColourScheme& c = app.Colours;
  const int column = kGridLeft + (month - 1) % 4 * kMonthCells;
  const int row = kGridTop + (month - 1) / 4;
  if (highlighted)
    app.screen().PaintAttr(column, row, c.PrefHighlightFg, c.PrefHighlightBg, kMonthCells);
  else
    app.screen().PaintAttr(column, row, c.PrefForeground, c.PrefBackground, kMonthCells);
}

// Months in order along the rows, as Right and Left step through them.
std::vector<tui::Rect> MonthCells() {
  std::vector<tui::Rect> cells;
  for (int month = 1; month <= 12; ++month) {
    const int column = kGridLeft + (month - 1) % 4 * kMonthCells;
    const int row = kGridTop + (month - 1) / 4;
    cells.push_back({column, row, column + kMonthCells - 1, row});
  }
  return cells;
}

// The month a move key leads to; the grid wraps along rows and within its columns.
int MonthAfter(int month, Key key) {
  if (key == keys::kRight) return month == 12 ? 1 : month + 1;
  if (key == keys::kLeft) return month == 1 ? 12 : month - 1;
  if (key == keys::kDown) return month <= 8 ? month + 4 : month - 8;
  if (key == keys::kUp) return month <= 4 ? month + 8 : month - 4;
  return month;
}

// ---- Plan kind

constexpr int kPlanRow = 11;
constexpr std::array<int, 2> kPlanLabelColumn = {47, 58};
constexpr int kPlanLabelCells = 8;
constexpr std::array<std::string_view, 2> kPlanExplanation = {
    "Pledge Money Used Immediately    ",
    "Pledge Money Deferred By 1 Month ",
};

void ShowPlan(App& app, int plan, bool highlighted) {
  const config::ColourScheme& c = app.Colours;
  tui::Screen& screen = app.screen();
  const int column = kPlanLabelColumn[plan - 1];
  if (highlighted) {
    screen.WriteAt(10, kPlanRow, c.PrefForeground, c.PrefBackground, kPlanExplanation[plan - 1]);
    screen.PaintAttr(column, kPlanRow, c.PrefHighlightFg, c.PrefHighlightBg, kPlanLabelCells);
  } else {
    screen.PaintAttr(column, kPlanRow, c.PrefForeground, c.PrefBackground, kPlanLabelCells);
  }
}

}  // namespace

void ChooseStartMonth(App& app) {
  tui::Screen& screen = app.screen();
  const config::ColourScheme& c = app.Colours;
  // A loaded plan is not range-checked; the grid only knows months 1..12.
  const int stored = engine::FirstPlanMonth(app.Plan);
  int current = stored;

  ShowPrompt(app, "Use arrow keys   <Enter> Accept   <Esc> No Change    <F2> Previous");
  tui::SavedWindow window;
  screen.OpenShadowWindow(window, tui::FrameStyle::kSingle, {18, 11, 61, 13},
                          {c.PrefBorder, c.PrefBackground, c.PrefBorder, c.PrefBackground}, "");
  for (int line = 0; line < 3; ++line)
    screen.WriteAt(kGridLeft, kGridTop + line, c.PrefForeground, c.PrefBackground,
                   kMonthGrid[line]);
  PaintMonth(app, current, true);

  const std::vector<tui::Rect> months = MonthCells();
  for (;;) {
    tui::ClickMap clicks;
    tui::AddBarItems(clicks, months, current - 1, {.next = keys::kRight, .previous = keys::kLeft});
    const Key key = app.console.WaitKey(false, clicks);
    if (key.ch == kEnterChar) {
      app.Plan.StartMonth = static_cast<std::uint8_t>(current);
      break;
    }
    if (key.ch == kEscChar) break;
    int target = current;
    if (key == keys::kF2)
      target = stored;
    else if (key == keys::kF1)
      ShowHelp(app.console, HelpId::kStartMonth);
    else
      target = MonthAfter(current, key);
    if (target != current) {
      PaintMonth(app, current, false);
      PaintMonth(app, target, true);
      current = target;
    }
  }
  screen.CloseWindow(window);
  ClearPromptLine(app);
}

void ChoosePlanKind(App& app) {
  tui::Screen& screen = app.screen();
  const config::ColourScheme& c = app.Colours;
  int current = engine::IsDeferredPlan(app.Plan) ? 2 : 1;

  tui::SavedWindow window;
  screen.OpenShadowWindow(window, tui::FrameStyle::kSingle, {10, kPlanRow, 65, kPlanRow},
                          {c.PrefBorder, c.PrefBackground, c.PrefBorder, c.PrefBackground}, "");
  screen.WriteAt(kPlanLabelColumn[0], kPlanRow, c.PrefForeground, c.PrefBackground, " Plan 1 ");
  screen.WriteAt(kPlanLabelColumn[1], kPlanRow, c.PrefForeground, c.PrefBackground, " Plan 2 ");
  ShowPlan(app, current, true);
  ShowPrompt(app, "Use Arrow Keys or Press 1 or 2     <Enter> Accept    <Esc> No Change");

  std::vector<tui::Rect> plans;
  for (const int column : kPlanLabelColumn) {
    plans.push_back({column, kPlanRow, column + kPlanLabelCells - 1, kPlanRow});
  }
  for (;;) {
    tui::ClickMap clicks;
    tui::AddBarItems(clicks, plans, current - 1, {.next = keys::kRight, .previous = keys::kLeft});
    const Key key = app.console.WaitKey(false, clicks);
    if (key.ch == kEnterChar) {
      app.Plan.PlanKind = current == 2 ? engine::PlanKind::kDeferred : engine::PlanKind::kImmediate;
      break;
    }
    if (key.ch == kEscChar) break;
    int target = current;
    if (key == keys::kLeft || key == keys::kRight)
      target = 3 - current;
    else if (key.ch == '1' || key.ch == '2')
      target = key.ch - '0';
    else if (key == keys::kF1)
      ShowHelp(app.console, HelpId::kPlan);
    if (target != current) {
      ShowPlan(app, current, false);
      ShowPlan(app, target, true);
      current = target;
    }
  }
  screen.CloseWindow(window);
  ClearPromptLine(app);
}

void InputPledgeMoney(App& app) {
  tui::Screen& screen = app.screen();
  const config::ColourScheme& c = app.Colours;
  constexpr int kRow = 12;
  constexpr std::string_view kLabel = " Enter Pledge Money....... ";

  ShowPrompt(app, "Input a number    <Enter> Accept   <Esc> No Change    <F2> Whoops");
  tui::SavedWindow window;
  screen.OpenShadowWindow(window, tui::FrameStyle::kSingle, {18, kRow, 61, kRow},
                          {c.DialogBorder, c.DialogBackground, c.DialogBorder, c.DialogBackground},
                          "");
  screen.WriteAt(18, kRow, c.DialogForeground, c.DialogBackground, kLabel);

  for (;;) {
    screen.CursorNormal();
    tui::NumberField field;
    field.Value = app.Plan.PledgeMoney;
    PlaceDialogField(field, c, static_cast<int>(18 + kLabel.size()), kRow, 8, false,
                     FindHelpScreen(HelpId::kTotalMonthlyObligation));
    field.Decimals = 2;
    tui::EditNumber(app.console, field);
    if (field.ExitKey != tui::EditorExit::kEnter) break;  // Esc, or F7: the stored amount stays
    const engine::LimitCheck check = engine::CheckPledgeMoney(field.Value);
    if (check == engine::LimitCheck::kTooLow) {
      ShowErrorBox(app, kPledgeNegativeMessage);
    } else if (check == engine::LimitCheck::kTooHigh) {
      ShowErrorBox(app, kPledgeTooLargeMessage);
    } else {
      app.Plan.PledgeMoney = field.Value;
      break;
    }
  }
  screen.CursorHidden();
  screen.CloseWindow(window);
  ClearPromptLine(app);
}

}  // namespace planner
