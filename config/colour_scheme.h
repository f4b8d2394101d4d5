// The 31 colour slots every planner screen takes its colours from.
#pragma once

#include <array>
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
};

inline constexpr int kColourSlots = 31;

void SetFactoryColours(ColourScheme& scheme);
void SetMonochromeColours(ColourScheme& scheme);

// Slot n (1..31) in file order.
std::uint8_t& Slot(ColourScheme& scheme, int n);
std::uint8_t Slot(const ColourScheme& scheme, int n);

}  // namespace config
