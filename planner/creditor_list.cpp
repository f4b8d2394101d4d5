/*
 * Shows the plan's creditors as a two-column list with a highlight bar, and lets the user change,
 * add and delete them and set the start month, plan kind and pledge from there.
 * ViewUpdateCreditors owns the window and the key loop; ListScreen draws from the plan, UpdateForm
 * edits one record in place and DeleteCreditor closes the gap a removed record leaves. They meet
 * in ListState: a key sets Target, and the end of the loop moves the bar from Current to Target.
 * Drawing the records overwrites the bar's colours, so the branches that do so also ask for a
 * repaint.
 */
#include "planner/creditor_list.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "engine/creditor_rules.h"
#include "planner/backdrop.h"
#include "planner/creditor_entry.h"
#include "planner/help_screens.h"
#include "planner/plan_settings.h"
#include "tui/box_characters.h"
#include "tui/fit_number.h"
#include "tui/number_field.h"
#include "tui/text_field.h"

namespace planner {

namespace {

namespace keys = platform::keys;

// Rows 8 to 22 are 15 rows of two records each, just enough for the 30 creditors a plan can hold.
constexpr int kFirstListRow = 8;
constexpr int kLastListRow = 22;
// A bar covers columns 3 to 39 in the left half and 42 to 78 in the right one, leaving 40 and 41
// to the dividing lines.
constexpr int kBarCells = 37;

// Each text is 11 characters long, so a newly chosen month covers the one shown before: " May
// " wipes out " September ".
constexpr std::array<std::string_view, 12> kMonthTexts = {
    " January   ", " February  ", " March     ", " April     ", " May       ", " June      ",
    " July      ", " August    ", " September ", " October   ", " November  ", " December  "};

// Where a column of the list starts in the left half; the right half is 39 columns on.
constexpr int kNameColumn = 3, kAprColumn = 17, kBalanceColumn = 23, kPaymentColumn = 32;
constexpr int kRightHalfOffset = 39;
// With these widths the numbers take columns 17 to 21, 23 to 30 and 32 to 39, so the payment ends
// where the bar does.
constexpr int kAprWidth = 5, kAmountWidth = 8;

// Integer division puts two neighbours on one row: records 1 and 2 give 7 + 1 = 8, record 3 gives
// 7 + 2 = 9 and record 30 gives 7 + 15 = 22.
int RecordRow(int k) {
  return 7 + (k + 1) / 2;
}
// Odd records stand in the left half and even ones in the right: the name of record 3 starts at
// column 3, that of record 4 at 3 + 39 = 42.
int RecordColumn(int k, int left_half_column) {
  return k % 2 == 1 ? left_half_column : left_half_column + kRightHalfOffset;
}

// The bars of the records in use, in order, as Right and Left step through them.
std::vector<tui::Rect> RecordCells(int count) {
  std::vector<tui::Rect> cells;
  for (int k = 1; k <= count; ++k) {
    const int column = RecordColumn(k, kNameColumn);
    // Both corners belong to the rectangle, hence the - 1. The cell of record k ends up at index k
    // - 1.
    cells.push_back({column, RecordRow(k), column + kBarCells - 1, RecordRow(k)});
  }
  return cells;
}

// A number right-aligned in its field; only a loaded plan can hold one too wide for it.
std::string FieldNumber(double value, int width) {
  return tui::FitNumber(base::FormatFixed(value, width, 2), width);
}

// Keeps references to the app and the list state, so both must outlive it. In return a switched
// prompt or a changed plan shows at the next draw without being handed over.
class ListScreen {
 public:
  ListScreen(App& app, const ListState& state) : app_(app), c_(app.config.Colours), state_(state) {}

  void ShowListPrompt() { ShowPrompt(app_, state_.SecondPrompt ? kListPromptMore : kListPrompt); }

