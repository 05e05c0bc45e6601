#include "app/core/setup_sweep_options.h"

#include <gtest/gtest.h>

namespace semitest {
namespace {

TEST(SetupSweepOptions, EveryOptionRoundTrips) {
  SweepOptions options;
  options.powerLimitWatts = 0.25;
  options.stopCurrentAmps = 5e-6;
  options.stopEndsRun = true;
  options.readingsPerPoint = 4;
  options.logStepsPerDecade = 10;
  options.doubleSweep = true;
  const nlohmann::json object = SetupSweepOptionsJson(options);
  EXPECT_EQ(object.at("power_limit"), "0.25W");
  const SetupSweepOptions read = SweepOptionsFromSetup(object);
  ASSERT_TRUE(read.options) << read.error;
  EXPECT_EQ(*read.options, options);
  EXPECT_TRUE(SetupSweepOptionsJson(SweepOptions{}).is_null());
  EXPECT_EQ(SweepOptionsFromSetup(nullptr).options, SweepOptions{});
}

TEST(SetupSweepOptions, ReadsUnitsAndRefusesWhatIsWrong) {
  const auto read = SweepOptionsFromSetup(
      nlohmann::json::parse(R"({"power_limit": "250 mW", "stop_current": "5mA"})"));
  ASSERT_TRUE(read.options) << read.error;
  EXPECT_EQ(read.options->powerLimitWatts, 0.25);
  EXPECT_EQ(read.options->stopCurrentAmps, 0.005);
  EXPECT_FALSE(read.options->stopEndsRun);

  for (const char* wrong :
       {R"({"power_limit": "5mA"})", R"({"power_limit": 0.25})", R"({"stop_current": "-1mA"})",
        R"({"stop_ends": "never"})", R"({"average": 0})", R"({"average": 2.5})",
        R"({"log_steps": 1001})", R"({"double": "yes"})", R"([1])"}) {
    SCOPED_TRACE(wrong);
    const auto refused = SweepOptionsFromSetup(nlohmann::json::parse(wrong));
    EXPECT_FALSE(refused.options);
    EXPECT_NE(refused.error.find("sweep_options"), std::string::npos);
  }
}

}  // namespace
}  // namespace semitest
