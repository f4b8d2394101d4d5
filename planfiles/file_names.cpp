/*
 * Decides which names count as plan files by looking at their characters alone, without touching
 * the disk. Typed names are trimmed and put in upper case; directory entries are split at the last
 * dot, both parts are tested, and each is then matched against its half of a pattern split the
 * same way.
 */
#include "planfiles/file_names.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine/plan.h"

namespace planfiles {

namespace {

char Upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// '*' matches the rest of the part, '?' one character; letters match in either case.
bool MatchesPart(std::string_view name, std::string_view pattern) {
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // Whatever follows the star in the pattern is ignored, so A*B also takes AXY.
    if (pattern[i] == '*') return true;
    // A question mark needs a character to stand for: PLAN? takes PLAN1 but not PLAN.
    if (i >= name.size()) return false;
    if (pattern[i] != '?' && Upper(pattern[i]) != Upper(name[i])) return false;
  }
  return name.size() == pattern.size();
}

std::pair<std::string_view, std::string_view> SplitExtension(std::string_view name) {
  // The last dot splits, so A.B.TDF gives the base A.B, which IsPlanBaseName then refuses for its
  // dot.
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

}  // namespace

std::string CleanFileName(std::string_view typed) {
  const std::size_t first = typed.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = typed.find_last_not_of(' ');
  return UpperCaseName(typed.substr(first, last - first + 1));
}

std::string UpperCaseName(std::string_view name) {
  std::string upper(name);
  for (char& c : upper) c = Upper(c);
  return upper;
}

bool IsPlanBaseName(std::string_view name) {
  constexpr std::string_view kRejected = " |<>,./\\\":;*?";
  if (name.empty() || name.size() > static_cast<std::size_t>(engine::kFileNameLength)) return false;
  return std::all_of(name.begin(), name.end(), [&](char c) {
    const auto code = static_cast<unsigned char>(c);
    return code > 0x20 && code < 0x7F && kRejected.find(c) == std::string_view::npos;
  });
}

bool PickerLists(const platform::DirectoryEntry& entry, std::string_view pattern) {
  if (!entry.is_regular_file || entry.name.empty() || entry.name[0] == '.') return false;
  const auto [base, extension] = SplitExtension(entry.name);
  if (!IsPlanBaseName(base) || extension.size() > 3) return false;
  if (!extension.empty() && !IsPlanBaseName(extension)) return false;
  // A pattern without a dot has an empty extension and so takes only names without one.
  const auto [pattern_base, pattern_extension] = SplitExtension(pattern);
  return MatchesPart(base, pattern_base) && MatchesPart(extension, pattern_extension);
}

}  // namespace planfiles
