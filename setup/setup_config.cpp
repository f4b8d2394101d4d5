/*
 * Converts the colours and the printer's texts to and from a fixed 404-byte record. One table
 * gives the byte of each colour slot and another the place of each text, and loading and writing
 * both walk these tables, so the two directions stay in step. When no full record can be read,
 * loading falls back to factory values, runs the printer menu and writes a new file.
 */
#include "setup/setup_config.h"

#include <algorithm>
#include <array>
#include <string>

namespace setup {

namespace {

// Stands in for the shared configuration unit until it is on the main line.
constexpr const char* kFileName = "Tulmo.Cfg";
constexpr std::size_t kRecordSize = 404;
// Slot n is at entry n - 1. Bytes missing from the list, such as 4, 12 and 13, are written as zero
// and ignored on loading.
constexpr std::array<int, config::kColourSlots> kSlotOffsets = {
    0,  1,  2,  3,  5,  6,  7,  8,  9,  10, 11, 14, 15, 16, 17, 18,
    19, 22, 23, 24, 25, 26, 29, 30, 31, 32, 33, 34, 35, 36, 37};
struct StringField {
  std::size_t Offset;
  std::size_t Capacity;
  std::string config::PrinterDefinition::*Value;
};
// Each text is a length byte followed by its full capacity, and the fields touch: 38 + 1 + 10 = 49
// starts the next, and the last ends at 267 + 1 + 136 = 404, the record size.
constexpr std::array<StringField, 4> kStrings = {{
    {38, 10, &config::PrinterDefinition::PrinterKind},
    {49, 80, &config::PrinterDefinition::PrinterModel},
    {130, 136, &config::PrinterDefinition::NormalSequence},
    {267, 136, &config::PrinterDefinition::CompressedSequence},
}};

}  // namespace

void SetFactoryDefaults(SetupApp& app) {
  config::SetFactoryColours(app.Colours);
  app.ActivePrinter = config::FactoryPrinter();
  config::ApplyMonochromeOverride(app.Colours, app.screen().IsMonochrome());
}

void LoadConfiguration(SetupApp& app) {
  const platform::FileRead read = app.files.ReadFileStart(kFileName, kRecordSize);
  if (read.status != platform::ReadStatus::kOk || read.bytes.size() < kRecordSize) {
    SetFactoryDefaults(app);
    app.ConfigLoaded = false;
    app.WorkingPrinter = app.ActivePrinter;
    config::RunPrinterMenu(app.Printers, app.WorkingPrinter);
    WriteConfiguration(app);
    return;
  }
  const std::string& record = read.bytes;
  for (int n = 1; n <= config::kColourSlots; ++n)
    config::Slot(app.Colours, n) = static_cast<std::uint8_t>(record[kSlotOffsets[n - 1]]);
  for (const StringField& field : kStrings) {
    // The byte is read as unsigned, so lengths above 127 survive. The cap keeps a stored 200 in a
    // ten-character field to 10, inside the field.
    const std::size_t length =
        std::min<std::size_t>(static_cast<std::uint8_t>(record[field.Offset]), field.Capacity);
    app.ActivePrinter.*field.Value = record.substr(field.Offset + 1, length);
  }
  config::ApplyMonochromeOverride(app.Colours, app.screen().IsMonochrome());
  app.ConfigLoaded = true;
}

bool WriteConfiguration(SetupApp& app) {
  std::string record(kRecordSize, '\0');
  for (int n = 1; n <= config::kColourSlots; ++n)
    record[kSlotOffsets[n - 1]] = static_cast<char>(config::Slot(app.Colours, n));
  for (const StringField& field : kStrings) {
    const std::string& value = app.WorkingPrinter.*field.Value;
    const std::size_t length = std::min(value.size(), field.Capacity);
    record[field.Offset] = static_cast<char>(length);
    // Pads the whole field first, then lays the text over it: three characters in a field of ten
    // leave seven 0xFF bytes. Longer texts are cut to the capacity.
    std::fill_n(record.begin() + static_cast<long>(field.Offset) + 1, field.Capacity, '\xFF');
    std::copy_n(value.begin(), length, record.begin() + static_cast<long>(field.Offset) + 1);
  }
  app.ActivePrinter = app.WorkingPrinter;
  return app.files.WriteFileAtomic(kFileName, record);
}

}  // namespace setup
