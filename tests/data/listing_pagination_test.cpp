#include <gtest/gtest.h>

#include <vector>

#include "data/core/listing_pagination.h"

namespace semitest {
namespace {

using Pages = std::vector<ListingPage>;

TEST(PaginateListing, NewPageWhenTheNextLineNoLongerFits) {
  struct Case {
    std::size_t lines;
    int lineHeight;
    int pageHeight;
    Pages expected;
  };
  const std::vector<Case> cases = {
      {0, 10, 100, {}},
      {1, 10, 100, {{0, 1}}},
      {10, 10, 100, {{0, 10}}},  // exactly fills the page
      {11, 10, 100, {{0, 10}, {10, 1}}},
      {25, 10, 109, {{0, 10}, {10, 10}, {20, 5}}},  // a partial row is not used
      {3, 10, 5, {{0, 1}, {1, 1}, {2, 1}}},         // page smaller than a line
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PaginateListing(c.lines, c.lineHeight, c.pageHeight), c.expected)
        << c.lines << " lines of " << c.lineHeight << " on " << c.pageHeight;
  }
}

}  // namespace
}  // namespace semitest
