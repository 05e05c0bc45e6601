#include "measure/core/limits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "recording_host.h"

namespace semitest {
namespace {

using testing::RecordingHost;
namespace msg = limit_message;

const std::string kOver125 = "電流値 12.5  を超えた値を設定することはできません";
const std::string kOver500 = "電流値 500.0  を超えた値を設定することはできません";

std::vector<std::string> Expected(const char* message) {
  return message ? std::vector<std::string>{message} : std::vector<std::string>{};
}

struct LimitsTest : ::testing::Test {
  InstrumentState state;
  RecordingHost host{state};
};

struct CurrentCase {
  double in;
  double out;
  std::vector<std::string> messages;
};

TEST_F(LimitsTest, CH2Current) {
  state.CH2MaxCurrent = 12.5;
  const CurrentCase cases[] = {
      {2.0, 2.0, {}},
      {12.5, 12.5, {}},
      {0, 0, {}},
      {20, 12.5, {kOver125}},
      {-3, 3, {msg::kNegativeCurrent}},
      {-20, 12.5, {msg::kNegativeCurrent}},
  };
  for (const auto& c : cases) {
    host.messages.clear();
    EXPECT_EQ(LimitCH2Current(c.in, state, host), c.out) << c.in;
    EXPECT_EQ(host.messages, c.messages) << c.in;
  }
}

TEST_F(LimitsTest, CH1CurrentUsesTheCH1Maximum) {
  state.CH1MaxCurrent = 500.0;
  state.CH2MaxCurrent = 1.25;
  EXPECT_EQ(LimitCH1Current(100, state, host), 100);
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(LimitCH1Current(600, state, host), 500);
  EXPECT_EQ(host.messages, std::vector<std::string>{kOver500});
}

TEST_F(LimitsTest, OverRangeMessageShowsTheFullScaleWithOneDecimal) {
  state.CH2MaxCurrent = 4.2;
  LimitCH2Current(5, state, host);
  state.CH1MaxCurrent = 166.6;
  LimitCH1Current(200, state, host);
  EXPECT_EQ(host.messages,
            (std::vector<std::string>{"電流値 4.2  を超えた値を設定することはできません",
                                      "電流値 166.6  を超えた値を設定することはできません"}));
}

struct VoltageCase {
  double in;
  double out;
  const char* message;  // nullptr: none
};

TEST_F(LimitsTest, Voltage) {
  const VoltageCase cases[] = {
      {10, 10, nullptr},
      {-10, -10, nullptr},
      {0, 0, nullptr},
      {10.5, 10, msg::kVoltageHigh},
      {-10.5, -10, msg::kVoltageLow},
  };
  for (const auto& c : cases) {
    host.messages.clear();
    EXPECT_EQ(LimitVoltage(c.in, host), c.out) << c.in;
    EXPECT_EQ(host.messages, Expected(c.message)) << c.in;
  }
}

TEST_F(LimitsTest, VoltagePositive) {
  const VoltageCase cases[] = {
      {0, 0, nullptr},
      {10, 10, nullptr},
      {5, 5, nullptr},
      {-0.5, 0, msg::kVoltageLow},
      {10.01, 10, msg::kVoltageHigh},
  };
  for (const auto& c : cases) {
    host.messages.clear();
    EXPECT_EQ(LimitVoltagePositive(c.in, host), c.out) << c.in;
    EXPECT_EQ(host.messages, Expected(c.message)) << c.in;
  }
}

TEST_F(LimitsTest, Points) {
  struct {
    int32_t in, out;
    const char* message;
  } const cases[] = {
      {2, 2, nullptr},
      {2048, 2048, nullptr},
      {1, 2, msg::kTooFewPoints},
      {-5, 2, msg::kTooFewPoints},
      {2049, 2048, msg::kTooManyPoints},
      {INT32_MAX, 2048, msg::kTooManyPoints},
  };
  for (const auto& c : cases) {
    host.messages.clear();
    EXPECT_EQ(LimitPoints(c.in, host), c.out) << c.in;
    EXPECT_EQ(host.messages, Expected(c.message)) << c.in;
  }
}

}  // namespace
}  // namespace semitest
