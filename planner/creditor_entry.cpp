/*
 * Appends creditors to the plan through a dialog that asks for name, rate, balance and payment in
 * turn, and supplies the name handling and limit messages that the update form uses too.
 * EnterCreditors turns a full table away and otherwise runs EntryWindow, which writes each
 * accepted value straight into the first slot past CreditorCount. The count goes up only after the
 * payment is accepted, so a half-entered record is never counted, and Esc clears its slot. The
 * payment has to come last, because its bounds are worked out from the creditor's other values.
 */
#include "planner/creditor_entry.h"

#include <algorithm>
#include <cstdint>

#include "base/numbers.h"
#include "engine/creditor_rules.h"
#include "planner/backdrop.h"
#include "planner/help_screens.h"
#include "tui/number_field.h"
#include "tui/text_field.h"

namespace planner {

namespace {

constexpr int kLeft = 17, kTop = 9, kRight = 62, kBottom = 14;
constexpr int kFieldColumn = 51;  // 17 + the label width of 34
constexpr int kNameRow = 11, kRateRow = 12, kBalanceRow = 13, kPaymentRow = 14;

// Only these two keys accept a field here. After any other exit except Esc the field is asked
// again from the start, with what was typed dropped.
bool Accepting(tui::EditorExit exit) {
  return exit == tui::EditorExit::kEnter || exit == tui::EditorExit::kF7;
}

// One of the four entry fields: its label, prompt line and help screen.
struct EntryField {
  int row;
  std::string_view label;
  std::string_view prompt;
  HelpId help;
  // The most characters the editor takes: 99.99 fills the 5 of the rate, and 99999.99 the 8 of an
  // amount.
  int max_len;
};

constexpr EntryField kName{kNameRow, " Enter Creditor Name............. ",
                           "Input Creditor Name and press <Enter>   or   <Esc> To Quit",
                           HelpId::kCreditorName, engine::kNameLength};
constexpr EntryField kRate{kRateRow, " Enter Annual Percentage Rate.... ",
                           "Input Annual Percentage Rate and press <Enter>   or   <Esc> To Quit",
                           HelpId::kAnnualPercentageRate, 5};
constexpr EntryField kBalance{kBalanceRow, " Enter Current Balance........... ",
                              "Input Current Balance and press <Enter>   or   <Esc> To Quit",
                              HelpId::kStartingBalance, 8};
constexpr EntryField kPayment{
    kPaymentRow, " Enter Minimum Monthly Payment... ",
    "Input Minimum Monthly Payment and press <Enter>   or   <Esc> To Quit",
    HelpId::kMinimumMonthlyPayment, 8};

// Works directly on the plan's table and keeps no copy of the record being entered. The caller
// must make sure there is a free slot before calling Run.
class EntryWindow {
 public:
  explicit EntryWindow(App& app) : app_(app), c_(app.config.Colours) {}

  void Run() {
    engine::Plan& plan = app_.Plan;
    int entry_count = plan.CreditorCount;
    // Record numbers count from 1 and slots from 0: with 3 creditors in the plan the new one is
    // record 4 and goes into Creditors[3].
    int record = entry_count + 1;
    bool done = false;

    tui::Screen& screen = app_.screen();
    screen.OpenShadowWindow(
        window_, tui::FrameStyle::kSingle, {kLeft, kTop, kRight, kBottom},
        {c_.DialogBorder, c_.DialogBackground, c_.DialogBorder, c_.DialogBackground}, "");
    WriteRecordLine(record);

    // The name is asked before the loop and again at its end, so each pass begins with a slot
    // whose name is already accepted.
    done = !AskName(plan.Creditors[record - 1]);
    while (!done) {
      engine::Creditor& slot = plan.Creditors[record - 1];
      // The order matters, since the payment check reads the rate and balance stored just before
      // it. Esc in one of the three has already cleared the slot, so leaving here needs no
      // clean-up and the count stays as it was.
      if (!AskRate(slot) || !AskBalance(slot) || !AskPayment(slot)) break;
      ++entry_count;
      plan.CreditorCount = static_cast<std::uint8_t>(entry_count);
      ++record;
      // Wipes the finished record's labels and values. The labels of the next one come back one by
      // one as Prepare reaches each field.
      screen.SetTextWindow(kLeft, kTop, kRight, kBottom);
      screen.ClearTextWindow();
      WriteRecordLine(record);

      // This test must come before the next name is asked: after the thirtieth creditor record is
      // 31, and there is no slot for it.
      if (entry_count >= engine::kMaxCreditors) {
        ShowErrorBox(app_, kLastRecordMessage);
        done = true;
      } else if (!AskName(plan.Creditors[record - 1])) {
        done = true;
      }
    }
    screen.CloseWindow(window_);
    ClearPromptLine(app_);
    screen.CursorHidden();
  }

 private:
  void WriteRecordLine(int record) {
    app_.screen().WriteAt(kLeft, kTop, c_.DialogForeground, c_.DialogBackground,
                          RecordNumberLine(record));
  }

  void Prepare(const EntryField& field) {
    ShowPrompt(app_, field.prompt);
    app_.screen().WriteAt(kLeft, field.row, c_.DialogForeground, c_.DialogBackground, field.label);
  }

  void Place(tui::FieldSettings& editor, const EntryField& field) {
    PlaceDialogField(editor, c_, kFieldColumn, field.row, field.max_len, false,
                     FindHelpScreen(field.help));
  }

