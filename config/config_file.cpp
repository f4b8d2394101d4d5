#include "config/config_file.h"

#include <algorithm>
#include <string>
#include <vector>

namespace config {

namespace {

// The file offset of each colour slot, in slot order; the gaps are the reserved byte (4) and
// the reserved words (12, 20, 27).
// clang-format off
constexpr std::array<std::size_t, kColourSlots> kSlotOffsets = {
    0, 1, 2, 3,                  // backdrop
    5, 6, 7, 8, 9, 10, 11,       // main menu
    14, 15, 16, 17, 18, 19,      // help
    22, 23, 24, 25, 26,          // preference box
    29, 30, 31, 32, 33,          // dialog box
    34, 35, 36, 37,              // report / display
};
// clang-format on

struct StringField {
  std::string printer::PrinterDefinition::*member;
  std::size_t offset;  // of the length byte
  // Text bytes after the length byte, so a field takes capacity + 1 bytes of the record.
  std::size_t capacity;
};

constexpr std::array<StringField, 4> kStringFields = {{
    {&printer::PrinterDefinition::PrinterKind, 38, printer::kPrinterKindLength},
    {&printer::PrinterDefinition::PrinterModel, 49, printer::kPrinterModelLength},
    {&printer::PrinterDefinition::NormalSequence, 130, printer::kSequenceLength},
    {&printer::PrinterDefinition::CompressedSequence, 267, printer::kSequenceLength},
}};

char Lower(char ch) {
  return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Lower(x) == Lower(y); });
}

// The regular file whose name is the configuration file's in another letter case; of several,
// the first by name, so that the choice does not depend on the directory's order.
std::optional<std::string> OtherCaseName(platform::FileStore& files) {
  std::vector<std::string> names;
  for (const platform::DirectoryEntry& entry : files.ListDirectory()) {
    if (entry.is_regular_file && SameNameIgnoringCase(entry.name, kConfigFileName))
      names.push_back(entry.name);
  }
  if (names.empty()) return std::nullopt;
  // Capitals sort before small letters, so TULMO.CFG is taken before tulmo.cfg.
  return *std::min_element(names.begin(), names.end());
}

}  // namespace

ConfigRecord MakeConfigRecord(const ColourScheme& colours,
                              const printer::PrinterDefinition& printer) {
  ConfigRecord record;
  for (int n = 1; n <= kColourSlots; ++n) record.Bytes[kSlotOffsets[n - 1]] = Slot(colours, n);
  for (const StringField& field : kStringFields) {
    const std::string& text = printer.*field.member;
    const std::size_t length = std::min(text.size(), field.capacity);
    auto first = record.Bytes.begin() + static_cast<std::ptrdiff_t>(field.offset);
    *first = static_cast<std::uint8_t>(length);
    std::fill(first + 1, first + 1 + static_cast<std::ptrdiff_t>(field.capacity), 0xFF);
    std::copy_n(text.begin(), length, first + 1);
  }
  return record;
}

void ReadConfigRecord(const ConfigRecord& record, ColourScheme& colours,
                      printer::PrinterDefinition& printer) {
  for (int n = 1; n <= kColourSlots; ++n) Slot(colours, n) = record.Bytes[kSlotOffsets[n - 1]];
  for (const StringField& field : kStringFields) {
    const std::size_t length = std::min<std::size_t>(record.Bytes[field.offset], field.capacity);
    const auto first = record.Bytes.begin() + static_cast<std::ptrdiff_t>(field.offset) + 1;
    printer.*field.member = std::string(first, first + static_cast<std::ptrdiff_t>(length));
  }
}

std::optional<ConfigRecord> DecodeConfigRecord(std::string_view bytes) {
  if (bytes.size() < kConfigRecordSize) return std::nullopt;
  ConfigRecord record;
  std::copy_n(bytes.begin(), kConfigRecordSize, record.Bytes.begin());
  return record;
}

std::optional<ConfigRecord> ReadConfigFile(platform::FileStore& files) {
  std::string name = kConfigFileName;
  if (!files.Exists(name)) {
    std::optional<std::string> other = OtherCaseName(files);
    if (!other) return std::nullopt;
    name = *other;
  }
  const platform::FileRead read = files.ReadFileStart(name, kConfigRecordSize);
  if (read.status != platform::ReadStatus::kOk) return std::nullopt;
  return DecodeConfigRecord(read.bytes);
}

bool WriteConfigFile(platform::FileStore& files, const ConfigRecord& record) {
  if (files.Exists(kConfigFileName)) {
    for (const platform::DirectoryEntry& entry : files.ListDirectory()) {
      if (entry.name == kConfigFileName && !entry.is_regular_file) return false;
    }
  }
  // A link elsewhere is followed only onto what a program would read as its configuration.
  const auto is_config_file = [](std::string_view target_name, std::string_view content) {
    return SameNameIgnoringCase(target_name, kConfigFileName) &&
           DecodeConfigRecord(content).has_value();
  };
  return files.WriteFileAtomicThroughLink(kConfigFileName, record.View(), is_config_file);
}

}  // namespace config
