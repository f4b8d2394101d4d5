// Fuzz entry point for reading the configuration file: any bytes give either no record (too
// short) or a configuration whose strings fit their fields and that saves and reads again
// unchanged, with 0xFF after every string.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <utility>

#include "config/colour_scheme.h"
#include "config/config_file.h"
#include "printer/printer_definition.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

bool FitsItsFields(const printer::PrinterDefinition& printer) {
  return printer.PrinterKind.size() <= printer::kPrinterKindLength &&
         printer.PrinterModel.size() <= printer::kPrinterModelLength &&
         printer.NormalSequence.size() <= printer::kSequenceLength &&
         printer.CompressedSequence.size() <= printer::kSequenceLength;
}

// Every position after a string's last character holds 0xFF.
bool PaddedWithFf(const config::ConfigRecord& record) {
  for (auto [offset, capacity] :
       {std::pair<std::size_t, std::size_t>{38, 10}, {49, 80}, {130, 136}, {267, 136}}) {
    for (std::size_t at = offset + 1 + record.Bytes[offset]; at <= offset + capacity; ++at) {
      if (record.Bytes[at] != 0xFF) return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<config::ConfigRecord> record = config::DecodeConfigRecord(bytes);
  Check(record.has_value() == (size >= config::kConfigRecordSize));
  if (!record) return 0;

  config::ColourScheme colours;
  printer::PrinterDefinition printer;
  config::ReadConfigRecord(*record, colours, printer);
  Check(FitsItsFields(printer));

  const config::ConfigRecord saved = config::MakeConfigRecord(colours, printer);
  Check(PaddedWithFf(saved));
  config::ColourScheme colours_again;
  printer::PrinterDefinition printer_again;
  config::ReadConfigRecord(saved, colours_again, printer_again);
  Check(colours_again == colours && printer_again == printer);
  return 0;
}
