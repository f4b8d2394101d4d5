// The File Options box (Save, Load, New) and the save and load flows with their boxes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/plan.h"
#include "planfiles/plan_file.h"
#include "platform/devices.h"
#include "tui/console.h"
#include "tui/help_page.h"

namespace planfiles {

// The state the file flows share: what the user chose, or Abandon.
enum class FileOptionsResult { kSave, kLoad, kNew, kAbandon };

// What the file screens work on, and the main screen's operations they call (the main
// screen belongs to the program that runs them).
struct FileContext {
  tui::Console& console;
  platform::FileStore& files;
  engine::Plan& plan;
  std::function<void()> clear_prompt_line;
  // clear_prompt_line, then the text centred on the prompt line in the prompt colours.
  std::function<void(std::string_view)> show_prompt;
  std::function<void()> show_file_name;
  FileOptionsResult result = FileOptionsResult::kAbandon;
  // What F1 opens in the File Options box and in the save file-name field.
  const tui::HelpScreen* options_help = nullptr;
  const tui::HelpScreen* save_name_help = nullptr;
};

// The main-menu action: the one-line box, then the chosen flow.
FileOptionsResult FileOptions(FileContext& context);

// One save or load; kSave or kLoad when the plan was written or replaced, else kAbandon.
FileOptionsResult SavePlanFlow(FileContext& context);
FileOptionsResult LoadPlanFlow(FileContext& context);

// Loads a file as Load does once the picker has chosen it: a plan read in takes the file's base
// name (upper case, at most 8 characters); a refused file gets its error box and leaves the plan
// and its name as they were.
PlanFileLoad LoadChosenPlanFile(FileContext& context, const std::string& file_name);

// The cleaned, accepted base name of 1 to 8 characters, or nothing for Abandon.
std::optional<std::string> EnterFileName(FileContext& context);

// True for go-on (Y), false for Abandon (N or Esc).
bool ConfirmOverwrite(FileContext& context, std::string_view name);

// Saves the plan as name + ".TDF"; on success FileName becomes name, on failure the error box
// (kWriteError) has been shown and the old file is as it was.
bool WritePlanFile(FileContext& context, std::string_view name);

// Reads the named file into the plan, showing kNotPlanFile or kReadError when it is refused; a file
// that cannot be opened gives kCannotOpen without a message.
PlanFileLoad ReadPlanFile(FileContext& context, const std::string& file_name);

// The messages of the file flows' error box, numbered as the flows know them.
enum class FileMessage : std::uint8_t {
  kInvalidFileName = 1,
  kNotPlanFile = 3,
  kReadError = 4,
  kWriteError = 5,
  kNoRecordsToSave = 6,
};

// The red error box with a message. True when it was closed with Esc, which also makes the
// result Abandon.
bool ShowFileError(FileContext& context, FileMessage message);

}  // namespace planfiles