  // Draws the frame and the plan's settings afresh from the plan. It leaves the records' cells
  // alone, so the key loop can call it after a change of settings without repainting the bar.
  void DrawHeader() {
    tui::Screen& screen = app_.screen();
    const int border = c_.BackdropBorder, bg = c_.BackdropBackground;
    PutChar(screen, 2, 3, tui::kDoubleBox.left_tee, border, bg);
    PutChar(screen, 20, 3, tui::kDoubleBox.bottom_tee, border, bg);
    PutChar(screen, 61, 3, tui::kDoubleBox.bottom_tee, border, bg);
    PutChar(screen, 79, 3, tui::kDoubleBox.right_tee, border, bg);
    PutChar(screen, 2, 23, tui::kDoubleBox.left_tee, border, bg);
    PutChar(screen, 79, 23, tui::kDoubleBox.right_tee, border, bg);
    for (int row : {5, 7}) {
      PutChar(screen, 2, row, tui::kDoubleSingleLeftTee, border, bg);
      screen.WriteAt(3, row, border, bg,
                     std::string(76, static_cast<char>(tui::kSingleBox.horizontal)));
      PutChar(screen, 79, row, tui::kDoubleSingleRightTee, border, bg);
    }
    // The two halves are parted by two lines side by side, each joined to the rules above and
    // below it.
    for (int column : {40, 41}) {
      PutChar(screen, column, 5, tui::kSingleBox.top_tee, border, bg);
      PutChar(screen, column, 6, tui::kSingleBox.vertical, border, bg);
      PutChar(screen, column, 7, tui::kSingleCross, border, bg);
      for (int row = kFirstListRow; row <= kLastListRow; ++row)
        PutChar(screen, column, row, tui::kSingleBox.vertical, border, bg);
      PutChar(screen, column, 23, tui::kDoubleSingleBottomTee, border, bg);
    }

    const engine::Plan& plan = app_.Plan;
    const int headings = c_.ReportHeadings, values = c_.ReportData;
    screen.WriteAt(4, 4, headings, bg, "Plan ");
    screen.WriteAt(9, 4, values, bg,
                   engine::IsDeferredPlan(plan) ? " 2 Deferred  " : " 1 Immediate ");
    screen.WriteAt(26, 4, headings, bg, "Start Month ");
    // The month counts from 1 and the array from 0.
    screen.WriteAt(38, 4, values, bg, kMonthTexts[engine::FirstPlanMonth(plan) - 1]);
    // The label moves with the length of the amount, so columns 49 to 74 are blanked first.
    // Otherwise parts of the old label would remain when the pledge goes from a longer to a
    // shorter number.
    screen.WriteAt(49, 4, headings, bg, std::string(26, ' '));
    // The pledge text ends at column 77, its label right before it. The amount has the
    // room the label leaves after the month (columns 63..76); a loaded one wider than that
    // shows as stars.
    constexpr int kPledgeWidth = 14;
    const std::string pledge =
        " " + tui::FitNumber(base::FormatFixed(plan.PledgeMoney, 2), kPledgeWidth) + " ";
    // The length includes a blank on each side. A pledge of 250.00 makes 8 characters: the label
    // starts at 65 - 8 = 57 and the amount's text runs from 78 - 8 = 70 to 77. The widest, 16
    // characters, puts the label at 49, right after the month.
    const int length = static_cast<int>(pledge.size());
    screen.WriteAt(65 - length, 4, headings, bg, "Pledge Money");
    screen.WriteAt(78 - length, 4, values, bg, pledge);

    for (int column : {3, 42}) screen.WriteAt(column, 6, headings, bg, "Creditor");
    for (int column : {19, 58}) screen.WriteAt(column, 6, headings, bg, "APR");
    for (int column : {24, 63}) screen.WriteAt(column, 6, headings, bg, "Balance");
    for (int column : {33, 72}) screen.WriteAt(column, 6, headings, bg, "Payment");
    ShowListPrompt();
  }

  // Writes only the records in use and erases nothing behind them, so a list that became shorter
  // needs Redraw. The texts are written in the plain colours, which breaks up the bar if it stands
  // on a record; the caller has to paint it again.
  void DrawList() {
    tui::Screen& screen = app_.screen();
    const int values = c_.ReportData, bg = c_.BackdropBackground;
    const int count = engine::CreditorsInUse(app_.Plan);
    for (int k = 1; k <= count; ++k) {
      const engine::Creditor& creditor = app_.Plan.Creditors[k - 1];
      const int row = RecordRow(k);
      screen.WriteAt(RecordColumn(k, kNameColumn), row, values, bg, PaddedName(creditor.Name));
      screen.WriteAt(RecordColumn(k, kAprColumn), row, values, bg,
                     FieldNumber(creditor.Apr, kAprWidth));
      screen.WriteAt(RecordColumn(k, kBalanceColumn), row, values, bg,
                     FieldNumber(creditor.Balance, kAmountWidth));
      screen.WriteAt(RecordColumn(k, kPaymentColumn), row, values, bg,
                     FieldNumber(creditor.MinimumPayment, kAmountWidth));
    }
    ShowListPrompt();
  }

