#include "measure/core/listing.h"

#include <gtest/gtest.h>

#include "recording_host.h"

namespace semitest {
namespace {

TEST(ListingTest, HeadIsTwoCreditLinesAndTheGenerationTime) {
  InstrumentState state;
  testing::RecordingHost host{state};
  host.generatedAt = "2024/05/01  9:05:07";
  AppendListingHead(host);
  ASSERT_EQ(host.lines.size(), 3u);
  EXPECT_EQ(host.lines[0].rfind("! ", 0), 0u);
  EXPECT_EQ(host.lines[1].rfind("! ", 0), 0u);
  EXPECT_EQ(host.lines[2], "! Generate at 2024/05/01  9:05:07");
}

TEST(ListingTest, HeaderLinesAlignTheirColons) {
  EXPECT_EQ(HeaderLine("Number of the Points", 21, "5 pts"), "! Number of the Points :  5 pts");
  EXPECT_EQ(HeaderLine("Initial voltage", 21, "0.000"), "! Initial voltage      :  0.000");
  // A label longer than the width is kept whole.
  EXPECT_EQ(HeaderLine("Long label", 4, "x"), "! Long label:  x");
}

}  // namespace
}  // namespace semitest
