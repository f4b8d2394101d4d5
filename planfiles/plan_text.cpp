#include "planfiles/plan_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <functional>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>

#include "base/csv_field.h"
#include "base/numbers.h"
#include "engine/creditor_rules.h"
#include "platform/cp437.h"

namespace planfiles {

namespace {

using nlohmann::json;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The columns a row of debts is read from, each by any of its header names.
enum class Column : std::uint8_t { kName, kApr, kBalance, kPayment, kRatio };
constexpr int kColumns = 5;
constexpr int kRequiredColumns = 4;  // the elimination ratio may be left out

struct ColumnNames {
  std::string_view name;  // as problems name the column, and the JSON key
  std::array<std::string_view, 3> headers;
  std::string_view listed;  // the header names, as a problem lists them
};
constexpr std::array<ColumnNames, kColumns> kColumnNames = {{
    {"name", {"name", "creditor", ""}, "name or creditor"},
    {"apr", {"apr", "rate", "interest"}, "apr, rate or interest"},
    {"balance", {"balance", "", ""}, "balance"},
    {"payment", {"payment", "minimum", "min payment"}, "payment, minimum or min payment"},
    {"elimination_ratio", {"elimination ratio", "", ""}, "elimination ratio"},
}};

std::string ColumnName(Column column) {
  return std::string(kColumnNames[static_cast<std::size_t>(column)].name);
}

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Text from the file as a problem shows it: cut short, and every control character or byte
// that is not UTF-8 as "?", so that nothing the file holds reaches the terminal as a command.
std::string Printable(std::string_view text, std::size_t shown_characters = 40);

std::string Quoted(std::string_view text) {
  return "\"" + Printable(text) + "\"";
}

// A JSON value as a problem shows it.
std::string Shown(const json& value) {
  return Printable(value.dump(-1, ' ', true, json::error_handler_t::replace));
}

// The shortest text that reads back as the same double.
std::string ExactNumber(double value) {
  std::array<char, 32> buffer;
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

class Problems {
 public:
  explicit Problems(std::vector<TextProblem>& list) : list_(list) {}
  void Add(int line, std::string column, std::string what) {
    list_.push_back({line, std::move(column), std::move(what)});
  }
  std::size_t count() const { return list_.size(); }

 private:
  std::vector<TextProblem>& list_;
};

// ---- Names ----

// One UTF-8 character from the front of text: its code point and length, or length 0 when
// the bytes are not UTF-8.
std::pair<char32_t, std::size_t> NextCodePoint(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return {lead, 1};
  std::size_t length;
  char32_t cp;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, cp = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, cp = lead & 0x07;
  } else {
    return {0, 0};
  }
  if (text.size() < length) return {0, 0};
  for (std::size_t i = 1; i < length; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c & 0xC0) != 0x80) return {0, 0};
    cp = (cp << 6) | (c & 0x3F);
  }
  const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
  if (overlong || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return {0, 0};
  return {cp, length};
}

// A character that is not shown but acts: the C0 and C1 controls, delete, and the marks that
// turn the direction of text or break lines.
bool IsControl(char32_t cp) {
  return cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0) || (cp >= 0x200B && cp <= 0x200F) ||
         (cp >= 0x2028 && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069) || cp == 0xFEFF;
}

std::string Printable(std::string_view text, std::size_t shown_characters) {
  std::string shown;
  std::size_t characters = 0;
  for (std::size_t at = 0; at < text.size(); ++characters) {
    if (characters == shown_characters) return shown + "...";
    const auto [cp, length] = NextCodePoint(text.substr(at));
    shown += length == 0 || IsControl(cp) ? std::string("?") : std::string(text.substr(at, length));
    at += std::max<std::size_t>(length, 1);
  }
  return shown;
}

// How a character the plan cannot hold is named in a problem: as itself when it is visible,
// by its code point otherwise (a control character must not reach the terminal).
std::string CharacterShown(std::string_view utf8, char32_t cp) {
  if (!IsControl(cp)) return Quoted(utf8);
  std::array<char, 16> hex;
  const auto end =
      std::to_chars(hex.data(), hex.data() + hex.size(), static_cast<unsigned>(cp), 16);
  std::string code(hex.data(), end.ptr);
  std::transform(code.begin(), code.end(), code.begin(),
                 [](char c) { return static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c); });
  return "U+" + std::string(code.size() < 4 ? 4 - code.size() : 0, '0') + code;
}

