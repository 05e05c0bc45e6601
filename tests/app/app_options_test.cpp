#include "app/core/app_options.h"

#include <gtest/gtest.h>

namespace semitest {
namespace {

TEST(AppOptionsTest, DefaultsToTheSimulator) {
  const AppOptions options = ParseAppOptions({});
  EXPECT_EQ(options.instrument, "sim");
  EXPECT_TRUE(options.screenshotFile.empty());
  EXPECT_FALSE(options.help);
}

TEST(AppOptionsTest, AcceptsSeparateAndJoinedValues) {
  EXPECT_EQ(ParseAppOptions({"--instrument", "sim:diode-ch2"}).instrument, "sim:diode-ch2");
  EXPECT_EQ(ParseAppOptions({"--instrument=sim"}).instrument, "sim");
  EXPECT_EQ(ParseAppOptions({"--screenshot", "a.png"}).screenshotFile, "a.png");
  EXPECT_TRUE(ParseAppOptions({"--help"}).help);
}

TEST(AppOptionsTest, RefusesUnknownArgumentsAndMissingValues) {
  EXPECT_THROW(ParseAppOptions({"--port", "COM1"}), UsageError);
  EXPECT_THROW(ParseAppOptions({"--instrument"}), UsageError);
  EXPECT_THROW(ParseAppOptions({"--instrument="}), UsageError);
  EXPECT_THROW(ParseAppOptions({"sim"}), UsageError);
  EXPECT_THROW(ParseAppOptions({"--help=yes"}), UsageError);  // a flag takes no value
  EXPECT_THROW(ParseAppOptions({"--start-measure=yes"}), UsageError);
}

}  // namespace
}  // namespace semitest
