// The plan-file name rules: the names the planner saves under, lists and loads.
#pragma once

#include <string>
#include <string_view>

#include "platform/devices.h"

namespace planfiles {

inline constexpr std::string_view kPlanFileExtension = ".TDF";
inline constexpr std::string_view kPlanFilePattern = "*.TDF";

// A typed file name without its leading and trailing spaces, letters in upper case.
std::string CleanFileName(std::string_view typed);
// The name with its letters a..z in upper case and every other byte as it was.
std::string UpperCaseName(std::string_view name);
// A base name the planner saves under and lists again: 1 to 8 characters, none of them a
// blank, a control character, a byte outside ASCII or one of | < > , . / \ " : ; * ?
// It can therefore never name a path outside the current directory.
bool IsPlanBaseName(std::string_view name);

// A directory entry the picker lists for the pattern: a regular file, not hidden, with a DOS
// name (a base of 1 to 8 characters the planner can save under, an extension of up to 3)
// that matches the pattern's base and extension without regard to case.
bool PickerLists(const platform::DirectoryEntry& entry, std::string_view pattern);

}  // namespace planfiles
