// How the printer is switched to compressed print for the 132-column reports and back.
#pragma once

#include <string>

namespace printer {

inline constexpr int kPrinterKindLength = 10;
inline constexpr int kPrinterModelLength = 80;
inline constexpr int kSequenceLength = 136;

struct PrinterDefinition {
  std::string PrinterKind;         // up to 10 characters
  std::string PrinterModel;        // up to 80 characters
  std::string NormalSequence;      // up to 136 raw bytes, 0 included
  std::string CompressedSequence;  // up to 136 raw bytes
  friend bool operator==(const PrinterDefinition&, const PrinterDefinition&) = default;
};

// The factory definition: an Epson FX, ESC @ back to normal, SI for compressed print.
inline PrinterDefinition FactoryPrinter() {
  return {"Default", "Epson FX", std::string("\x1b\x40", 2), std::string("\x0f", 1)};
}

}  // namespace printer
