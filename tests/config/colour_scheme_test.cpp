/*
 * Checks how colour slots are numbered, what the two built-in schemes hold and how a scheme
 * reaches the screen. Expected values are derived from the end of a slot's name in kNames, so that
 * table must keep the order of the slot numbers, with slot n at index n - 1. The screen tests take
 * their colours and display from the shared fixture.
 */
#include "config/colour_scheme.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/screen_test.h"

namespace {

using config::ColourScheme;
using config::Slot;

// Slot names in file order, and whether a slot is a background or highlight-text colour
// (0 in the monochrome scheme) or a text colour (7).
constexpr const char* kNames[] = {
    "BackdropBackground", "BackdropBorder",    "BackdropTitle",     "BackdropHelpCaption",
    "MenuBackground",     "MenuOptions",       "MenuBorder",        "MenuTitle",
    "MenuHighlightFg",    "MenuHighlightBg",   "MenuFirstLetter",   "HelpBackground",
    "HelpForeground",     "HelpBorder",        "HelpTitle",         "HelpHighlightFg",
    "HelpHighlightBg",    "PrefBackground",    "PrefForeground",    "PrefBorder",
    "PrefHighlightFg",    "PrefHighlightBg",   "DialogBackground",  "DialogForeground",
    "DialogBorder",       "DialogHighlightFg", "DialogHighlightBg", "ReportHeadings",
    "ReportData",         "ReportHighlightFg", "ReportHighlightBg"};

bool EndsWith(const std::string& s, const std::string& tail) {
  // Without the size test a name shorter than the tail would make the unsigned difference wrap
  // round, and compare would throw.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(ColourSchemeTest, FactoryAndMonochromeFollowTheSlotRoles) {
  ColourScheme scheme;
  // 9 is not a factory value, so a slot that SetFactoryColours left out would show up.
  for (int n = 1; n <= config::kColourSlots; ++n) Slot(scheme, n) = 9;
  config::SetFactoryColours(scheme);
  EXPECT_EQ(scheme, ColourScheme{});  // a new scheme holds the factory values
  for (int n = 1; n <= config::kColourSlots; ++n) {
    const std::string name = kNames[n - 1];
    // HighlightBg does not end in Background, so MenuHighlightBg falls through to the third test
    // and gets 3, while MenuBorder matches none and gets 11.
    const int factory = EndsWith(name, "Background")    ? 1
                        : EndsWith(name, "HighlightFg") ? 1
                        : EndsWith(name, "HighlightBg") ? 3
                                                        : 11;
    EXPECT_EQ(Slot(scheme, n), factory) << name;
  }
  config::SetMonochromeColours(scheme);
  for (int n = 1; n <= config::kColourSlots; ++n) {
    const std::string name = kNames[n - 1];
    // HighlightBg is left out and so expects 7: a highlighted line is the normal one reversed, 0
    // on 7.
    const bool dark = EndsWith(name, "Background") || EndsWith(name, "HighlightFg");
    EXPECT_EQ(Slot(scheme, n), dark ? 0 : 7) << name;
  }
}

TEST(ColourSchemeTest, SlotsAreNumberedInFileOrder) {
  ColourScheme scheme;
  for (int n = 1; n <= config::kColourSlots; ++n) Slot(scheme, n) = static_cast<std::uint8_t>(n);
  EXPECT_EQ(scheme.BackdropBackground, 1);
  EXPECT_EQ(scheme.MenuBackground, 5);
  EXPECT_EQ(scheme.MenuFirstLetter, 11);
  EXPECT_EQ(scheme.HelpBackground, 12);
  EXPECT_EQ(scheme.PrefBackground, 18);
  EXPECT_EQ(scheme.DialogBackground, 23);
  EXPECT_EQ(scheme.ReportHeadings, 28);
  EXPECT_EQ(scheme.ReportHighlightBg, 31);
  const ColourScheme& read_only = scheme;
  EXPECT_EQ(Slot(read_only, 17), scheme.HelpHighlightBg);
  EXPECT_EQ(Slot(read_only, 0), 1);  // off the range: the nearest slot
  EXPECT_EQ(Slot(read_only, 99), 31);
}

class ColourSchemeScreenTest : public testsupport::ScreenTest {};

TEST_F(ColourSchemeScreenTest, OutOfRangeSlotValuesAreUsedUnchanged) {
  colours.DialogForeground = 16;
  colours.DialogBackground = 1;
  // The foreground is added without a mask: 16 + 1 * 16 = 32, which is 0x20, so the excess turns
  // background 1 into 2.
  screen.WriteAt(1, 1, colours.DialogForeground, colours.DialogBackground, "x");
  EXPECT_EQ(Live().Attr(1, 1), 0x20);
}

TEST_F(ColourSchemeScreenTest, MonochromeDisplayOverridesTheScheme) {
  config::ApplyMonochromeOverride(colours, screen.IsMonochrome());
  EXPECT_EQ(colours, ColourScheme{});
  UseMonochrome();
  // The factory highlight pair is 1 on 3, so the 0 on 7 expected below can come only from the
  // override.
  config::SetFactoryColours(colours);
  config::ApplyMonochromeOverride(colours, screen.IsMonochrome());
  EXPECT_EQ(colours.MenuHighlightBg, 7);
  EXPECT_EQ(colours.MenuHighlightFg, 0);
}

}  // namespace