  // Edits a number from 0 until it is accepted and passes check (which shows its own
  // error box and answers false), or until Esc, which discards the record and answers false.
  template <typename Check>
  bool AskNumber(const EntryField& field, engine::Creditor& slot, double& value, Check check) {
    for (;;) {
      Prepare(field);
      tui::NumberField editor;
      Place(editor, field);
      editor.Decimals = 2;
      editor.Value = 0;
      tui::EditNumber(app_.console, editor);
      if (editor.ExitKey == tui::EditorExit::kEsc) {
        ClearCreditor(slot);  // the partial record goes; the slot stays free
        return false;
      }
      if (!Accepting(editor.ExitKey)) continue;
      // The check is given the editor's own value and may change it. What is stored afterwards is
      // the changed value.
      if (check(editor.Value)) {
        value = editor.Value;
        return true;
      }
    }
  }

  bool AskName(engine::Creditor& slot) {
    for (;;) {
      app_.screen().CursorNormal();
      Prepare(kName);
      tui::TextField editor;
      Place(editor, kName);
      tui::EditText(app_.console, editor);
      if (editor.ExitKey == tui::EditorExit::kEsc) {
        ClearCreditor(slot);  // the partial record goes; the slot stays free
        return false;
      }
      if (!Accepting(editor.ExitKey)) continue;
      const std::string name = CleanName(editor.Text);
      if (name.empty()) {
        ShowErrorBox(app_, kBlankNameMessage);
        continue;
      }
      slot.Name = PaddedName(name);
      return true;
    }
  }

  bool AskRate(engine::Creditor& slot) {
    return AskNumber(kRate, slot, slot.Apr, [&](double r) {
      return Passes(engine::CheckApr(r), kNegativeAprMessage, kAprTooLargeMessage);
    });
  }

  bool AskBalance(engine::Creditor& slot) {
    return AskNumber(kBalance, slot, slot.Balance, [&](double& b) {
      // Taking the value by reference lets the rounded balance be both tested and stored, so a
      // balance that rounds to zero is refused as zero.
      b = engine::RoundToCents(b);
      return Passes(engine::CheckBalance(b), kBalanceNotPositiveMessage, kBalanceTooLargeMessage);
    });
  }

  bool AskPayment(engine::Creditor& slot) {
    return AskNumber(kPayment, slot, slot.MinimumPayment, [&](double p) {
      const std::string message = PaymentBoundsMessage(slot, p);
      if (!message.empty()) ShowErrorBox(app_, message);
      return message.empty();
    });
  }

  // Shows the box of the limit a value breaks; true when it breaks none.
  bool Passes(engine::LimitCheck check, std::string_view too_low, std::string_view too_high) {
    if (check == engine::LimitCheck::kAccepted) return true;
    ShowErrorBox(app_, check == engine::LimitCheck::kTooLow ? too_low : too_high);
    return false;
  }

  App& app_;
  const config::ColourScheme& c_;
  tui::SavedWindow window_;
};

}  // namespace

void ClearCreditor(engine::Creditor& slot) {
  slot.Name.clear();
  slot.Apr = 0;
  slot.Balance = 0;
  slot.MinimumPayment = 0;
}

std::string PaymentTooLowMessage(double lowest) {
  return " Payment must be greater than or equal to $" + base::FormatFixed(lowest, 2) +
         "     Press <Esc> ";
}

std::string PaymentTooHighMessage(double highest) {
  return " Payment must be less than or equal to $" + base::FormatFixed(highest, 2) +
         "     Press <Esc> ";
}

// The bounds depend on the creditor as it stands now, so the same payment can pass and later fail
// once the rate or balance has changed.
std::string PaymentBoundsMessage(const engine::Creditor& creditor, double payment) {
  switch (engine::CheckPayment(creditor, payment)) {  // NaN from a file is too low
    case engine::LimitCheck::kTooLow:
      return PaymentTooLowMessage(engine::LowestPayment(creditor));
    case engine::LimitCheck::kTooHigh:
      return PaymentTooHighMessage(engine::HighestPayment(creditor));
    case engine::LimitCheck::kAccepted:
      break;
  }
  return {};
}

std::string BalanceBelowPaymentMessage(double payment) {
  return " Balance must be greater than or equal to $" + base::FormatFixed(payment, 2) +
         "     Press <Esc> ";
}

// The cut comes before the blank test, so a name whose first 12 characters are blanks is refused
// even if letters follow. Blanks around an accepted name are kept.
std::string CleanName(std::string_view typed) {
  typed = typed.substr(0, engine::kNameLength);
  if (engine::CheckName(typed) == engine::NameCheck::kBlank) return {};
  return std::string(typed);
}

// "Bank" becomes the 4 letters and 8 blanks. The fixed length also lets a name written to the
// screen cover a longer one that stood there.
std::string PaddedName(std::string_view name) {
  std::string padded(name.substr(0, engine::kNameLength));
  padded.resize(engine::kNameLength, ' ');
  return padded;
}

// The width of 2 keeps the line the same length for every record up to 30: 7 is shown with a blank
// before it.
std::string RecordNumberLine(int record) {
  return " Record Number: " + base::FormatFixed(record, 2, 0);
}

void EnterCreditors(App& app) {
  // EntryWindow takes the slot after the last creditor without testing that it exists, so a full
  // table has to be stopped here.
  if (app.Plan.CreditorCount >= engine::kMaxCreditors) {
    ShowErrorBox(app, kTableFullMessage);
    return;
  }
  EntryWindow(app).Run();
}

}  // namespace planner
