// One field of a CSV file (RFC 4180) as the program writes it for a spreadsheet.
#pragma once

#include <string>
#include <string_view>

namespace base {

// The text as one field: quoted when it holds a separator, a quote, a line break or a blank
// at either end. A text a spreadsheet would take for a formula (one starting with = + - @, a
// tab or a carriage return, after any apostrophes) gets one more apostrophe in front.
std::string CsvField(std::string_view text);

// The text a field read back stands for: CsvField's apostrophe taken off again.
std::string_view CsvFieldText(std::string_view field);

}  // namespace base