  void PaintBar(int k, bool highlighted) {
    // A number outside the table has no cells, so it is ignored. A row within the table but past
    // the last record is still painted, which clears the old bar after the last record was
    // deleted.
    if (k < 1 || k > engine::kMaxCreditors) return;
    tui::Screen& screen = app_.screen();
    const int column = RecordColumn(k, kNameColumn), row = RecordRow(k);
    // Without colours the bar is shown by inverse video, since the scheme's colours could not set
    // it apart.
    if (screen.IsMonochrome()) {
      if (highlighted)
        screen.PaintInverse(column, row, kBarCells);
      else
        screen.PaintPlain(column, row, kBarCells);
    } else if (highlighted) {
      screen.PaintAttr(column, row, c_.ReportHighlightFg, c_.ReportHighlightBg, kBarCells);
    } else {
      screen.PaintAttr(column, row, c_.ReportData, c_.BackdropBackground, kBarCells);
    }
  }

  // The text window has to be cleared first, because DrawList would leave the row of a deleted
  // record standing. The bar is not drawn again here.
  void Redraw() {
    app_.screen().ClearTextWindow();
    DrawHeader();
    DrawList();
  }

 private:
  App& app_;
  const config::ColourScheme& c_;
  const ListState& state_;
};

// The update form: one field after another, moving with Enter, Tab and the arrows.
class UpdateForm {
 public:
  UpdateForm(App& app, int k) : app_(app), c_(app.config.Colours), k_(k) {}

  void Run() {
    // A reference into the plan: each field that passes its checks changes the plan at once, not
    // when the form is closed.
    engine::Creditor& slot = app_.Plan.Creditors[k_ - 1];
    tui::Screen& screen = app_.screen();
    tui::SavedWindow window;
    screen.OpenShadowWindow(
        window, tui::FrameStyle::kSingle, {kLeft, kTop, kRight, kBottom},
        {c_.DialogBorder, c_.DialogBackground, c_.DialogBorder, c_.DialogBackground}, "");
    const int fg = c_.DialogForeground, bg = c_.DialogBackground;
    screen.WriteAt(kLeft, kTop, fg, bg, RecordNumberLine(k_));
    // The form opens with its four values visible, unlike the entry dialog, because the user may
    // visit the fields in any order.
    for (int field = 1; field <= 4; ++field) {
      screen.WriteAt(kLeft, RowOf(field), fg, bg, kFields[field - 1].label);
      screen.WriteAt(kFieldColumn, RowOf(field), fg, bg, ShownValue(slot, field));
    }

    // Taken before the first edit, so that Esc can undo the fields already accepted as well as the
    // one being edited.
    const engine::Creditor saved = slot;
    int field = 1;
    for (bool finished = false; !finished;) {
      const tui::EditorExit exit_key = EditField(slot, field);
      switch (exit_key) {
        case tui::EditorExit::kEnter:
        case tui::EditorExit::kTab:
        case tui::EditorExit::kDown:
          // The fields form a ring: forward from the payment leads to the name, and back from the
          // name to the payment.
          field = field == 4 ? 1 : field + 1;
          break;
        case tui::EditorExit::kShiftTab:
        case tui::EditorExit::kUp:
          field = field == 1 ? 4 : field - 1;
          break;
        case tui::EditorExit::kF7:
          // The payment's bounds follow the rate and balance, which may have changed since
          // the payment was accepted: a payment below the interest never clears the debt.
          if (const std::string message = PaymentBoundsMessage(slot, slot.MinimumPayment);
              !message.empty()) {
            // The form stays open and goes to the payment, which the user must bring within the
            // new bounds before F7 can finish. Esc still leaves at this point, with the old values
            // restored.
            ShowErrorBox(app_, message);
            field = 4;
          } else {
            finished = true;
          }
          break;
        case tui::EditorExit::kEsc:
          slot.Name = saved.Name;
          slot.Apr = saved.Apr;
          slot.Balance = saved.Balance;
          slot.MinimumPayment = saved.MinimumPayment;
          finished = true;
          break;
        // Another exit key leaves field unchanged, so the same field is opened again with the
        // value just stored.
        default:
          break;
      }
    }

    screen.CloseWindow(window);
    ClearPromptLine(app_);
    screen.CursorHidden();
  }

