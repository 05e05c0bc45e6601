#include "link/core/ranges.h"

#include <gtest/gtest.h>

#include "link/core/number_text.h"

namespace semitest {
namespace {

struct ListCase {
  int index;
  size_t count;
  const char* first;
  const char* beforeLast;
  const char* last;
};

// Every item is above the one before it, by no more than one step: the
// accumulated sum never repeats or skips an item through rounding drift.
void ExpectAscendingByStep(const std::vector<std::string>& items, double step) {
  for (size_t i = 1; i < items.size(); ++i) {
    const long double gap = ParseFloatText(items[i]) - ParseFloatText(items[i - 1]);
    EXPECT_GT(gap, 0) << items[i - 1] << " then " << items[i];
    EXPECT_LE(gap, step + 1e-9) << items[i - 1] << " then " << items[i];
  }
}

TEST(BuildRangeList, EveryCH1RangeHasItsCountAndEnds) {
  const ListCase cases[] = {
      {0, 100, "5.00", "495.00", "500.00"}, {1, 50, "5.00", "245.00", "250.00"},
      {2, 42, "4.00", "164.00", "166.60"},  {3, 50, "2.50", "122.50", "125.00"},
      {4, 50, "2.00", "98.00", "100.00"},   {5, 42, "2.00", "82.00", "83.33"},
      {6, 36, "2.00", "70.00", "71.42"},    {7, 31, "2.00", "60.00", "62.00"},
      {8, 28, "2.00", "54.00", "55.55"},    {9, 50, "1.00", "49.00", "50.00"},
      {10, 45, "1.00", "44.00", "45.00"},   {11, 42, "1.00", "41.00", "41.66"},
      {12, 38, "1.00", "37.00", "38.00"},   {13, 71, "0.50", "35.00", "35.50"},
      {14, 67, "0.50", "33.00", "33.33"},   {15, 62, "0.50", "30.50", "31.00"},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.index);
    const CH1RangeInfo& range = kCH1Ranges[c.index];
    const auto items = BuildRangeList(range.listStep, range.maximum);
    ASSERT_EQ(items.size(), c.count);
    EXPECT_EQ(items.front(), c.first);
    EXPECT_EQ(items[items.size() - 2], c.beforeLast);
    EXPECT_EQ(items.back(), c.last);
    ExpectAscendingByStep(items, range.listStep);
  }
}

TEST(BuildRangeList, EveryCH2RangeHasItsCountAndEnds) {
  const ListCase cases[] = {
      {0, 125, "0.10", "12.40", "12.50"},   {1, 210, "0.02", "4.18", "4.20"},
      {2, 125, "0.01", "1.24", "1.25"},     {3, 210, "2.00", "418.00", "420.00"},
      {4, 125, "1.00", "124.00", "125.00"}, {5, 210, "0.20", "41.80", "42.00"},
      {6, 125, "0.10", "12.40", "12.50"},   {7, 210, "0.02", "4.18", "4.20"},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.index);
    const CH2RangeInfo& range = kCH2Ranges[c.index];
    const auto items = BuildRangeList(range.listStep, range.maximum);
    ASSERT_EQ(items.size(), c.count);
    EXPECT_EQ(items.front(), c.first);
    EXPECT_EQ(items[items.size() - 2], c.beforeLast);
    EXPECT_EQ(items.back(), c.last);
    ExpectAscendingByStep(items, range.listStep);
  }
}

TEST(BuildRangeList, FallbackStepsAndBadStepsTerminate) {
  const auto ch1 = BuildRangeList(1.0, 500.0);
  ASSERT_EQ(ch1.size(), 500u);
  EXPECT_EQ(ch1.back(), "500.00");
  const auto ch2 = BuildRangeList(0.05, 12.5);
  ASSERT_EQ(ch2.size(), 250u);
  EXPECT_EQ(ch2.back(), "12.50");
  EXPECT_TRUE(BuildRangeList(0.0, 10.0).empty());
  EXPECT_TRUE(BuildRangeList(-1.0, 10.0).empty());
}