// A name as written (UTF-8) in the plan's code page, blanks at its end dropped, padded to
// 12 characters; or a problem.
std::optional<std::string> ReadName(std::string_view written, int line, Problems& problems) {
  const std::string column = ColumnName(Column::kName);
  std::string name;
  for (std::size_t at = 0; at < written.size();) {
    const auto [cp, length] = NextCodePoint(written.substr(at));
    if (length == 0) {
      problems.Add(line, column, "not UTF-8 text");
      return std::nullopt;
    }
    std::uint8_t code = 0;
    if (!platform::UnicodeToCp437(cp, code) || !engine::IsNameCharacter(code)) {
      problems.Add(line, column,
                   "holds " + CharacterShown(written.substr(at, length), cp) +
                       ", a character a plan file cannot hold");
      return std::nullopt;
    }
    name += static_cast<char>(code);
    at += length;
  }
  name.erase(name.find_last_not_of(' ') + 1);
  switch (engine::CheckName(name)) {
    case engine::NameCheck::kBlank:
      problems.Add(line, column, "empty: every creditor needs a name");
      return std::nullopt;
    case engine::NameCheck::kTooLong:
      problems.Add(line, column,
                   Quoted(Trimmed(written)) + " is longer than " +
                       std::to_string(engine::kNameLength) + " characters");
      return std::nullopt;
    case engine::NameCheck::kBadCharacter:  // every character was checked above
    case engine::NameCheck::kAccepted:
      break;
  }
  name.resize(engine::kNameLength, ' ');
  return name;
}

// ---- Amounts ----

// A figure of the entry form carries at most two decimals.
bool InCents(double value) {
  return engine::RoundToCents(value) == value;
}

std::string Money(double value) {
  return base::FormatFixed(value, 2);
}

// One creditor's values as read, with the text each was written as (for the problems).
struct Figure {
  std::optional<double> value;
  std::string written;
};

// Checks a figure against its rule; a problem for each rule broken.
bool CheckFigure(Column column, const Figure& figure, int line, Problems& problems) {
  const std::string name = ColumnName(column);
  if (!figure.value) {
    problems.Add(line, name,
                 figure.written.empty() ? "empty" : Quoted(figure.written) + " is not a number");
    return false;
  }
  if (!InCents(*figure.value)) {
    problems.Add(line, name, Printable(figure.written) + " has more than two decimals");
    return false;
  }
  return true;
}

// Where each column's problems are placed.
using LineOf = std::function<int(Column)>;

// Reads the creditor of one row or object; nothing and its problems when any figure breaks
// the entry form's rules.
std::optional<engine::Creditor> ReadCreditor(std::string_view name_written,
                                             const std::array<Figure, 3>& figures,
                                             const std::optional<Figure>& ratio,
                                             const LineOf& line_of, Problems& problems) {
  const std::size_t before = problems.count();
  engine::Creditor creditor;
  if (std::optional<std::string> name = ReadName(name_written, line_of(Column::kName), problems))
    creditor.Name = std::move(*name);
  const auto check = [&](Column column, const Figure& figure, double& value,
                         engine::LimitCheck rule, const std::string& too_low,
                         const std::string& too_high) {
    const int line = line_of(column);
    if (!CheckFigure(column, figure, line, problems)) return false;
    value = *figure.value;
    if (rule == engine::LimitCheck::kAccepted) return true;
    const std::string& what = rule == engine::LimitCheck::kTooLow ? too_low : too_high;
    problems.Add(line, ColumnName(column), Printable(figure.written) + " " + what);
    return false;
  };
  const Figure& apr = figures[0];
  const Figure& balance = figures[1];
  const Figure& payment = figures[2];
  const bool apr_ok =
      check(Column::kApr, apr, creditor.Apr,
            apr.value ? engine::CheckApr(*apr.value) : engine::LimitCheck::kAccepted, "is negative",
            "is above the highest rate " + Money(engine::kMaxApr));
  const bool balance_ok =
      check(Column::kBalance, balance, creditor.Balance,
            balance.value ? engine::CheckBalance(*balance.value) : engine::LimitCheck::kAccepted,
            "is not above 0.00", "is above the highest balance " + Money(engine::kMaxBalance));
  // The payment's bounds follow from the rate and the balance: only when both are right can
  // it be held to them.
  const engine::LimitCheck payment_rule = apr_ok && balance_ok && payment.value
                                              ? engine::CheckPayment(creditor, *payment.value)
                                              : engine::LimitCheck::kAccepted;
  check(
      Column::kPayment, payment, creditor.MinimumPayment, payment_rule,
      "is below the lowest payment " + Money(engine::LowestPayment(creditor)) +
          " for this rate and balance",
      "is above the highest payment " + Money(engine::HighestPayment(creditor)) + ", the balance");
  if (ratio && !ratio->written.empty()) {
    // The engine's value as a saved plan holds it: payment over balance, 0 before a run.
    if (!ratio->value || !(*ratio->value >= 0 && *ratio->value <= 1)) {
      problems.Add(line_of(Column::kRatio), ColumnName(Column::kRatio),
                   Quoted(ratio->written) + " is not a number from 0 to 1");
    } else {
      creditor.EliminationRatio = *ratio->value;
    }
  }
  if (problems.count() != before) return std::nullopt;
  return creditor;
}

