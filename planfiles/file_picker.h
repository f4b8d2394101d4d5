// The file picker: the files of the current directory that match a pattern, sorted, four to
// a row and eight rows to a page, in a fixed-colour box.
#pragma once

#include <string>
#include <string_view>

#include "platform/devices.h"
#include "tui/console.h"

namespace planfiles {

// The chosen file name (name and extension), or empty after Esc or when no file matched.
std::string PickFile(tui::Console& console, platform::FileStore& files, std::string_view pattern);

// A directory entry the picker lists for the pattern: a regular file, not hidden, with a DOS
// name (a base of 1 to 8 characters the planner can save under, an extension of up to 3)
// that matches the pattern's base and extension without regard to case.
bool PickerLists(const platform::DirectoryEntry& entry, std::string_view pattern);

}  // namespace planfiles