TEST(EncodeRanges, WritesRangeCodesAndKeepsTheLowByte) {
  const struct {
    int ch1;
    int ch2;
    uint16_t word;
    uint16_t expected;
  } cases[] = {
      {15, 6, 0x00C5, 0x0FC5}, {0, 0, 0xFFFF, 0xFEFF},  {7, 3, 0x0000, 0x8500},
      {2, 1, 0xABCD, 0xD6CD},  {16, 8, 0x1234, 0xF034}, {-1, -1, 0x0F3F, 0xF03F},
  };
  for (const auto& c : cases)
    EXPECT_EQ(EncodeRanges(c.word, c.ch1, c.ch2), c.expected) << c.ch1 << "/" << c.ch2;
}

TEST(EncodeRanges, RangeCodesOfEveryIndex) {
  for (int i = 0; i < kCH1RangeCount; ++i) EXPECT_EQ(EncodeRanges(0, i, -1) >> 12, 15 - i) << i;
  const unsigned ch2Codes[] = {0xE, 0x6, 0xD, 0x5, 0xB, 0x3, 0xF, 0x7};
  for (int j = 0; j < kCH2RangeCount; ++j)
    EXPECT_EQ((EncodeRanges(0, 0, j) >> 8) & 0xF, ch2Codes[j]) << j;
}

TEST(FullScale, CH1FromIndexAndCH2ByTable) {
  EXPECT_EQ(CH1FullScale(0), 500.0L);
  EXPECT_EQ(CH1FullScale(2), 500.0L / 3);
  EXPECT_EQ(CH1FullScale(15), 31.25L);
  EXPECT_EQ(CH1FullScale(-1), 500.0L);
  const long double ch2[] = {12.5L, 4.2L, 1.25L, 420.0L, 125.0L, 42.0L, 12.5L, 4.2L};
  for (int j = 0; j < kCH2RangeCount; ++j) EXPECT_EQ(CH2FullScale(j), ch2[j]) << j;
  EXPECT_EQ(CH2FullScale(8), 12.5L);
  EXPECT_STREQ(CH2UnitOfRange(2), "mA");
  EXPECT_STREQ(CH2UnitOfRange(3), "uA");
}

TEST(DaCodes, TruncateTowardZeroWithFullScaleGiving4096) {
  EXPECT_EQ(VoltageCode(5.00L), 2048);
  EXPECT_EQ(VoltageCode(0.01L), 4);
  EXPECT_EQ(VoltageCode(ParseFloatText("0.01")), 4);
  EXPECT_EQ(VoltageCode(10.0L), 4096);
  EXPECT_EQ(VoltageCode(9.99L), 4091);
  EXPECT_EQ(VoltageCode(0.0L), 0);
  EXPECT_EQ(VoltageCode(-0.01L), -4);
  EXPECT_EQ(CurrentCode(ParseFloatText("166.60"), CH1FullScale(2)), 4094);
  EXPECT_EQ(CurrentCode(210.0L, CH2FullScale(3)), 2048);
  for (int i = 0; i < kCH1RangeCount; ++i)
    EXPECT_EQ(CurrentCode(CH1FullScale(i), CH1FullScale(i)), 4096) << i;
  // The maximum as a double or as text reaches full scale on every CH2 range.
  for (int j = 0; j < kCH2RangeCount; ++j) {
    EXPECT_EQ(CurrentCode(kCH2Ranges[j].maximum, CH2FullScale(j)), 4096) << j;
    EXPECT_EQ(CurrentCode(ParseFloatText(kCH2Ranges[j].clampText), CH2FullScale(j)), 4096) << j;
  }
}

TEST(DaCodes, SaturateInsteadOfOverflowing) {
  EXPECT_EQ(VoltageCode(1e30L), INT32_MAX);
  EXPECT_EQ(VoltageCode(-1e30L), INT32_MIN);
  EXPECT_EQ(CurrentCode(1.0L, 0.0L), INT32_MAX);
}

}  // namespace
}  // namespace semitest
