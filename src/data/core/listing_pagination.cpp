#include "data/core/listing_pagination.h"

#include <algorithm>

namespace semitest {

std::vector<ListingPage> PaginateListing(std::size_t lineCount, int lineHeight, int pageHeight) {
  const std::size_t perPage =
      lineHeight > 0
          ? std::max<std::size_t>(1, static_cast<std::size_t>(std::max(pageHeight, 0) / lineHeight))
          : std::max<std::size_t>(1, lineCount);
  std::vector<ListingPage> pages;
  for (std::size_t first = 0; first < lineCount; first += perPage) {
    pages.push_back({first, std::min(perPage, lineCount - first)});
  }
  return pages;
}

}  // namespace semitest
