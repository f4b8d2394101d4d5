/*
 * Shows the three settings dialogs and writes an accepted value into app.Plan. The month and plan
 * dialogs give a tui::BarPicker the item rectangles and a paint callback, and its 1-based current
 * item is directly the month or plan number. The money dialog repeats a number field until the
 * amount passes the engine's check or the user leaves. Each dialog saves what lies under its
 * window, then closes the window and clears the prompt line on one common exit path, so a return
 * added in between would leave the window on the screen.
 */
#include "planner/plan_settings.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "engine/creditor_rules.h"
#include "planner/backdrop.h"
#include "planner/help_screens.h"
#include "tui/bar_picker.h"
#include "tui/number_field.h"

namespace planner {

namespace {

using platform::Key;
namespace keys = platform::keys;

// ---- Start month

constexpr int kGridLeft = 18, kGridTop = 11, kMonthCells = 11;
// The names start every kMonthCells characters, in step with the cells that PaintMonth and
// MonthCells compute. Changing the spacing here without kMonthCells would put the bar beside the
// names.
constexpr std::array<std::string_view, 3> kMonthGrid = {
    " January    February   March      April   ",
    " May        June       July       August  ",
    " September  October    November   December",
};

// Recolours the cell and leaves its text alone. Month 7 gives column 18 + 6 % 4 * 11 = 40 and row
// 11 + 6 / 4 = 12, where July stands in the grid.
void PaintMonth(App& app, int month, bool highlighted) {
  const config::ColourScheme& c = app.config.Colours;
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
    // The right edge is inclusive, so month 1 covers columns 18 to 28 and month 2 starts at 29.
    // Position and width must agree with PaintMonth, or the picker's items and the painted bar
    // drift apart.
    cells.push_back({column, row, column + kMonthCells - 1, row});
  }
  return cells;
}

// The month a move key leads to; the grid wraps along rows and within its columns.
std::optional<int> MonthAfter(Key key, int month) {
  if (key == keys::kRight) return month == 12 ? 1 : month + 1;
  if (key == keys::kLeft) return month == 1 ? 12 : month - 1;
  // Down adds a row of four and from the last row returns to the first in the same column: 8 leads
  // to 12, 9 to 1 and 12 to 4. Up is the reverse, so 1 leads to 9.
  if (key == keys::kDown) return month <= 8 ? month + 4 : month - 8;
  if (key == keys::kUp) return month <= 4 ? month + 8 : month - 4;
  // No value tells the caller that the key is not a move.
  return std::nullopt;
}

// ---- Plan kind

constexpr int kPlanRow = 11;
// Where the two labels start. The written labels, the picker's rectangles and the highlight all
// use these columns, so the three move together.
constexpr std::array<int, 2> kPlanLabelColumn = {47, 58};
constexpr int kPlanLabelCells = 8;
// Both texts are padded to 33 characters, so that writing one fully covers the other and no tail
// of the longer one remains.
constexpr std::array<std::string_view, 2> kPlanExplanation = {
    "Pledge Money Used Immediately    ",
    "Pledge Money Deferred By 1 Month ",
};

// Only highlighting writes the explanation; taking the highlight off just recolours the label. The
// text on the left therefore belongs to the plan highlighted last.
void ShowPlan(App& app, int plan, bool highlighted) {
  const config::ColourScheme& c = app.config.Colours;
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
  const config::ColourScheme& c = app.config.Colours;
  // A loaded plan is not range-checked; the grid only knows months 1..12.
  const int stored = engine::FirstPlanMonth(app.Plan);

  ShowPrompt(app, "Use arrow keys   <Enter> Accept   <Esc> No Change    <F2> Previous");
  tui::SavedWindow window;
  screen.OpenShadowWindow(window, tui::FrameStyle::kSingle, {18, 11, 61, 13},
                          {c.PrefBorder, c.PrefBackground, c.PrefBorder, c.PrefBackground}, "");
  for (int line = 0; line < 3; ++line)
    screen.WriteAt(kGridLeft, kGridTop + line, c.PrefForeground, c.PrefBackground,
                   kMonthGrid[line]);

  tui::BarPicker picker(
      app.console,
      {.items = MonthCells(),
       .paint = [&app](int month, bool highlighted) { PaintMonth(app, month, highlighted); },
       .previous = keys::kLeft,
       .next = keys::kRight,
       .move = MonthAfter,
       .help = [&app] { ShowHelp(app.console, HelpId::kStartMonth); },
       .own_keys = [stored](Key key, int) -> tui::BarStep {
         // F2 only moves the bar back to the month in force when the dialog opened; the plan
         // itself has not been touched yet. Other keys give an empty step.
         if (key == keys::kF2) return {.move_to = stored};
         return {};
       }},
      stored);
  // Has to follow the writing of the grid, because WriteAt sets colours as well as text and would
  // wipe out the bar.
  picker.Highlight();
  // The picker has twelve items, so the chosen number fits the narrow cast and needs no conversion
  // to be a month.
  if (picker.Run() == tui::BarOutcome::kChosen)
    app.Plan.StartMonth = static_cast<std::uint8_t>(picker.current());
  screen.CloseWindow(window);
  ClearPromptLine(app);
}

void ChoosePlanKind(App& app) {
  tui::Screen& screen = app.screen();
  const config::ColourScheme& c = app.config.Colours;

  tui::SavedWindow window;
  screen.OpenShadowWindow(window, tui::FrameStyle::kSingle, {10, kPlanRow, 65, kPlanRow},
                          {c.PrefBorder, c.PrefBackground, c.PrefBorder, c.PrefBackground}, "");
  screen.WriteAt(kPlanLabelColumn[0], kPlanRow, c.PrefForeground, c.PrefBackground, " Plan 1 ");
  screen.WriteAt(kPlanLabelColumn[1], kPlanRow, c.PrefForeground, c.PrefBackground, " Plan 2 ");

  std::vector<tui::Rect> plans;
  for (const int column : kPlanLabelColumn) {
    plans.push_back({column, kPlanRow, column + kPlanLabelCells - 1, kPlanRow});
  }
  tui::BarPicker picker(
      app.console,
      {.items = std::move(plans),
       .paint = [&app](int plan, bool highlighted) { ShowPlan(app, plan, highlighted); },
       .previous = keys::kLeft,
       .next = keys::kRight,
       .help = [&app] { ShowHelp(app.console, HelpId::kPlan); },
       .own_keys = [](Key key, int) -> tui::BarStep {
         // The digit becomes the item number, '2' - '0' being 2, and moves the bar there. Choosing
         // still goes through the picker's outcome below.
         if (key.ch == '1' || key.ch == '2') return {.move_to = key.ch - '0'};
         return {};
       }},
      engine::IsDeferredPlan(app.Plan) ? 2 : 1);
  // Also puts up the first explanation, since that text is written only by the paint callback for
  // a highlighted plan.
  picker.Highlight();
  ShowPrompt(app, "Use Arrow Keys or Press 1 or 2     <Enter> Accept    <Esc> No Change");

  if (picker.Run() == tui::BarOutcome::kChosen) {
    app.Plan.PlanKind =
        picker.current() == 2 ? engine::PlanKind::kDeferred : engine::PlanKind::kImmediate;
  }
  screen.CloseWindow(window);
  ClearPromptLine(app);
}

void InputPledgeMoney(App& app) {
  tui::Screen& screen = app.screen();
  const config::ColourScheme& c = app.config.Colours;
  constexpr int kRow = 12;
  constexpr std::string_view kLabel = " Enter Pledge Money....... ";

  ShowPrompt(app, "Input a number    <Enter> Accept   <Esc> No Change    <F2> Whoops");
  tui::SavedWindow window;
  screen.OpenShadowWindow(window, tui::FrameStyle::kSingle, {18, kRow, 61, kRow},
                          {c.DialogBorder, c.DialogBackground, c.DialogBorder, c.DialogBackground},
                          "");
  screen.WriteAt(18, kRow, c.DialogForeground, c.DialogBackground, kLabel);

  // Each round starts with a fresh field holding the stored amount, so a rejected entry is dropped
  // and not offered again for correction. The cursor is switched on inside the loop so that it
  // shows again after an error box.
  for (;;) {
    screen.CursorNormal();
    tui::NumberField field;
    field.Value = app.Plan.PledgeMoney;
    // The field begins right after the label: 18 plus its 27 characters is column 45.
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
      // The only place the amount is stored, reached when the check finds it neither too low nor
      // too high.
      app.Plan.PledgeMoney = field.Value;
      break;
    }
  }
  // Both ways out of the loop come through here, so the cursor is hidden again whether the amount
  // was accepted or not.
  screen.CursorHidden();
  screen.CloseWindow(window);
  ClearPromptLine(app);
}

}  // namespace planner
