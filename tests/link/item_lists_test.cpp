#include "link/core/item_lists.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "link/core/number_text.h"

namespace semitest {
namespace {

using Items = std::vector<std::string>;

bool Contains(const Items& items, const std::string& item) {
  return std::find(items.begin(), items.end(), item) != items.end();
}

void ExpectStrictlyAscending(const Items& items) {
  for (size_t i = 1; i < items.size(); ++i)
    EXPECT_LT(ParseFloatText(items[i - 1]), ParseFloatText(items[i]))
        << items[i - 1] << " then " << items[i];
}

TEST(ItemLists, PositiveVoltages) {
  const Items items = items::PositiveVoltages();
  ASSERT_EQ(items.size(), 210u);
  EXPECT_EQ(Items(items.begin(), items.begin() + 4), (Items{"0.0", "0.01", "0.02", "0.03"}));
  EXPECT_EQ(Items(items.begin() + 9, items.begin() + 16),
            (Items{"0.09", "0.10", "0.12", "0.15", "0.17", "0.20", "0.25"}));
  EXPECT_EQ(items.back(), "10.00");
  EXPECT_TRUE(Contains(items, "0.90"));
  EXPECT_TRUE(Contains(items, "1.00"));
  EXPECT_FALSE(Contains(items, "0.95"));
  ExpectStrictlyAscending(items);
}

TEST(ItemLists, SignedVoltagesMirrorThePositivesWithTrailingBlanks) {
  const Items items = items::SignedVoltages();
  ASSERT_EQ(items.size(), 419u);
  EXPECT_EQ(items.front(), "-10.00 ");
  EXPECT_EQ(items.back(), "10.00");
  EXPECT_EQ(Items(items.begin() + 204, items.begin() + 210),
            (Items{"-0.05 ", "-0.04 ", "-0.03 ", "-0.02 ", "-0.01", "0.0"}));
  EXPECT_TRUE(Contains(items, "-0.50 "));
  EXPECT_TRUE(Contains(items, "-0.17 "));
  const Items positives = items::PositiveVoltages();
  EXPECT_EQ(Items(items.begin() + 209, items.end()), positives);
  for (size_t i = 0; i < 209; ++i) {
    const std::string& negative = items[i];
    const bool smallest = negative == "-0.01";
    EXPECT_EQ(negative.back() == ' ', !smallest) << negative;
    const std::string magnitude = negative.substr(1, negative.size() - (smallest ? 1 : 2));
    EXPECT_EQ(magnitude, positives[209 - i]);
  }
  ExpectStrictlyAscending(items);
}

TEST(ItemLists, CurrentsAtStart) {
  const Items ch1 = items::CH1CurrentsAtStart();
  ASSERT_EQ(ch1.size(), 113u);
  EXPECT_EQ(Items(ch1.begin() + 14, ch1.begin() + 18), (Items{"15.0", "16.0", "20.0", "25.0"}));
  EXPECT_EQ(ch1.front(), "1.0");
  EXPECT_EQ(ch1.back(), "500.0");
  ExpectStrictlyAscending(ch1);

  const Items ch2 = items::CH2CurrentsAtStart();
  ASSERT_EQ(ch2.size(), 114u);
  EXPECT_EQ(ch2.front(), "0.05");
  EXPECT_EQ(Items(ch2.begin() + 45, ch2.begin() + 47), (Items{"0.50", "0.52"}));
  EXPECT_EQ(Items(ch2.begin() + 70, ch2.begin() + 72), (Items{"1.00", "1.05"}));
  EXPECT_EQ(Items(ch2.begin() + 78, ch2.begin() + 80), (Items{"1.40", "1.50"}));
  EXPECT_EQ(Items(ch2.begin() + 94, ch2.begin() + 96), (Items{"3.00", "3.50"}));
  EXPECT_EQ(Items(ch2.begin() + 107, ch2.end()),
            (Items{"9.50", "10.0", "10.5", "11.0", "11.5", "12.0", "12.5"}));
  ExpectStrictlyAscending(ch2);
}

// The auto-range dialog's maximum current, always in mA: the CH2 start-up
// list below 0.05 mA completed down to 0.001.
TEST(ItemLists, AutoRangeCurrents) {
  const Items currents = items::AutoRangeCurrents();
  ASSERT_EQ(currents.size(), 127u);
  EXPECT_EQ(Items(currents.begin(), currents.begin() + 11),
            (Items{"0.001", "0.002", "0.003", "0.004", "0.005", "0.006", "0.007", "0.008", "0.009",
                   "0.01", "0.02"}));
  const Items ch2 = items::CH2CurrentsAtStart();
  EXPECT_EQ(Items(currents.begin() + 13, currents.end()), ch2);
  ExpectStrictlyAscending(currents);
}

TEST(ItemLists, PointsWaitSecondsAndWaitCounts) {
  EXPECT_EQ(items::Points(), (Items{"2", "3", "5", "10", "15", "20", "25", "30", "50", "70", "75",
                                    "100", "150", "200", "250"}));
  const Items seconds = items::WaitSeconds();
  ASSERT_EQ(seconds.size(), 37u);
  EXPECT_EQ(seconds.front(), "0.5");
  EXPECT_EQ(Items(seconds.begin() + 22, seconds.begin() + 24), (Items{"60.0", "120"}));
  EXPECT_EQ(seconds.back(), "3600");
  ExpectStrictlyAscending(seconds);

  const Items counts = items::WaitCounts();
  ASSERT_EQ(counts.size(), 73u);
  EXPECT_EQ(Items(counts.begin(), counts.begin() + 2), (Items{"1000", "1500"}));
  EXPECT_EQ(Items(counts.begin() + 16, counts.begin() + 19), (Items{"9000", "10000", "11000"}));
  EXPECT_EQ(Items(counts.begin() + 37, counts.begin() + 39), (Items{"30000", "32000"}));
  EXPECT_EQ(counts.back(), "100000");
  for (const std::string& count : counts) EXPECT_GE(ParseIntText(count), 1000);
}

}  // namespace
}  // namespace semitest