 private:
  static constexpr int kLeft = 17, kTop = 9, kRight = 63, kBottom = 14;
  static constexpr int kFieldColumn = 52;  // 17 + the label width of 35

  struct FormField {
    std::string_view label;
    std::string_view prompt;
    int max_len;
  };
  static constexpr std::array<FormField, 4> kFields = {{
      {" Update Creditor Name............. ",
       "Update Creditor   <F1> Help  <F2> Whoops  <Esc> Abandon  <F7> Done", engine::kNameLength},
      {" Update Annual Percentage Rate.... ",
       "Update APR        <F1> Help  <F2> Whoops  <Esc> Abandon  <F7> Done", 5},
      {" Update Current Balance........... ",
       "Update Balance    <F1> Help  <F2> Whoops  <Esc> Abandon  <F7> Done", 8},
      {" Update Minimum Monthly Payment... ",
       "Update Payment    <F1> Help  <F2> Whoops  <Esc> Abandon  <F7> Done", 8},
  }};

  static int RowOf(int field) { return 10 + field; }

  // The stored value as the form first shows it, in its field's cells.
  static std::string ShownValue(const engine::Creditor& slot, int field) {
    // A number is formatted and fitted below, but a name is only cut, so a longer one from a
    // loaded plan cannot run past its field.
    if (field == 1) return slot.Name.substr(0, engine::kNameLength);
    const double value = field == 2 ? slot.Apr : field == 3 ? slot.Balance : slot.MinimumPayment;
    // The width includes the extra cells a number field has beyond its character limit, so the
    // value shown here fits the cells the editor will use.
    return tui::FitNumber(base::FormatFixed(value, 2),
                          kFields[field - 1].max_len + tui::kNumberFieldExtraCells);
  }

  void Place(tui::FieldSettings& editor, int field) {
    PlaceDialogField(editor, c_, kFieldColumn, RowOf(field), kFields[field - 1].max_len, true,
                     FindHelpScreen(HelpId::kUpdateRecord));
  }

  void Prepare(int field) {
    ShowPrompt(app_, kFields[field - 1].prompt);
    if (field > 1) {
      app_.screen().WriteAt(kLeft, RowOf(field), c_.DialogForeground, c_.DialogBackground,
                            kFields[field - 1].label);
    }
  }

  // A failed check shows its box and makes the exit key none; the checks after it still
  // run, so one value can bring up two boxes.
  void Reject(tui::EditorExit& exit_key, std::string_view message) {
    ShowErrorBox(app_, message);
    exit_key = tui::EditorExit::kNone;
  }

  // Edits the field until it ends with Esc or its value passes the checks; answers the
  // exit key.
  tui::EditorExit EditField(engine::Creditor& slot, int field) {
    for (;;) {
      Prepare(field);
      // An exit key of none is the sign of a refused value. The field is then opened again with
      // the stored value, not with the text that was refused.
      tui::EditorExit exit_key = field == 1 ? EditName(slot) : EditAmount(slot, field);
      if (exit_key != tui::EditorExit::kNone) return exit_key;
    }
  }

  tui::EditorExit EditName(engine::Creditor& slot) {
    tui::TextField editor;
    Place(editor, 1);
    std::string shown = slot.Name;
    // The stored name is padded with blanks, which the user should not have to delete before
    // typing on. For a name of blanks alone the search finds nothing, and the wrap of its result
    // to 0 makes erase empty the string.
    shown.erase(shown.find_last_not_of(' ') + 1);
    editor.Text = shown;
    tui::EditText(app_.console, editor);
    tui::EditorExit exit_key = editor.ExitKey;
    // Esc is answered before any check, so a wrong entry can be abandoned without an error box.
    if (exit_key == tui::EditorExit::kEsc) return exit_key;
    const std::string name = CleanName(editor.Text);
    if (name.empty()) Reject(exit_key, kBlankNameMessage);
    // Reject has changed the exit key if the name was blank, so this test keeps the old name in
    // that case.
    if (exit_key != tui::EditorExit::kNone) slot.Name = PaddedName(name);
    return exit_key;
  }

