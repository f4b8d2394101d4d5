/*
 * Holds its own copy of the catalogue and compares printer::CatalogueAt with it entry by entry,
 * then tries the letter jumps of printer::FirstLetterTarget. The sequences are kept as decimal
 * text and go through Decimal before the comparison. A row's place in kPage1 or kPage2 is its
 * position in the list, so the tables must keep their order and their 26 rows each.
 */
#include "printer/printer_catalogue.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace printertest {
namespace {

// Decimal bytes separated by blanks, as the printer manuals list them.
std::string Decimal(const std::string& values) {
  std::istringstream in(values);
  std::string bytes;
  // Reads numbers rather than characters and stops when no further number can be read. "27 120 0"
  // gives three bytes, the last a NUL that std::string keeps and compares.
  for (int v = 0; in >> v;) bytes += static_cast<char>(v);
  return bytes;
}

// These four strings must stay above the tables: objects at namespace scope in one file are built
// in order, and kPage1 and kPage2 copy them while being built.
const std::string kPcl8Normal =
    "27 38 49 48 79 27 40 56 85 27 40 115 48 112 49 48 104 49 50 118 48 115 48 98 51 84";
// The blank that ends the first piece matters: the two literals are joined as they are, and
// without it 98 and 48 would read as 9848.
const std::string kPcl8Compressed =
    "27 38 49 48 79 27 40 56 85 27 40 115 48 112 49 54 46 54 54 104 56 46 53 118 48 115 48 98 "
    "48 84";
// Differs from kPcl8Normal in one place, 49 48 for 56, which makes it 27 bytes instead of 26.
const std::string kPcl10Normal =
    "27 38 49 48 79 27 40 49 48 85 27 40 115 48 112 49 48 104 49 50 118 48 115 48 98 51 84";
const std::string kPcl10Compressed =
    "27 38 49 48 79 27 40 49 48 85 27 40 115 48 112 49 54 46 54 54 104 56 46 53 118 48 115 48 "
    "98 48 84";

struct Model {
  const char* name;
  std::string normal, compressed;
};

// The order within a sequence counts too: Epson FX-850/1050 and FX-86e/286e have the same groups
// of values in a different order, and the comparison tells them apart.
const Model kPage1[] = {
    {"ALPS ALQ200/3000/P2400C", "27 33 0 27 50 27 120 0", "27 33 4"},
    {"C.ITOH C-310 CP", "27 67 0", "27 109 48 27 81"},
    {"C.ITOH C-310 EP/CXP", "27 50 27 114 0", "27 73 0 27 15"},
    {"C.ITOH C-715F", "27 64", "27 120 0 27 80 27 15"},
    {"C.ITOH C-815", "27 26 73", "27 64 71 49 27 91"},
    {"Citizen 120D/180D", "27 64", "27 33 4"},
    {"Citizen 5200/5800", "27 64", "15 27 80 27 120 0"},
    {"Citizen MSP-45/55", "27 64", "15 27 80 27 120 0"},
    {"Citizen Tribute 124/224", "27 30 9 27 31 13 27 114 0", "27 42 48 27 91"},
    {"Epson EX-80", "27 64", "27 107 0 27 33 4 27 120 0"},
    {"Epson FX-850/1050", "27 64", "27 33 4 27 107 0 27 120 0"},
    {"Epson FX-86e/286e", "27 64", "27 107 0 27 33 4 27 120 0"},
    {"Epson LQ-1500", "27 64", "27 33 4 27 120 0"},
    {"Epson LQ-2500/2550", "27 50 27 120 0 27 33 0", "27 107 2 27 33 4 27 120 0"},
    {"Epson LQ-500", "27 64", "27 33 4 27 107 0 27 120 0"},
    {"Epson LQ-850/1050", "27 64", "27 33 4 27 107 0 27 120 0"},
    {"Epson LQ-950", "27 107 0 27 33 0 27 82 0 27 2", "27 33 4 27 107 0 27 120 0"},
    {"HP Laserjet", kPcl8Normal, kPcl8Compressed},
    {"HP Laserjet+", kPcl8Normal, kPcl8Compressed},
    {"HP Laserjet 500+", kPcl8Normal, kPcl8Compressed},
    {"HP Laserjet II D", kPcl10Normal, kPcl10Compressed},
    {"HP Laserjet II Series", kPcl10Normal, kPcl10Compressed},
    {"IBM Proprinter", "18 27 51 36", "15"},
    {"IBM Proprinter II", "18 27 51 36", "15"},
    {"IBM Proprinter XL", "18 27 51 36", "15"},
    {"IBM Proprinter III XL", "18", "15"},
};

const Model kPage2[] = {
    {"IBM Proprinter X24/XL24", "18 27 51 36", "27 73 18"},
    {"NEC Pinwriter P2200", "28 64", "27 107 0 27 80 27 120 0 27 15"},
    {"NEC Pinwriter P5/P9XL", "28 64", "28 67 0 27 33 4 27 120 0"},
    {"NEC Pinwriter P5200", "28 64", "27 107 0 27 33 4 27 120 0"},
    {"NEC Pinwriter P5300", "28 64", "27 107 0 27 33 4 27 120 0"},
    {"NEC Silentwriter", kPcl8Normal, kPcl8Compressed},
    {"Okidata ML 192", "27 77", "27 76 29"},
    {"Okidata ML 192+", "27 77", "27 76 29"},
    {"Okidata ML 292", "27 58 27 72 27 73 49", "15 27 72 27 73 49"},
    {"Okidata ML 390", "27 64 27 33 0 27 50 27 120 0", "27 80 15 27 120 0"},
    {"Okidata ML 393/393C", "27 64 27 33 0 27 50 27 120 0", "27 33 5"},
    {"Panasonic KX-P1080", "27 64 27 109 0", "27 33 4 27 120 0"},
    {"Panasonic KX-1091", "27 64", "27 33 4 27 120 0"},
    {"Panasonic KX-P1524", "27 50 27 120 0", "27 33 4 27 120 0"},
    {"Panasonic KX-P1592", "27 64 27 109 0", "27 119 3 27 71"},
    {"Panasonic KX-P1595", "27 64 27 109 0", "27 119 3 27 71"},
    {"Seikosha SL-80AI", "27 120 0", "15"},
    {"Seikosha SP-1600AI", "27 120 0", "15"},
    {"Seikosha SK-3000AI", "27 120 0", "15"},
    {"Toshiba P321", "27 30 9 27 31 13", "27 42 48 27 91"},
    {"Toshiba P341e", "27 30 9 27 31 13", "27 42 48 27 91"},
    {"Toshiba P351", "27 30 9 27 31 13", "27 42 48 27 91"},
    {"Toshiba P351C", "27 30 9 27 31 13", "27 42 48 27 91"},
    {"Toshiba P321SL", "27 30 9 27 31 13", "27 42 48 27 91"},
    {"Toshiba P341SL", "27 30 9 27 31 13", "27 42 48 27 91"},
    {"Toshiba P351SX", "27 30 9 27 31 13", "27 42 48 27 91"},
};

TEST(PrinterCatalogueTest, EveryModelHasItsPlaceAndBytes) {
  const Model* pages[] = {kPage1, kPage2};
  for (int page = 1; page <= 2; ++page) {
    for (int position = 1; position <= 26; ++position) {
      // Pages and positions count from 1, the arrays from 0.
      const Model& want = pages[page - 1][position - 1];
      const printer::CatalogueEntry& entry = printer::CatalogueAt(page, position);
      SCOPED_TRACE(want.name);
      EXPECT_EQ(entry.Model, want.name);
      EXPECT_EQ(entry.Normal.Bytes(), Decimal(want.normal));
      EXPECT_EQ(entry.Compressed.Bytes(), Decimal(want.compressed));
      // With a blank on either side, 30 characters fill the list's 32-cell bar exactly.
      EXPECT_LE(entry.Model.size(), 30u);
    }
  }
  // The lengths are spelled out apart from the table, so a value lost from both the table and the
  // catalogue still shows.
  EXPECT_EQ(printer::CatalogueAt(1, 22).Normal.Bytes().size(), 27u);
  EXPECT_EQ(printer::CatalogueAt(1, 22).Compressed.Bytes().size(), 31u);
}

struct JumpCase {
  int page, from;
  char letter;
  int to;
};

TEST(PrinterCatalogueTest, FirstLettersStepThroughTheirMakerAndWrap) {
  // The jump goes to the next position with the letter, upper or lower case, and from the last one
  // back to the first: C from 8 gives 9, from 9 gives 2. A lone match stays put, as A does on 1,
  // and a letter with no model on the page, such as N on page 1, returns the starting position.
  const JumpCase cases[] = {
      {1, 1, 'C', 2},   {1, 2, 'C', 3},   {1, 8, 'c', 9},   {1, 9, 'C', 2},   {1, 26, 'C', 2},
      {1, 5, 'A', 1},   {1, 1, 'a', 1},   {1, 9, 'E', 10},  {1, 16, 'e', 17}, {1, 17, 'E', 10},
      {1, 8, 'E', 10},  {1, 17, 'H', 18}, {1, 22, 'H', 18}, {1, 21, 'h', 22}, {1, 22, 'I', 23},
      {1, 26, 'I', 23}, {1, 3, 'N', 3},   {1, 3, 'T', 3},   {1, 4, 'x', 4},   {2, 9, 'I', 1},
      {2, 1, 'N', 2},   {2, 6, 'N', 2},   {2, 6, 'O', 7},   {2, 11, 'o', 7},  {2, 11, 'P', 12},
      {2, 16, 'P', 12}, {2, 16, 'S', 17}, {2, 19, 's', 17}, {2, 19, 'T', 20}, {2, 25, 'T', 26},
      {2, 26, 't', 20}, {2, 5, 'A', 5},   {2, 5, 'C', 5},   {2, 5, 'H', 5},
  };
  for (const JumpCase& c : cases) {
    EXPECT_EQ(printer::FirstLetterTarget(c.page, c.from, c.letter), c.to)
        << "page " << c.page << " from " << c.from << " letter " << c.letter;
  }
}

}  // namespace
}  // namespace printertest
