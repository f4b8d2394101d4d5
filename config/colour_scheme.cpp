/*
 * Ties the numbered colour slots to the named fields through one table of member pointers, which
 * the numbered accessors and the bulk fill share. The monochrome values are listed in the same
 * order, so a change to one table needs the same change in the other. The configuration record is
 * read and written by slot number, so reordering the table would load existing files into the
 * wrong fields.
 */
#include "config/colour_scheme.h"

#include <algorithm>
#include <array>

namespace config {

namespace {

using SlotMember = std::uint8_t ColourScheme::*;

// The slots in file order.
constexpr std::array<SlotMember, kColourSlots> kSlots = {
    &ColourScheme::BackdropBackground, &ColourScheme::BackdropBorder,
    &ColourScheme::BackdropTitle,      &ColourScheme::BackdropHelpCaption,
    &ColourScheme::MenuBackground,     &ColourScheme::MenuOptions,
    &ColourScheme::MenuBorder,         &ColourScheme::MenuTitle,
    &ColourScheme::MenuHighlightFg,    &ColourScheme::MenuHighlightBg,
    &ColourScheme::MenuFirstLetter,    &ColourScheme::HelpBackground,
    &ColourScheme::HelpForeground,     &ColourScheme::HelpBorder,
    &ColourScheme::HelpTitle,          &ColourScheme::HelpHighlightFg,
    &ColourScheme::HelpHighlightBg,    &ColourScheme::PrefBackground,
    &ColourScheme::PrefForeground,     &ColourScheme::PrefBorder,
    &ColourScheme::PrefHighlightFg,    &ColourScheme::PrefHighlightBg,
    &ColourScheme::DialogBackground,   &ColourScheme::DialogForeground,
    &ColourScheme::DialogBorder,       &ColourScheme::DialogHighlightFg,
    &ColourScheme::DialogHighlightBg,  &ColourScheme::ReportHeadings,
    &ColourScheme::ReportData,         &ColourScheme::ReportHighlightFg,
    &ColourScheme::ReportHighlightBg,
};

// clang-format off
constexpr std::array<std::uint8_t, kColourSlots> kMonochrome = {
    0, 7, 7, 7,
    0, 7, 7, 7, 0, 7, 7,
    0, 7, 7, 7, 0, 7,
    0, 7, 7, 0, 7,
    0, 7, 7, 0, 7,
    7, 7, 0, 7,
};
// clang-format on

void Fill(ColourScheme& scheme, const std::array<std::uint8_t, kColourSlots>& values) {
  for (int i = 0; i < kColourSlots; ++i) scheme.*kSlots[i] = values[i];
}

// Clamping comes before the subtraction, so 0 gives index 0, 5 gives 4 and 40 gives 30, and the
// table is never read out of bounds.
int SlotIndex(int n) {
  return std::clamp(n, 1, kColourSlots) - 1;
}

}  // namespace

void SetFactoryColours(ColourScheme& scheme) {
  // The factory values are the member initialisers, so assigning a fresh object resets every slot.
  scheme = ColourScheme{};
}

void SetMonochromeColours(ColourScheme& scheme) {
  Fill(scheme, kMonochrome);
}

// The reference points into the scheme: Slot(scheme, 5) = 1 sets MenuBackground.
std::uint8_t& Slot(ColourScheme& scheme, int n) {
  return scheme.*kSlots[SlotIndex(n)];
}

std::uint8_t Slot(const ColourScheme& scheme, int n) {
  return scheme.*kSlots[SlotIndex(n)];
}

}  // namespace config
