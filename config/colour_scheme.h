// The 31 colour slots every planner screen takes its colours from. Each holds a PC text
// colour 0..15, used as a foreground or a background as its name says; values are not
// range-checked. A new scheme holds the factory values.
#pragma once

#include <cstdint>

#include "tui/factory_colours.h"

namespace config {

struct ColourScheme {
  std::uint8_t BackdropBackground = tui::kFactoryBackground;
  std::uint8_t BackdropBorder = tui::kFactoryText;
  std::uint8_t BackdropTitle = tui::kFactoryText;
  std::uint8_t BackdropHelpCaption = tui::kFactoryText;
  std::uint8_t MenuBackground = tui::kFactoryBackground;
  std::uint8_t MenuOptions = tui::kFactoryText;
  std::uint8_t MenuBorder = tui::kFactoryText;
  std::uint8_t MenuTitle = tui::kFactoryText;
  std::uint8_t MenuHighlightFg = tui::kFactoryHighlightFg;
  std::uint8_t MenuHighlightBg = tui::kFactoryHighlightBg;
  std::uint8_t MenuFirstLetter = tui::kFactoryText;
  std::uint8_t HelpBackground = tui::kFactoryBackground;
  std::uint8_t HelpForeground = tui::kFactoryText;
  std::uint8_t HelpBorder = tui::kFactoryText;
  std::uint8_t HelpTitle = tui::kFactoryText;
  std::uint8_t HelpHighlightFg = tui::kFactoryHighlightFg;
  std::uint8_t HelpHighlightBg = tui::kFactoryHighlightBg;
  std::uint8_t PrefBackground = tui::kFactoryBackground;
  std::uint8_t PrefForeground = tui::kFactoryText;
  std::uint8_t PrefBorder = tui::kFactoryText;
  std::uint8_t PrefHighlightFg = tui::kFactoryHighlightFg;
  std::uint8_t PrefHighlightBg = tui::kFactoryHighlightBg;
  std::uint8_t DialogBackground = tui::kFactoryBackground;
  std::uint8_t DialogForeground = tui::kFactoryText;
  std::uint8_t DialogBorder = tui::kFactoryText;
  std::uint8_t DialogHighlightFg = tui::kFactoryHighlightFg;
  std::uint8_t DialogHighlightBg = tui::kFactoryHighlightBg;
  std::uint8_t ReportHeadings = tui::kFactoryText;
  std::uint8_t ReportData = tui::kFactoryText;
  std::uint8_t ReportHighlightFg = tui::kFactoryHighlightFg;
  std::uint8_t ReportHighlightBg = tui::kFactoryHighlightBg;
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