// Adds a creditor to the plan; a problem for the one beyond the table's 30.
bool AddCreditor(engine::Plan& plan, std::optional<engine::Creditor> creditor, int line,
                 Problems& problems) {
  if (plan.CreditorCount >= engine::kMaxCreditors) {
    problems.Add(line, "",
                 "more than " + std::to_string(engine::kMaxCreditors) +
                     " creditors: a plan holds at most " + std::to_string(engine::kMaxCreditors));
    return false;
  }
  if (creditor) plan.Creditors[plan.CreditorCount] = std::move(*creditor);
  ++plan.CreditorCount;  // counted also when refused, so that the 31st row is found
  return true;
}

// ---- CSV ----

// One record of a CSV text: its fields and the line it starts on.
struct CsvRecord {
  std::vector<std::string> fields;
  int line = 0;
};

// Reads RFC 4180 records one by one: fields separated by commas, quoted with doubled quotes
// inside, records ending in LF, CR LF or CR. Unquoted fields keep no blanks at either end.
class CsvReader {
 public:
  CsvReader(std::string_view text, Problems& problems) : text_(text), problems_(problems) {}

  // The next record, or nothing at the end of the text or after a problem that ends reading.
  std::optional<CsvRecord> Next() {
    // Empty lines are passed over here, where they cost nothing.
    while (!stopped_ && at_ < text_.size() && (text_[at_] == '\n' || text_[at_] == '\r')) {
      if (text_[at_] == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n') ++at_;
      ++at_;
      NewLine();
    }
    if (stopped_ || at_ >= text_.size()) return std::nullopt;
    CsvRecord record;
    record.line = line_;
    std::string field;
    bool quoted = false;
    bool blank = true;  // the field holds nothing but blanks so far
    const auto end_field = [&] {
      record.fields.push_back(quoted ? field : std::string(Trimmed(field)));
      field.clear();
      quoted = false;
      blank = true;
    };
    for (;;) {
      if (at_ >= text_.size()) {
        end_field();
        return record;
      }
      const char c = text_[at_];
      if (c == '"' && blank && !quoted) {
        field.clear();
        quoted = true;
        if (!ReadQuoted(field, record.line)) return std::nullopt;
        continue;
      }
      ++at_;
      if (!CountColumn()) return std::nullopt;
      if (c == ',') {
        end_field();
      } else if (c == '\n' || c == '\r') {
        if (c == '\r' && at_ < text_.size() && text_[at_] == '\n') ++at_;
        NewLine();
        end_field();
        return record;
      } else if (quoted) {
        // After a closing quote only blanks may come before the separator.
        if (c != ' ' && c != '\t')
          return Stop(record.line, "text after a quoted field's closing quote");
      } else {
        field += c;
        blank = blank && (c == ' ' || c == '\t');
      }
    }
  }

 private:
  // Reads a quoted field's content after its opening quote, up to the closing quote.
  bool ReadQuoted(std::string& field, int start_line) {
    ++at_;
    if (!CountColumn()) return false;
    for (;;) {
      if (at_ >= text_.size()) {
        Stop(start_line, "a quoted field is not closed");
        return false;
      }
      const char c = text_[at_++];
      if (!CountColumn()) return false;
      if (c == '"') {
        if (at_ < text_.size() && text_[at_] == '"') {
          field += '"';
          ++at_;
          if (!CountColumn()) return false;
          continue;
        }
        return true;
      }
      if (c == '\n' || (c == '\r' && !(at_ < text_.size() && text_[at_] == '\n'))) NewLine();
      field += c;
    }
  }

  void NewLine() {
    ++line_;
    column_ = 0;
  }

  bool CountColumn() {
    if (++column_ <= kMaxPlanTextLine) return true;
    Stop(line_, "the line is longer than " + std::to_string(kMaxPlanTextLine) + " bytes");
    return false;
  }

  std::nullopt_t Stop(int line, std::string what) {
    problems_.Add(line, "", std::move(what));
    stopped_ = true;
    return std::nullopt;
  }

  std::string_view text_;
  Problems& problems_;
  std::size_t at_ = 0;
  int line_ = 1;
  std::size_t column_ = 0;
  bool stopped_ = false;
};

bool BlankRecord(const CsvRecord& record) {
  return std::all_of(record.fields.begin(), record.fields.end(),
                     [](const std::string& field) { return Trimmed(field).empty(); });
}

std::string LowerCaseHeader(std::string_view header) {
  std::string lower;
  for (char c : Trimmed(header)) {
    if (c == ' ' && !lower.empty() && lower.back() == ' ') continue;  // one blank between words
    lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return lower;
}

// The field index of each column, from the header row; nothing when a column is missing.
std::optional<std::array<int, kColumns>> ReadHeader(const CsvRecord& header, Problems& problems) {
  std::array<int, kColumns> index;
  index.fill(-1);
  std::array<bool, kColumns> named_twice{};
  bool any = false;
  const std::size_t before = problems.count();
  for (std::size_t f = 0; f < header.fields.size(); ++f) {
    const std::string name = LowerCaseHeader(header.fields[f]);
    for (int c = 0; c < kColumns; ++c) {
      const auto& headers = kColumnNames[static_cast<std::size_t>(c)].headers;
      if (name.empty() || std::find(headers.begin(), headers.end(), name) == headers.end())
        continue;
      any = true;
      if (index[c] >= 0 && !named_twice[c]) {
        named_twice[c] = true;  // once for each column, however many more name it
        problems.Add(header.line, "header",
                     Quoted(Trimmed(header.fields[static_cast<std::size_t>(index[c])])) + " and " +
                         Quoted(Trimmed(header.fields[f])) + " both name the " +
                         std::string(kColumnNames[static_cast<std::size_t>(c)].name) + " column");
      }
      index[c] = static_cast<int>(f);
    }
  }
  if (!any) {
    const bool other_separator =
        header.fields.size() == 1 && header.fields[0].find_first_of(";\t") != std::string::npos;
    problems.Add(header.line, "",
                 other_separator
                     ? "the columns are not separated by commas: save the file as CSV with "
                       "commas between the fields"
                     : "no header row: the first row must name the columns name, apr, balance "
                       "and payment");
    return std::nullopt;
  }
  for (int c = 0; c < kRequiredColumns; ++c) {
    if (index[c] >= 0) continue;
    const ColumnNames& names = kColumnNames[static_cast<std::size_t>(c)];
    problems.Add(header.line, "header",
                 "no " + std::string(names.name) + " column (" + std::string(names.listed) + ")");
  }
  if (problems.count() != before) return std::nullopt;
  return index;
}

void ReadCsv(std::string_view text, PlanText& result, Problems& problems) {
  CsvReader reader(text, problems);
  std::optional<CsvRecord> header;
  while ((header = reader.Next()) && BlankRecord(*header)) {
  }
  // A spreadsheet may name its separator on a line of its own before the header.
  if (header && header->fields.size() == 2 && LowerCaseHeader(header->fields[0]) == "sep=" &&
      header->fields[1].empty()) {
    while ((header = reader.Next()) && BlankRecord(*header)) {
    }
  }
  if (!header) {
    if (problems.count() == 0)
      problems.Add(1, "",
                   "the file is empty: a header row naming the columns name, apr, balance and "
                   "payment comes first");
    return;
  }
  const std::optional<std::array<int, kColumns>> index = ReadHeader(*header, problems);
  if (!index) return;
  int rows = 0;
  while (std::optional<CsvRecord> record = reader.Next()) {
    if (BlankRecord(*record)) continue;
    ++rows;
    const auto field = [&](Column column) -> const std::string* {
      const int at = (*index)[static_cast<std::size_t>(column)];
      if (at < 0 || static_cast<std::size_t>(at) >= record->fields.size()) return nullptr;
      return &record->fields[static_cast<std::size_t>(at)];
    };
    // A row too short for the columns: one problem naming the first column it lacks.
    const Column required[] = {Column::kName, Column::kApr, Column::kBalance, Column::kPayment};
    const auto missing = std::find_if(std::begin(required), std::end(required),
                                      [&](Column column) { return field(column) == nullptr; });
    std::optional<engine::Creditor> creditor;
    if (missing != std::end(required)) {
      problems.Add(record->line, ColumnName(*missing),
                   "missing: the row has " + std::to_string(record->fields.size()) +
                       " fields, the header " + std::to_string(header->fields.size()));
    } else {
      const auto figure = [&](Column column) {
        const std::string written(Trimmed(*field(column)));
        return Figure{written.empty() ? std::nullopt : ReadAmount(written, column == Column::kApr),
                      written};
      };
      std::optional<Figure> ratio;
      if (const std::string* ratio_field = field(Column::kRatio)) {
        const std::string written(Trimmed(*ratio_field));
        double value = 0;
        const auto end = written.data() + written.size();
        const auto parsed = std::from_chars(written.data(), end, value);
        ratio = Figure{parsed.ec == std::errc() && parsed.ptr == end ? std::optional<double>(value)
                                                                     : std::nullopt,
                       written};
      }
      creditor = ReadCreditor(
          base::CsvFieldText(*field(Column::kName)),
          {figure(Column::kApr), figure(Column::kBalance), figure(Column::kPayment)}, ratio,
          [&](Column) { return record->line; }, problems);
    }
    if (!AddCreditor(result.Plan, std::move(creditor), record->line, problems)) return;
  }
  if (rows == 0 && problems.count() == 0)
    problems.Add(header->line, "", "no creditors: the file has only its header row");
}

// ---- JSON ----

// An iterator over the text that remembers how far the parser has read, so that a value can
// be placed on its line.
struct TrackingIterator {
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  const char* at = nullptr;
  const char** furthest = nullptr;

  reference operator*() const { return *at; }
  TrackingIterator& operator++() {
    ++at;
    *furthest = std::max(*furthest, at);
    return *this;
  }
  TrackingIterator operator++(int) {
    TrackingIterator before = *this;
    ++*this;
    return before;
  }
  bool operator==(const TrackingIterator& other) const { return at == other.at; }
};

// The line of each position, counted once over the text as positions grow.
class LineCounter {
 public:
  explicit LineCounter(std::string_view text) : text_(text) {}
  int LineAt(std::size_t offset) {
    offset = std::min(offset, text_.size());
    if (offset < counted_) counted_ = 0, line_ = 1;
    line_ +=
        static_cast<int>(std::count(text_.begin() + static_cast<std::ptrdiff_t>(counted_),
                                    text_.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
    counted_ = offset;
    return line_;
  }

 private:
  std::string_view text_;
  std::size_t counted_ = 0;
  int line_ = 1;
};

// A JSON figure: a number, or a text in which an amount is written.
Figure JsonFigure(const json* value, bool rate) {
  if (value == nullptr) return {std::nullopt, ""};
  if (value->is_number()) {
    return {value->get<double>(), Shown(*value)};
  }
  if (value->is_string()) {
    const std::string written(Trimmed(value->get_ref<const std::string&>()));
    return {written.empty() ? std::nullopt : ReadAmount(written, rate), written};
  }
  return {std::nullopt, Shown(*value)};
}

const json* Member(const json& object, std::string_view key) {
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

void ReadJsonSettings(const json& root, const std::map<std::string, int>& lines, PlanText& result,
                      Problems& problems) {
  const auto line_of = [&](const char* key) {
    const auto found = lines.find(key);
    return found == lines.end() ? 1 : found->second;
  };
  if (const json* plan = Member(root, "plan")) {
    if (plan->is_number_integer() && (*plan == 1 || *plan == 2)) {
      result.Settings.PlanKind = static_cast<engine::PlanKind>(plan->get<int>());
    } else {
      problems.Add(line_of("plan"), "plan", Shown(*plan) + " is not 1 or 2");
    }
  }
  if (const json* month = Member(root, "start_month")) {
    if (month->is_number_integer() && *month >= 1 && *month <= 12) {
      result.Settings.StartMonth = month->get<int>();
    } else {
      problems.Add(line_of("start_month"), "start_month",
                   Shown(*month) + " is not a month from 1 to 12");
    }
  }
  if (const json* pledge = Member(root, "pledge")) {
    const Figure figure = JsonFigure(pledge, false);
    if (!figure.value) {
      problems.Add(line_of("pledge"), "pledge", figure.written + " is not a number");
    } else if (!InCents(*figure.value)) {
      problems.Add(line_of("pledge"), "pledge", figure.written + " has more than two decimals");
    } else if (engine::CheckPledgeMoney(*figure.value) != engine::LimitCheck::kAccepted) {
      problems.Add(line_of("pledge"), "pledge",
                   figure.written + " is not from 0.00 to " + Money(engine::kMaxPledgeMoney));
    } else {
      result.Settings.PledgeMoney = *figure.value;
    }
  }
}

// The JSON library's description of a problem, without its prefix and without the bytes it
// last read, which may hold anything.
std::string LibraryWords(std::string what) {
  if (const std::size_t column = what.find(", column "); column != std::string::npos) {
    what = what.substr(what.find(": ", column) + 2);
  } else if (const std::size_t prefix = what.find("] "); prefix != std::string::npos) {
    what = what.substr(prefix + 2);
  }
  return Printable(what.substr(0, what.find("; last read")), 200);
}

void ReadJson(std::string_view text, PlanText& result, Problems& problems) {
  LineCounter lines(text);
  const char* furthest = text.data();
  const auto offset = [&] { return static_cast<std::size_t>(furthest - text.data()); };
  std::map<std::string, int> key_lines;                    // the settings' keys
  std::vector<std::map<std::string, int>> creditor_lines;  // each creditor's keys
  std::vector<int> creditor_starts;
  std::string root_key;
  // Only the plan's own shape is kept; deeper values and creditors beyond the 31st are
  // parsed and dropped, so that memory stays bounded whatever the file holds.
  const json::parser_callback_t keep = [&](int depth, json::parse_event_t event, json& parsed) {
    const int line = lines.LineAt(offset());
    if (event == json::parse_event_t::key && depth == 1) {
      root_key = parsed.get<std::string>();
      key_lines.emplace(root_key, line);
    }
    const bool in_creditors = root_key == "creditors";
    const bool starts_value = event == json::parse_event_t::object_start ||
                              event == json::parse_event_t::array_start ||
                              event == json::parse_event_t::value;
    if (starts_value && depth == 2 && in_creditors) {
      if (creditor_starts.size() > engine::kMaxCreditors) return false;
      creditor_starts.push_back(line);
      creditor_lines.emplace_back();
    }
    if (event == json::parse_event_t::key && depth == 3 && in_creditors &&
        !creditor_lines.empty()) {
      creditor_lines.back().emplace(parsed.get<std::string>(), line);
    }
    if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
        depth > 3)
      return false;
    return true;
  };
  json root;
  try {
    root = json::parse(TrackingIterator{text.data(), &furthest},
                       TrackingIterator{text.data() + text.size(), &furthest}, keep);
  } catch (const json::parse_error& error) {
    problems.Add(lines.LineAt(error.byte == 0 ? 0 : error.byte - 1), "",
                 "not JSON: " + LibraryWords(error.what()));
    return;
  } catch (const json::exception& error) {  // a number too large for a double
    problems.Add(lines.LineAt(offset()), "", "not JSON: " + LibraryWords(error.what()));
    return;
  }
  if (!root.is_object()) {
    problems.Add(1, "", "not a plan: the JSON is not an object");
    return;
  }
  ReadJsonSettings(root, key_lines, result, problems);
  const json* creditors = Member(root, "creditors");
  if (creditors == nullptr || !creditors->is_array()) {
    problems.Add(creditors == nullptr ? 1 : key_lines["creditors"], "creditors",
                 creditors == nullptr ? "missing: a plan has a list of creditors"
                                      : "not a list of creditors");
    return;
  }
  if (creditors->empty()) {
    problems.Add(key_lines["creditors"], "creditors", "no creditors: the list is empty");
    return;
  }
  for (std::size_t i = 0; i < creditors->size(); ++i) {
    const json& entry = (*creditors)[i];
    const int line = i < creditor_starts.size() ? creditor_starts[i] : key_lines["creditors"];
    std::optional<engine::Creditor> creditor;
    if (!entry.is_object()) {
      problems.Add(line, "creditors",
                   "not a creditor: each is an object of name, apr, balance and payment");
    } else {
      const json* name = Member(entry, "name");
      // A creditor written on lines of its own has each problem on its key's line.
      const auto line_of = [&](Column column) {
        if (i >= creditor_lines.size()) return line;
        const auto found = creditor_lines[i].find(ColumnName(column));
        return found == creditor_lines[i].end() ? line : found->second;
      };
      const bool named = name != nullptr && name->is_string();
      if (!named) {
        problems.Add(line_of(Column::kName), "name", name == nullptr ? "missing" : "not a text");
      }
      std::optional<Figure> ratio;
      if (const json* value = Member(entry, "elimination_ratio")) {
        ratio = value->is_number() ? Figure{value->get<double>(), ExactNumber(value->get<double>())}
                                   : Figure{std::nullopt, Shown(*value)};
      }
      creditor = ReadCreditor(
          named ? std::string_view(name->get_ref<const std::string&>()) : std::string_view("?"),
          {JsonFigure(Member(entry, "apr"), true), JsonFigure(Member(entry, "balance"), false),
           JsonFigure(Member(entry, "payment"), false)},
          ratio, line_of, problems);
      if (!named) creditor.reset();
    }
    if (!AddCreditor(result.Plan, std::move(creditor), line, problems)) return;
  }
  if (const json* unused = Member(root, "unused_slot_ratios")) {
    const int line = key_lines["unused_slot_ratios"];
    const std::size_t room = engine::kMaxCreditors - result.Plan.CreditorCount;
    if (!unused->is_array() || unused->size() > room ||
        !std::all_of(unused->begin(), unused->end(),
                     [](const json& r) { return r.is_number() && r >= 0 && r <= 1; })) {
      problems.Add(line, "unused_slot_ratios",
                   "not a list of at most " + std::to_string(room) + " numbers from 0 to 1");
    } else {
      for (std::size_t i = 0; i < unused->size(); ++i)
        result.Plan.Creditors[result.Plan.CreditorCount + i].EliminationRatio =
            (*unused)[i].get<double>();
    }
  }
}

std::string_view WithoutByteOrderMark(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  return text;
}

// A plan's name as UTF-8 text, without the blanks that pad it.
std::string Utf8Name(const std::string& name) {
  std::string utf8;
  for (char c : std::string_view(name).substr(0, name.find_last_not_of(' ') + 1))
    utf8 += platform::Cp437ToUtf8(static_cast<std::uint8_t>(c));
  return utf8;
}

}  // namespace

std::optional<double> ReadAmount(std::string_view written, bool rate) {
  std::string_view text = Trimmed(written);
  std::string number;
  const auto take_sign = [&] {
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
      if (!number.empty()) return false;
      if (text[0] == '-') number = "-";
      text = Trimmed(text.substr(1));
      if (number.empty()) number = "+";  // a sign was seen
    }
    return true;
  };
  if (!take_sign()) return std::nullopt;
  for (std::string_view currency : {"$", "\xE2\x82\xAC", "\xC2\xA3", "\xC2\xA5"}) {  // $ € £ ¥
    if (text.starts_with(currency)) {
      text = Trimmed(text.substr(currency.size()));
      if (!take_sign()) return std::nullopt;
      break;
    }
  }
  if (number == "+") number.clear();
  if (rate && text.ends_with('%')) text = Trimmed(text.substr(0, text.size() - 1));

  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  const auto digits = [](std::string_view part) {
    return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (!digits(fraction) || (whole.empty() && fraction.empty())) return std::nullopt;
  // Thousands separators only between groups of three: "1.234,56" is not read as 1.23456.
  if (whole.find(',') != std::string_view::npos) {
    std::size_t group_start = 0;
    for (std::size_t comma = whole.find(','); group_start <= whole.size();
         comma = whole.find(',', group_start)) {
      const std::string_view group = whole.substr(group_start, comma - group_start);
      const bool first = group_start == 0;
      if (!digits(group) || group.empty() || group.size() > 3 || (!first && group.size() != 3))
        return std::nullopt;
      number += group;
      if (comma == std::string_view::npos) break;
      group_start = comma + 1;
    }
  } else {
    if (!digits(whole)) return std::nullopt;
    number += whole;
  }
  number += ".";
  number += fraction;
  return base::ParseNumber(number);
}

std::string FormatProblem(std::string_view file, const TextProblem& problem) {
  std::string text(file);
  if (problem.Line > 0) text += ":" + std::to_string(problem.Line);
  text += ": ";
  if (!problem.Column.empty()) text += problem.Column + ": ";
  return text + problem.What;
}

PlanText ReadPlanText(std::string_view text, bool truncated) {
  PlanText result;
  Problems problems(result.Problems);
  if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) {
    problems.Add(1, "", "UTF-16 text: save the file as CSV in UTF-8");
    return result;
  }
  const std::string_view body = WithoutByteOrderMark(text);
  const std::size_t first = body.find_first_not_of(" \t\r\n");
  if (first != std::string_view::npos && (body[first] == '{' || body[first] == '[')) {
    if (truncated) {
      problems.Add(0, "",
                   "larger than " + std::to_string(kMaxPlanTextBytes) +
                       " bytes: not a plan of at most 30 creditors");
      return result;
    }
    ReadJson(body, result, problems);
  } else {
    ReadCsv(body, result, problems);
    if (truncated && problems.count() == 0) {
      problems.Add(0, "",
                   "larger than " + std::to_string(kMaxPlanTextBytes) +
                       " bytes: not a list of at most 30 creditors");
    }
  }
  return result;
}

std::string PlanCsv(const engine::Plan& plan) {
  std::string csv = "Name,APR,Balance,Payment,Elimination Ratio\r\n";
  for (int k = 0; k < engine::CreditorsInUse(plan); ++k) {
    const engine::Creditor& c = plan.Creditors[static_cast<std::size_t>(k)];
    csv += base::CsvField(Utf8Name(c.Name)) + "," + Money(c.Apr) + "," + Money(c.Balance) + "," +
           Money(c.MinimumPayment) + "," + ExactNumber(c.EliminationRatio) + "\r\n";
  }
  return csv;
}

std::string PlanJson(const engine::Plan& plan) {
  const auto cents = [](double value) { return json(engine::RoundToCents(value)).dump(); };
  std::string text = "{\n";
  text += "  \"plan\": " + std::to_string(static_cast<int>(plan.PlanKind)) + ",\n";
  text += "  \"start_month\": " + std::to_string(plan.StartMonth) + ",\n";
  text += "  \"pledge\": " + cents(plan.PledgeMoney) + ",\n";
  text += "  \"creditors\": [";
  const int count = engine::CreditorsInUse(plan);
  for (int k = 0; k < count; ++k) {
    const engine::Creditor& c = plan.Creditors[static_cast<std::size_t>(k)];
    text += std::string(k == 0 ? "" : ",") + "\n    {\"name\": " + json(Utf8Name(c.Name)).dump() +
            ", \"apr\": " + cents(c.Apr) + ", \"balance\": " + cents(c.Balance) +
            ", \"payment\": " + cents(c.MinimumPayment) +
            ", \"elimination_ratio\": " + json(c.EliminationRatio).dump() + "}";
  }
  text += count == 0 ? "]" : "\n  ]";
  // The engine's ratios left in free slots, so that the plan file comes back byte for byte.
  int last_used = count;
  for (int k = count; k < engine::kMaxCreditors; ++k) {
    if (plan.Creditors[static_cast<std::size_t>(k)].EliminationRatio != 0) last_used = k + 1;
  }
  if (last_used > count) {
    text += ",\n  \"unused_slot_ratios\": [";
    for (int k = count; k < last_used; ++k) {
      text += std::string(k == count ? "" : ", ") +
              json(plan.Creditors[static_cast<std::size_t>(k)].EliminationRatio).dump();
    }
    text += "]";
  }
  return text + "\n}\n";
}

}  // namespace planfiles