  tui::EditorExit EditAmount(engine::Creditor& slot, int field) {
    // Refers to the member of the slot that this field edits, so the single assignment at the end
    // serves the rate, the balance and the payment.
    double& stored = field == 2 ? slot.Apr : field == 3 ? slot.Balance : slot.MinimumPayment;
    tui::NumberField editor;
    Place(editor, field);
    editor.Decimals = 2;
    editor.Value = stored;
    tui::EditNumber(app_.console, editor);
    tui::EditorExit exit_key = editor.ExitKey;
    if (exit_key == tui::EditorExit::kEsc) return exit_key;
    const double value = editor.Value;
    if (field == 2) {
      const engine::LimitCheck check = engine::CheckApr(value);
      if (check == engine::LimitCheck::kTooLow) Reject(exit_key, kNegativeAprMessage);
      if (check == engine::LimitCheck::kTooHigh) Reject(exit_key, kAprTooLargeMessage);
    } else if (field == 3) {
      // The checks are made on the rounded balance, the same amount that is stored if they pass.
      const double b = engine::RoundToCents(value);
      // The limits and the comparison with the payment are independent tests. With a stored
      // payment of 25.00, a balance of 0 first brings up the box for a balance that is not
      // positive and then the one for a balance below the payment.
      const engine::LimitCheck check = engine::CheckBalance(b);
      if (check == engine::LimitCheck::kTooLow) Reject(exit_key, kBalanceNotPositiveMessage);
      if (check == engine::LimitCheck::kTooHigh) Reject(exit_key, kBalanceTooLargeMessage);
      // Both in cents: a payment loaded from a plan file may lie a hair above its cents.
      if (engine::RoundToCents(slot.MinimumPayment) > b)
        Reject(exit_key, BalanceBelowPaymentMessage(slot.MinimumPayment));
    } else if (const std::string message = PaymentBoundsMessage(slot, value); !message.empty()) {
      Reject(exit_key, message);
    }
    if (exit_key != tui::EditorExit::kNone)
      stored = field == 3 ? engine::RoundToCents(value) : value;
    return exit_key;
  }

