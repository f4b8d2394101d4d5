#include "base/csv_field.h"

namespace base {

namespace {

// Apostrophes followed by a formula's first character. Guarding these too keeps a text that
// itself starts with an apostrophe apart from a guarded one.
bool LooksLikeFormula(std::string_view text) {
  const std::size_t first = text.find_first_not_of('\'');
  return first != std::string_view::npos &&
         std::string_view("=+-@\t\r").find(text[first]) != std::string_view::npos;
}

}  // namespace

std::string CsvField(std::string_view text) {
  const std::string guarded = (LooksLikeFormula(text) ? "'" : "") + std::string(text);
  const std::string_view field = guarded;
  const bool plain = field.find_first_of(",\"\r\n") == std::string_view::npos &&
                     (field.empty() || (field.front() != ' ' && field.back() != ' '));
  if (plain) return guarded;
  std::string quoted = "\"";
  for (char c : field) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string_view CsvFieldText(std::string_view field) {
  if (field.starts_with('\'') && LooksLikeFormula(field)) field.remove_prefix(1);
  return field;
}

}  // namespace base
