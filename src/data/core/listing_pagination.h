#pragma once

#include <cstddef>
#include <vector>

namespace semitest {

// The lines of one printed page: lines [firstLine, firstLine + lineCount).
struct ListingPage {
  std::size_t firstLine = 0;
  std::size_t lineCount = 0;
  bool operator==(const ListingPage&) const = default;
};

// Splits a listing printed one line per row, top to bottom, into pages: a new
// page starts when the next line no longer fits. A page always takes at least
// one line, so a page shorter than a line still makes progress. No lines, no pages.
std::vector<ListingPage> PaginateListing(std::size_t lineCount, int lineHeight, int pageHeight);

}  // namespace semitest