  App& app_;
  const config::ColourScheme& c_;
  int k_;
};

}  // namespace

// Left and Right step through the numbers and wrap at the ends, while Up and Down move by 2 and so
// stay in their half. Any other key answers the current record, which lets the caller pass on keys
// it does not know.
int ArrowTarget(platform::Key key, int current, int count) {
  // With no records there is nothing to wrap to, and the last odd and even numbers would make no
  // sense.
  if (count < 1) return current;
  const int last_odd = count % 2 == 1 ? count : count - 1;
  const int last_even = count % 2 == 0 ? count : count - 1;
  if (key == keys::kRight) return current >= count ? 1 : current + 1;
  if (key == keys::kLeft) return current <= 1 ? count : current - 1;
  if (key == keys::kDown) {
    // The last two records have nothing below them, so Down goes to the top of the same half. With
    // 5 records, 3 leads to 5, 5 to 1 and 4 to 2.
    if (current >= count - 1) return current % 2 == 1 ? 1 : 2;
    return current + 2;
  }
  if (key == keys::kUp) {
    // The way back up ends at the lowest record of the same half: with 5 records, 1 leads to 5 and
    // 2 to 4.
    if (current == 1) return last_odd;
    if (current == 2) return last_even;
    return current - 2;
  }
  return current;
}

void UpdateCreditorRecord(App& app, int k) {
  // Keeps the form off slots that hold no creditor, since it would edit whatever number it is
  // given.
  if (k < 1 || k > engine::CreditorsInUse(app.Plan)) return;
  UpdateForm(app, k).Run();
}

// Removes the current record, moves those after it up one slot and redraws the list without the
// bar. Painting the bar and setting Current are left to the caller, except when the list becomes
// empty.
void DeleteCreditor(App& app, ListState& state) {
  engine::Plan& plan = app.Plan;
  const int count = engine::CreditorsInUse(plan);
  const int current = state.Current;
  if (current < 1 || current > count) return;
  // The last creditor leaves no list to draw. Both positions become 0, and the caller is expected
  // to look at the count and close the screen.
  if (count == 1) {
    ClearCreditor(plan.Creditors[0]);
    state.Current = state.Target = 0;
    plan.CreditorCount = 0;
    return;
  }
  // The elimination ratios stay in their slots; the engine recomputes them before use.
  for (int k = current; k < count; ++k) {
    // Runs upwards so that each record is read before it is overwritten: deleting 2 of 4 copies
    // the third slot into the second, then the fourth into the third.
    engine::Creditor& to = plan.Creditors[k - 1];
    engine::Creditor& from = plan.Creditors[k];
    to.Name = std::move(from.Name);
    to.Apr = from.Apr;
    to.Balance = from.Balance;
    to.MinimumPayment = from.MinimumPayment;
  }
  // The last slot still has its old amounts and a name that was moved from, so it is cleared to be
  // free for the next entry.
  ClearCreditor(plan.Creditors[count - 1]);
  // If the bar stood on the last record its number no longer exists, and it steps back by one.
  // Otherwise the number stays and now means the record that moved up.
  if (state.Target == count) --state.Target;
  plan.CreditorCount = static_cast<std::uint8_t>(count - 1);
  // The count must be lowered before this, as the drawing takes the number of records from the
  // plan.
  ListScreen(app, state).Redraw();
}

void ViewUpdateCreditors(App& app) {
  if (engine::CreditorsInUse(app.Plan) == 0) {
    ShowErrorBox(app, kNoRecordsToViewMessage);
    return;
  }
  tui::Screen& screen = app.screen();
  const config::ColourScheme& c = app.config.Colours;
  tui::SavedWindow window;
  screen.OpenWindow(
      window, tui::FrameStyle::kDouble, {4, 4, 77, 22},
      {c.BackdropBorder, c.BackdropBackground, c.BackdropBorder, c.BackdropBackground}, "");
  // The text window is one column wider on each side than the frame's rectangle and is the area
  // Redraw clears, so it has to reach over the bars from column 3 to 78.
  screen.SetTextWindow(3, 4, 78, 22);

  ListState state;
  ListScreen list(app, state);
  list.DrawHeader();
  list.DrawList();
  list.PaintBar(state.Current, true);

  bool done = false;
  bool repaint = false;
  while (!done) {
    // A click moves the bar; a click on the highlighted record opens it.
    tui::ClickMap clicks;
    // The map is built anew on each pass because adding and deleting change the number of bars.
    // The selected item is given from 0, hence the - 1.
    tui::AddBarItems(clicks, RecordCells(engine::CreditorsInUse(app.Plan)), state.Current - 1,
                     {.next = keys::kRight, .previous = keys::kLeft, .choose_on_move = false});
    const platform::Key key = app.console.WaitKey(false, clicks);
    const int count = engine::CreditorsInUse(app.Plan);
    if (key.ch == keys::kEnter.ch) {
      UpdateCreditorRecord(app, state.Current);
      // The form may have changed values shown in the list. Drawing them takes the bar's colours
      // away, so repaint is set even though the bar does not move.
      list.DrawList();
      repaint = true;
    } else if (key.ch == keys::kEsc.ch) {
      done = true;
    } else if (key == keys::kF1) {
      ShowHelp(app.console, HelpId::kViewUpdate);
    } else if (key == keys::kF2) {
      ChooseStartMonth(app);
      list.DrawHeader();
    } else if (key == keys::kF3) {
      ChoosePlanKind(app);
      list.DrawHeader();
    } else if (key == keys::kF4) {
      InputPledgeMoney(app);
      list.DrawHeader();
    } else if (key == keys::kF5) {
      EnterCreditors(app);
      list.DrawList();
      repaint = true;
    } else if (key == keys::kF9) {
      DeleteCreditor(app, state);
      // Deleting the only record ends the screen, in the same way as opening it with an empty plan
      // shows a message instead.
      done = engine::CreditorsInUse(app.Plan) == 0;
      repaint = true;
    } else if (key == keys::kAltF1) {
      state.SecondPrompt = !state.SecondPrompt;
      list.ShowListPrompt();
    } else if (key.ch == 0) {
      // Keys without a character, the arrows among them, end up here. Those ArrowTarget does not
      // know leave Target at Current, and nothing is repainted.
      state.Target = ArrowTarget(key, state.Current, count);
    }
    // Leaves before the bar is painted, because after the last deletion there is no record for it.
    if (done) break;
    if (state.Target != state.Current || repaint) {
      // The old bar is removed before the new one is painted. When only a repaint is due both
      // calls hit the same record, and this order leaves it highlighted.
      list.PaintBar(state.Current, false);
      list.PaintBar(state.Target, true);
      state.Current = state.Target;
      repaint = false;
    }
  }

  screen.CloseWindow(window);
  ClearPromptLine(app);
}

}  // namespace planner
