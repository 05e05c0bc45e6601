#include "cli/local_time_text.h"

#include <gtest/gtest.h>

namespace semitest {
namespace {

TEST(GeneratedAtText, ShortDateTwoBlanksLongTime) {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 0;
  t.tm_mday = 5;
  t.tm_hour = 8;
  t.tm_min = 4;
  t.tm_sec = 9;
  EXPECT_EQ(GeneratedAtText(t), "2026/01/05  8:04:09");
  t.tm_hour = 18;
  EXPECT_EQ(GeneratedAtText(t), "2026/01/05  18:04:09");
}

}  // namespace
}  // namespace semitest
