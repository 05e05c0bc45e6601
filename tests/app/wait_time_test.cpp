#include "app/core/wait_time.h"

#include <gtest/gtest.h>

#include "link/core/number_text.h"

namespace semitest {
namespace {

TEST(WaitTimeTest, OnlyValuesOfOneOrMoreReplaceTheRememberedValue) {
  EXPECT_EQ(WaitTimeFromText("2500", 500), 2500);
  EXPECT_EQ(WaitTimeFromText("1", 500), 1);
  EXPECT_EQ(WaitTimeFromText("0", 500), 500);
  EXPECT_EQ(WaitTimeFromText("-5", 500), 500);
}

TEST(WaitTimeTest, TextThatIsNotAnIntegerThrows) {
  EXPECT_THROW(WaitTimeFromText("fast", 500), ConversionError);
  EXPECT_THROW(WaitTimeFromText("", 500), ConversionError);
}

}  // namespace
}  // namespace semitest
