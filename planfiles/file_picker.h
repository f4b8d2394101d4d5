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

}  // namespace planfiles
