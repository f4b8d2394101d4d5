// The configuration file: one 404-byte record holding the colour scheme and the printer
// definition, in the current directory.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "config/colour_scheme.h"
#include "platform/devices.h"
#include "printer/printer_definition.h"

namespace config {

inline constexpr std::size_t kConfigRecordSize = 404;
// The name every save writes; a copy from a DOS disk may carry it in capitals.
inline constexpr char kConfigFileName[] = "Tulmo.Cfg";

struct ConfigRecord {
  std::array<std::uint8_t, kConfigRecordSize> Bytes{};
  std::string_view View() const {
    return {reinterpret_cast<const char*>(Bytes.data()), Bytes.size()};
  }
};

// The record a save writes: the 31 slots, the four strings cut to their fields with 0xFF in
// every position after the last character, the reserved bytes zero.
ConfigRecord MakeConfigRecord(const ColourScheme& colours,
                              const printer::PrinterDefinition& printer);

// Takes any record as stored: colour bytes unchanged, a length byte beyond its field read as
// the whole field.
void ReadConfigRecord(const ConfigRecord& record, ColourScheme& colours,
                      printer::PrinterDefinition& printer);

// The first record of a file's bytes; nothing when they are fewer than a record.
std::optional<ConfigRecord> DecodeConfigRecord(std::string_view bytes);

// The first record of the configuration file. Nothing when there is no such file, when it is
// not a regular file or cannot be read, or when it is shorter than a record. Only when no
// entry of the exact name exists is a file whose name differs in letter case read instead.
std::optional<ConfigRecord> ReadConfigFile(platform::FileStore& files);

// Replaces the configuration file atomically: on failure the old file stays as it was. An
// entry of that name that is not a regular file (a directory, a device) is never replaced; a
// symbolic link is written through only onto a regular file of the configuration file's name
// in any letter case that holds a whole record.
bool WriteConfigFile(platform::FileStore& files, const ConfigRecord& record);

}  // namespace config
