/*
 * Holds the printer models in a table fixed at compile time and finds entries in it by page and
 * position, both counted from 1. The pick list draws from CatalogueAt and moves its bar by
 * FirstLetterTarget, which does not look at the names: it works from a second table that gives
 * each letter's range of positions. The two tables have to agree, so adding, removing or moving a
 * model can shift the ranges after it as well.
 */
#include "printer/printer_catalogue.h"

#include <cctype>

namespace printer {

namespace {

// The four laser sequences several models share: orientation, symbol set (8U or 10U) and
// a font of 10 pitch 12 point, or 16.66 pitch 8.5 point for the 132-column reports.
constexpr CatalogueSequence kPcl8Normal{27,  38, 49, 48,  79, 27, 40,  56, 85,  27, 40, 115, 48,
                                        112, 49, 48, 104, 49, 50, 118, 48, 115, 48, 98, 51,  84};
constexpr CatalogueSequence kPcl8Compressed{27, 38,  49, 48,  79, 27,  40, 56, 85, 27,
                                            40, 115, 48, 112, 49, 54,  46, 54, 54, 104,
                                            56, 46,  53, 118, 48, 115, 48, 98, 48, 84};
constexpr CatalogueSequence kPcl10Normal{27, 38, 49,  48,  79,  27,  40, 49, 48,
                                         85, 27, 40,  115, 48,  112, 49, 48, 104,
                                         49, 50, 118, 48,  115, 48,  98, 51, 84};
// Its 31 bytes fill the array in CatalogueSequence to the last place. One byte more would be
// written past the end, which a constexpr object turns into a compile error, so a longer sequence
// needs a larger array first.
constexpr CatalogueSequence kPcl10Compressed{27, 38,  49,  48,  79,  27, 40, 49, 48, 85,  27,
                                             40, 115, 48,  112, 49,  54, 46, 54, 54, 104, 56,
                                             46, 53,  118, 48,  115, 48, 98, 48, 84};

// The place in a page is the position used everywhere else, so the order matters. A page with more
// than 26 rows does not compile, but one with fewer does and ends in entries with an empty name
// and no sequences. A 0 in a sequence is a byte like the others and counts towards its length.
constexpr std::array<CataloguePage, kCataloguePages> kCatalogue{{
    {{
        {"ALPS ALQ200/3000/P2400C", {27, 33, 0, 27, 50, 27, 120, 0}, {27, 33, 4}},
        {"C.ITOH C-310 CP", {27, 67, 0}, {27, 109, 48, 27, 81}},
        {"C.ITOH C-310 EP/CXP", {27, 50, 27, 114, 0}, {27, 73, 0, 27, 15}},
        {"C.ITOH C-715F", {27, 64}, {27, 120, 0, 27, 80, 27, 15}},
        {"C.ITOH C-815", {27, 26, 73}, {27, 64, 71, 49, 27, 91}},
        {"Citizen 120D/180D", {27, 64}, {27, 33, 4}},
        {"Citizen 5200/5800", {27, 64}, {15, 27, 80, 27, 120, 0}},
        {"Citizen MSP-45/55", {27, 64}, {15, 27, 80, 27, 120, 0}},
        {"Citizen Tribute 124/224", {27, 30, 9, 27, 31, 13, 27, 114, 0}, {27, 42, 48, 27, 91}},
        {"Epson EX-80", {27, 64}, {27, 107, 0, 27, 33, 4, 27, 120, 0}},
        {"Epson FX-850/1050", {27, 64}, {27, 33, 4, 27, 107, 0, 27, 120, 0}},
        {"Epson FX-86e/286e", {27, 64}, {27, 107, 0, 27, 33, 4, 27, 120, 0}},
        {"Epson LQ-1500", {27, 64}, {27, 33, 4, 27, 120, 0}},
        {"Epson LQ-2500/2550",
         {27, 50, 27, 120, 0, 27, 33, 0},
         {27, 107, 2, 27, 33, 4, 27, 120, 0}},
        {"Epson LQ-500", {27, 64}, {27, 33, 4, 27, 107, 0, 27, 120, 0}},
        {"Epson LQ-850/1050", {27, 64}, {27, 33, 4, 27, 107, 0, 27, 120, 0}},
        {"Epson LQ-950",
         {27, 107, 0, 27, 33, 0, 27, 82, 0, 27, 2},
         {27, 33, 4, 27, 107, 0, 27, 120, 0}},
        {"HP Laserjet", kPcl8Normal, kPcl8Compressed},
        {"HP Laserjet+", kPcl8Normal, kPcl8Compressed},
        {"HP Laserjet 500+", kPcl8Normal, kPcl8Compressed},
        {"HP Laserjet II D", kPcl10Normal, kPcl10Compressed},
        {"HP Laserjet II Series", kPcl10Normal, kPcl10Compressed},
        {"IBM Proprinter", {18, 27, 51, 36}, {15}},
        {"IBM Proprinter II", {18, 27, 51, 36}, {15}},
        {"IBM Proprinter XL", {18, 27, 51, 36}, {15}},
        {"IBM Proprinter III XL", {18}, {15}},
    }},
    {{
        {"IBM Proprinter X24/XL24", {18, 27, 51, 36}, {27, 73, 18}},
        {"NEC Pinwriter P2200", {28, 64}, {27, 107, 0, 27, 80, 27, 120, 0, 27, 15}},
        {"NEC Pinwriter P5/P9XL", {28, 64}, {28, 67, 0, 27, 33, 4, 27, 120, 0}},
        {"NEC Pinwriter P5200", {28, 64}, {27, 107, 0, 27, 33, 4, 27, 120, 0}},
        {"NEC Pinwriter P5300", {28, 64}, {27, 107, 0, 27, 33, 4, 27, 120, 0}},
        {"NEC Silentwriter", kPcl8Normal, kPcl8Compressed},
        {"Okidata ML 192", {27, 77}, {27, 76, 29}},
        {"Okidata ML 192+", {27, 77}, {27, 76, 29}},
        {"Okidata ML 292", {27, 58, 27, 72, 27, 73, 49}, {15, 27, 72, 27, 73, 49}},
        {"Okidata ML 390", {27, 64, 27, 33, 0, 27, 50, 27, 120, 0}, {27, 80, 15, 27, 120, 0}},
        {"Okidata ML 393/393C", {27, 64, 27, 33, 0, 27, 50, 27, 120, 0}, {27, 33, 5}},
        {"Panasonic KX-P1080", {27, 64, 27, 109, 0}, {27, 33, 4, 27, 120, 0}},
        {"Panasonic KX-1091", {27, 64}, {27, 33, 4, 27, 120, 0}},
        {"Panasonic KX-P1524", {27, 50, 27, 120, 0}, {27, 33, 4, 27, 120, 0}},
        {"Panasonic KX-P1592", {27, 64, 27, 109, 0}, {27, 119, 3, 27, 71}},
        {"Panasonic KX-P1595", {27, 64, 27, 109, 0}, {27, 119, 3, 27, 71}},
        {"Seikosha SL-80AI", {27, 120, 0}, {15}},
        {"Seikosha SP-1600AI", {27, 120, 0}, {15}},
        {"Seikosha SK-3000AI", {27, 120, 0}, {15}},
        {"Toshiba P321", {27, 30, 9, 27, 31, 13}, {27, 42, 48, 27, 91}},
        {"Toshiba P341e", {27, 30, 9, 27, 31, 13}, {27, 42, 48, 27, 91}},
        {"Toshiba P351", {27, 30, 9, 27, 31, 13}, {27, 42, 48, 27, 91}},
        {"Toshiba P351C", {27, 30, 9, 27, 31, 13}, {27, 42, 48, 27, 91}},
        {"Toshiba P321SL", {27, 30, 9, 27, 31, 13}, {27, 42, 48, 27, 91}},
        {"Toshiba P341SL", {27, 30, 9, 27, 31, 13}, {27, 42, 48, 27, 91}},
        {"Toshiba P351SX", {27, 30, 9, 27, 31, 13}, {27, 42, 48, 27, 91}},
    }},
}};

// The makers' groups of consecutive positions, by the first letter of their names.
struct LetterGroup {
  int Page;
  // In upper case, since FirstLetterTarget converts the typed letter before comparing.
  char Letter;
  // Both ends belong to the group; a group of one model has them equal.
  int First, Last;
};

constexpr LetterGroup kLetterGroups[] = {
    {1, 'A', 1, 1},   {1, 'C', 2, 9},   {1, 'E', 10, 17}, {1, 'H', 18, 22},
    {1, 'I', 23, 26}, {2, 'I', 1, 1},   {2, 'N', 2, 6},   {2, 'O', 7, 11},
    {2, 'P', 12, 16}, {2, 'S', 17, 19}, {2, 'T', 20, 26},
};

}  // namespace

const std::array<CataloguePage, kCataloguePages>& PrinterCatalogue() {
  return kCatalogue;
}

const CatalogueEntry& CatalogueAt(int page, int position) {
  // Page 2, position 1 reads kCatalogue[1][0]. The indexes are not checked, so callers must keep
  // to the ranges.
  return kCatalogue[static_cast<std::size_t>(page - 1)][static_cast<std::size_t>(position - 1)];
}

int FirstLetterTarget(int page, int position, char letter) {
  // toupper is defined only for EOF and unsigned char values, so a character above 127 must not
  // reach it as a negative number.
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  for (const LetterGroup& group : kLetterGroups) {
    if (group.Page != page || group.Letter != upper) continue;
    // With E on page 1, the group 10 to 17: from 9 the bar goes to 10, from 10 to 11, from 17 back
    // to 10, and from 3 to 10. In a group of one, such as A, the result is that one model from
    // anywhere.
    const bool steps = position >= group.First - 1 && position < group.Last;
    return steps ? position + 1 : group.First;
  }
  return position;
}

}  // namespace printer
