// Plans as text: a list of debts read from a spreadsheet's CSV or from the JSON this program
// writes, and a plan's creditors written out as either. Names are UTF-8 outside and code page
// 437 inside the plan; every figure read is held to the entry form's rules.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/plan.h"

namespace planfiles {

// The most of a file that is read: thirty creditors with room to spare. A larger file is
// refused with the problems found in its first part.
inline constexpr std::size_t kMaxPlanTextBytes = 1 << 20;
// The longest line: far beyond any spreadsheet's row of debts.
inline constexpr std::size_t kMaxPlanTextLine = 1 << 16;

// One problem found in a file: where (line 0 for the file as a whole; an empty column for the
// line as a whole) and what is wrong.
struct TextProblem {
  int Line = 0;
  std::string Column;
  std::string What;
  bool operator==(const TextProblem&) const = default;
};

// "FILE:LINE: column: what", without the parts a problem lacks.
std::string FormatProblem(std::string_view file, const TextProblem& problem);

// The plan's settings a file may hold (only the JSON does).
struct TextSettings {
  std::optional<engine::PlanKind> PlanKind;
  std::optional<int> StartMonth;
  std::optional<double> PledgeMoney;
};

// What a file gave: the creditors in slots 1..CreditorCount of an otherwise empty plan (names
// padded to 12 characters, as entered), the settings it held, and every problem found. The
// plan is to be used only when there are no problems.
struct PlanText {
  engine::Plan Plan;
  TextSettings Settings;
  std::vector<TextProblem> Problems;
};

// An amount as a person writes it: an optional sign and currency sign ($, €, £, ¥), digits
// with or without thousands separators between groups of three, a decimal point and digits,
// and for a rate a closing "%"; blanks around any of them ("$1,234.56", "18.9 %"). Nothing
// when the text is not such an amount.
std::optional<double> ReadAmount(std::string_view written, bool rate = false);

// Reads the text as JSON when it starts (after blanks and a byte-order mark) with "{" or "[",
// as CSV otherwise. `truncated`: the text is the first
// kMaxPlanTextBytes of a longer file.
PlanText ReadPlanText(std::string_view text, bool truncated = false);

// The creditors in slot order, one row each under the header "Name,APR,Balance,Payment,
// Elimination Ratio", lines ending in CR LF. Amounts have two decimals; the elimination ratio
// is written exactly, so that reading the row back gives the same plan file.
std::string PlanCsv(const engine::Plan& plan);
// The settings and the creditors as one JSON object, a creditor a line.
std::string PlanJson(const engine::Plan& plan);

}  // namespace planfiles
