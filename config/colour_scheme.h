// The 31 colour slots every planner screen takes its colours from. Each holds a PC text
// colour 0..15, used as a foreground or a background as its name says; values are not
// range-checked. A new scheme holds the factory values.
#pragma once

#include <cstdint>

namespace config {

struct ColourScheme {
  std::uint8_t BackdropBackground = 1;
  std::uint8_t BackdropBorder = 11;
  std::uint8_t BackdropTitle = 11;
  std::uint8_t BackdropHelpCaption = 11;
  std::uint8_t MenuBackground = 1;
  std::uint8_t MenuOptions = 11;
  std::uint8_t MenuBorder = 11;
  std::uint8_t MenuTitle = 11;
  std::uint8_t MenuHighlightFg = 1;
  std::uint8_t MenuHighlightBg = 3;
  std::uint8_t MenuFirstLetter = 11;
  std::uint8_t HelpBackground = 1;
  std::uint8_t HelpForeground = 11;
  std::uint8_t HelpBorder = 11;
  std::uint8_t HelpTitle = 11;
  std::uint8_t HelpHighlightFg = 1;
  std::uint8_t HelpHighlightBg = 3;
  std::uint8_t PrefBackground = 1;
  std::uint8_t PrefForeground = 11;
  std::uint8_t PrefBorder = 11;
  std::uint8_t PrefHighlightFg = 1;
  std::uint8_t PrefHighlightBg = 3;
  std::uint8_t DialogBackground = 1;
  std::uint8_t DialogForeground = 11;
  std::uint8_t DialogBorder = 11;
  std::uint8_t DialogHighlightFg = 1;
  std::uint8_t DialogHighlightBg = 3;
  std::uint8_t ReportHeadings = 11;
  std::uint8_t ReportData = 11;
  std::uint8_t ReportHighlightFg = 1;
  std::uint8_t ReportHighlightBg = 3;
  friend bool operator==(const ColourScheme&, const ColourScheme&) = default;
};

inline constexpr int kColourSlots = 31;

void SetFactoryColours(ColourScheme& scheme);
void SetMonochromeColours(ColourScheme& scheme);
// On a monochrome display the slots always hold the monochrome scheme: called right after
// the slots were set from the factory values or from the configuration file.
inline void ApplyMonochromeOverride(ColourScheme& scheme, bool monochrome_display) {
  if (monochrome_display) SetMonochromeColours(scheme);
}

// Slot n (1..31) in file order; n off that range is taken as the nearest slot.
std::uint8_t& Slot(ColourScheme& scheme, int n);
std::uint8_t Slot(const ColourScheme& scheme, int n);

}  // namespace config
