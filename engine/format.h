// The 13-character number formats of the financial profile and the payoff priority report.
#pragma once

#include <string>

namespace engine {

inline constexpr int kFigureWidth = 13;

// Two decimals; integer parts of 4 to 8 digits get thousands commas; right-aligned in 13
// characters (a longer text is not cut).
std::string FormatAmount(double value);

// A comma before every third integer digit from the point of a fixed-notation number
// ("-1234567.00" becomes "-1,234,567.00"); a text without a point stays as it is.
void InsertThousandsCommas(std::string& text);

// A whole number of months (a fraction rounds up), right-aligned in 10 characters and
// followed by 3 blanks.
std::string FormatMonths(double value);

}  // namespace engine
