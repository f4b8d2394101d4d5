// The built-in catalogue of printer models: two pages of 26, each model with the sequences
// that switch it to normal and to compressed print.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace printer {

inline constexpr int kCataloguePages = 2;
inline constexpr int kCataloguePageSize = 26;

// A catalogue sequence as its decimal bytes; the longest (the laser ones) has 31.
class CatalogueSequence {
 public:
  constexpr CatalogueSequence(std::initializer_list<int> bytes) {
    for (int b : bytes) bytes_[size_++] = static_cast<char>(b);
  }
  std::string Bytes() const { return std::string(bytes_.data(), size_); }

 private:
  std::array<char, 31> bytes_{};
  std::size_t size_ = 0;
};

struct CatalogueEntry {
  std::string_view Model;  // up to 30 characters
  CatalogueSequence Normal;
  CatalogueSequence Compressed;
};

using CataloguePage = std::array<CatalogueEntry, kCataloguePageSize>;

// Pages 1 and 2, in the order the pick list shows them.
const std::array<CataloguePage, kCataloguePages>& PrinterCatalogue();
// page 1..2, position 1..26.
const CatalogueEntry& CatalogueAt(int page, int position);

// Where a first-letter key moves the pick list's bar on a page: to the maker's next model
// (wrapping to its first) from within the maker's group or the row just before it, to its
// first model from elsewhere. The current position when the letter has no group on the page.
int FirstLetterTarget(int page, int position, char letter);

}  // namespace printer
