/*
 * Runs the file menu: a one-line box takes S, L or N, and the choice leads to saving, loading or
 * resetting the plan. The steps share one FileContext, whose result field carries the outcome: a
 * flow sets it to the action under way, and an Esc in a later box turns it into Abandon. The plan
 * takes a new file name only after a write or a load has succeeded. Windows are closed before the
 * next step opens its own on the same row.
 */
#include "planfiles/file_options.h"

#include "planfiles/file_names.h"
#include "planfiles/file_picker.h"
#include "tui/help.h"
#include "tui/message_box.h"
#include "tui/text_field.h"

namespace planfiles {

namespace {

using platform::Key;
namespace keys = platform::keys;

constexpr int kBoxRow = 5;

// Fixed by display type, not taken from the colour scheme.
struct FileColours {
  int box_fg, box_bg;    // FileOptions and EnterFileName
  int edit_fg, edit_bg;  // the file-name field while editing
  int error_fg, error_bg;
};
constexpr FileColours kColourAdapter{14, 1, 0, 7, 14, 4};
constexpr FileColours kMonochromeAdapter{7, 0, 0, 7, 7, 0};

const FileColours& Colours(FileContext& context) {
  return context.console.screen().IsMonochrome() ? kMonochromeAdapter : kColourAdapter;
}

constexpr std::string_view kOptionsPrompt =
    "<F1> Help   (S) Save   (L) Load   (N) New   <ESC> Abandon";
constexpr std::string_view kOptionsText = " File Options  (S)ave  (L)oad  (N)ew   <Esc> ";
constexpr std::string_view kNameLabel = "       Save File Name:  ";
constexpr std::string_view kNamePrompt = " Enter the file name you wish to Save    <Esc> Abandon ";
constexpr std::string_view kOverwriteQuestion = " already exists... Overwrite (Y/N)";

// The switch has no default, so a compiler can warn when a new message is left out; the no-records
// case breaks to the last return, which gives every path a value.
std::string_view FileErrorMessage(FileMessage message) {
  switch (message) {
    case FileMessage::kInvalidFileName:
      return " Invalid File Name  Press any key to continue... <Esc> to quit ";
    case FileMessage::kNotPlanFile:
      return " Not a TULMO data file.  Press any key to continue... <Esc> to quit ";
    case FileMessage::kReadError:
      return " Error During Read  Press any key to continue... <Esc> to quit ";
    case FileMessage::kWriteError:
      return " Error During Write  Press any key to continue... <Esc> to quit ";
    case FileMessage::kNoRecordsToSave:
      break;
  }
  return " There are no records to save...   Press <Esc>";
}

// A one-line box on row 5 centred over the message, in the error colours, with three beeps.
tui::MessageBox FileBox(FileContext& context, std::string_view message) {
  const FileColours& colours = Colours(context);
  tui::MessageBox box;
  box.Text = message;
  box.Row = kBoxRow;
  box.Frame = {colours.error_fg, colours.error_bg, 0, colours.error_bg};
  box.TextFg = colours.error_fg;
  box.TextBg = colours.error_bg;
  return box;
}

}  // namespace

// Returns true when Esc closed the box, and only then changes the result. Callers can go by
// either: EnterFileName uses the return value, while SavePlanFlow looks at the result after
// WritePlanFile has dropped it.
bool ShowFileError(FileContext& context, FileMessage message) {
  tui::MessageBox box = FileBox(context, FileErrorMessage(message));
  // "No records" can only be closed with Esc.
  if (message == FileMessage::kNoRecordsToSave) box.Closes = tui::IsEscKey;
  const bool esc = tui::IsEscKey(tui::ShowMessageBox(context.console, box));
  if (esc) context.result = FileOptionsResult::kAbandon;
  return esc;
}

bool ConfirmOverwrite(FileContext& context, std::string_view name) {
  const std::string question = std::string(name) + std::string(kOverwriteQuestion);
  tui::MessageBox box = FileBox(context, question);
  box.Style = tui::FrameStyle::kDouble;
  box.Answers = tui::YesNoAnswers(question);
  // Other keys leave the question standing. N and Esc both close it and both count as no, since
  // only Y makes the function return true.
  box.Closes = [](const Key& key) {
    return tui::IsLetterKey(key, 'Y') || tui::IsLetterKey(key, 'N') || tui::IsEscKey(key);
  };
  return tui::IsLetterKey(tui::ShowMessageBox(context.console, box), 'Y');
}

// Asks until the name passes IsPlanBaseName or the user gives up. Whenever it returns nothing the
// result is already Abandon, set here for Esc in the field or by ShowFileError for Esc in the
// error box.
std::optional<std::string> EnterFileName(FileContext& context) {
  tui::Screen& screen = context.console.screen();
  const FileColours& colours = Colours(context);
  // A current name with a question mark in it is not offered, as IsPlanBaseName would refuse it;
  // the field then starts empty.
  std::string text =
      context.plan.FileName.find('?') == std::string::npos ? context.plan.FileName : "";

  // The label has 24 characters, so the width is 40 and the box runs from column 20 to 59, with
  // the field starting at column 44.
  const int width = static_cast<int>(kNameLabel.size()) + 16;
  const int left = 40 - width / 2;
  tui::SavedWindow window;
  screen.OpenShadowWindow(window, tui::FrameStyle::kDouble,
                          {left, kBoxRow, left + width - 1, kBoxRow},
                          {colours.box_fg, colours.box_bg, 0, colours.box_bg}, "");
  screen.WriteAt(left, kBoxRow, colours.box_fg, colours.box_bg, kNameLabel);
  context.show_prompt(kNamePrompt);

  std::optional<std::string> accepted;
  for (;;) {
    // Each round builds a new field from the cleaned text of the last one, so a refused name stays
    // there to be corrected.
    tui::TextField field;
    field.Text = text;
    field.Column = static_cast<std::uint8_t>(left + kNameLabel.size());
    field.Row = kBoxRow;
    field.MaxLen = engine::kFileNameLength;
    field.EditFg = static_cast<std::uint8_t>(colours.edit_fg);
    field.EditBg = static_cast<std::uint8_t>(colours.edit_bg);
    field.RestFg = static_cast<std::uint8_t>(colours.box_fg);
    field.RestBg = static_cast<std::uint8_t>(colours.box_bg);
    field.NavExits = false;
    field.NoStatus = false;
    field.Help = context.save_name_help;
    tui::EditText(context.console, field);
    text = CleanFileName(field.Text);
    // F7 does not leave the field here: the editor opens again on the cleaned text.
    if (field.ExitKey == tui::EditorExit::kF7) continue;
    if (field.ExitKey == tui::EditorExit::kEsc) {
      context.result = FileOptionsResult::kAbandon;
      break;
    }
    if (IsPlanBaseName(text)) {
      accepted = text;
      break;
    }
    // Esc in the error box gives up with no name accepted; another key goes round again.
    if (ShowFileError(context, FileMessage::kInvalidFileName)) break;
  }
  screen.CloseWindow(window);
  screen.CursorHidden();
  return accepted;
}

bool WritePlanFile(FileContext& context, std::string_view name) {
  if (!StorePlanFile(context.files, name, context.plan)) {
    ShowFileError(context, FileMessage::kWriteError);
    return false;
  }
  // Reached only after a successful write, so a failed one leaves the plan under its former name.
  context.plan.FileName = std::string(name);
  return true;
}

// Goes round again only when a write failed and its error box was closed with a key other than
// Esc. An empty plan, no name or a refused overwrite ends the save as Abandon.
FileOptionsResult SavePlanFlow(FileContext& context) {
  for (;;) {
    if (context.plan.CreditorCount == 0) {
      ShowFileError(context, FileMessage::kNoRecordsToSave);
      return context.result = FileOptionsResult::kAbandon;
    }
    const std::optional<std::string> name = EnterFileName(context);
    if (!name) return context.result = FileOptionsResult::kAbandon;
    // The question comes up only if the file exists. Answering no ends the whole save instead of
    // asking for another name.
    if (ExistingPlanFile(context.files, *name) && !ConfirmOverwrite(context, *name)) {
      return context.result = FileOptionsResult::kAbandon;
    }
    // Must be set before the write: a failed write may turn it into Abandon through the error box,
    // and setting it afterwards would lose that Esc.
    context.result = FileOptionsResult::kSave;
    const bool written = WritePlanFile(context, *name);
    context.show_file_name();
    if (written) return FileOptionsResult::kSave;
    // The error box's Esc made the result Abandon; any other key asks for the name again.
    if (context.result == FileOptionsResult::kAbandon) return FileOptionsResult::kAbandon;
  }
}

PlanFileLoad ReadPlanFile(FileContext& context, const std::string& file_name) {
  const PlanFileLoad load = FetchPlanFile(context.files, file_name, context.plan);
  // Which key closes the error box makes no difference to a load, as the caller goes by the
  // returned value.
  if (load == PlanFileLoad::kNotPlanFile) ShowFileError(context, FileMessage::kNotPlanFile);
  if (load == PlanFileLoad::kReadError) ShowFileError(context, FileMessage::kReadError);
  return load;
}

PlanFileLoad LoadChosenPlanFile(FileContext& context, const std::string& file_name) {
  const PlanFileLoad load = ReadPlanFile(context, file_name);
  // Only a plan read in takes the file's name: after a refused file the plan and its name
  // stay as they were, so that a save does not offer the refused file's name.
  if (load == PlanFileLoad::kLoaded) {
    // Without a dot rfind gives npos and the whole name is kept. For example, budget.tdf becomes
    // BUDGET, cut to the length a plan name may have.
    const std::string base = file_name.substr(0, file_name.rfind('.'));
    context.plan.FileName = UpperCaseName(base.substr(0, engine::kFileNameLength));
  }
  context.show_file_name();
  return load;
}

// Unlike a save, a failed load is not tried again: every outcome but a loaded plan ends as
// Abandon.
FileOptionsResult LoadPlanFlow(FileContext& context) {
  const std::string chosen = PickFile(context.console, context.files, kPlanFilePattern);
  if (chosen.empty()) return context.result = FileOptionsResult::kAbandon;
  context.result = FileOptionsResult::kLoad;
  if (LoadChosenPlanFile(context, chosen) != PlanFileLoad::kLoaded) {
    context.result = FileOptionsResult::kAbandon;
  }
  return context.result;
}

FileOptionsResult FileOptions(FileContext& context) {
  tui::Screen& screen = context.console.screen();
  const FileColours& colours = Colours(context);
  screen.CursorHidden();
  tui::SavedWindow window;
  // Columns 18 to 62 are 45 cells, exactly the length of the options text; a change to the text
  // needs new columns here, in WriteAt and in AddCaptions.
  screen.OpenShadowWindow(window, tui::FrameStyle::kSingle, {18, kBoxRow, 62, kBoxRow},
                          {colours.box_fg, colours.box_bg, 0, colours.box_bg}, "");
  context.show_prompt(kOptionsPrompt);
  screen.WriteAt(18, kBoxRow, colours.box_fg, colours.box_bg, kOptionsText);

  // The box's own captions take clicks: "(S)ave" is S.
  tui::ClickMap clicks;
  // The captions are read from the screen buffer, so the text has to be written before this call.
  clicks.AddCaptions(screen.buffer(), kBoxRow, 18, 62);

  // Abandon also stands for no choice yet: the loop ends when a letter replaces it, or on Esc,
  // which leaves it in place.
  context.result = FileOptionsResult::kAbandon;
  for (;;) {
    const Key key = context.console.WaitKey(false, clicks);
    if (key == keys::kF1) {
      tui::ShowHelp(context.console, context.options_help);
      continue;
    }
    if (tui::IsLetterKey(key, 'S')) context.result = FileOptionsResult::kSave;
    if (tui::IsLetterKey(key, 'L')) context.result = FileOptionsResult::kLoad;
    if (tui::IsLetterKey(key, 'N')) context.result = FileOptionsResult::kNew;
    if (context.result != FileOptionsResult::kAbandon || tui::IsEscKey(key)) break;
  }
  screen.CloseWindow(window);

  // The flows' return values can be dropped because they leave the same value in the result. The
  // caller may therefore get Abandon although S or L was pressed.
  switch (context.result) {
    case FileOptionsResult::kSave:
      SavePlanFlow(context);
      break;
    case FileOptionsResult::kLoad:
      LoadPlanFlow(context);
      break;
    case FileOptionsResult::kNew:
      // New has no box of its own; the plan is reset at once, with today's date from the console's
      // clock.
      engine::ResetPlan(context.plan, context.console.clock().Today());
      context.show_file_name();
      break;
    case FileOptionsResult::kAbandon:
      break;
  }
  context.clear_prompt_line();
  screen.CursorHidden();
  return context.result;
}

}  // namespace planfiles
