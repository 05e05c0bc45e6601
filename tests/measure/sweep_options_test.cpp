// The sweep options at the level of the calls: what the power limit, the stop
// current, averaging and double sweeps add to a diode's call sequence and
// listing. Their effect on a simulated device is shown by the runner's tests.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "link/core/number_text.h"
#include "link/core/readback.h"
#include "measure/core/diode_sweeps.h"
#include "measure/core/sweep_option_settings.h"
#include "measure/core/sweep_options.h"
#include "sweep_fixture.h"

namespace semitest {
namespace {

using Lines = std::vector<std::string>;
using ::testing::StartsWith;

struct SweepOptionsTest : testing::SweepFixture {
  SweepOptionsTest() { state.CH1MaxCurrent = 500; }

  // CH1 readings (power diode on range 0: count / 4 mA, count / 1000 * 5.1 V), in call order.
  void ScriptCH1(std::vector<int16_t> voltCounts, std::vector<int16_t> currentCounts) {
    controller.readings[channel::kCH1VoltageAdc].assign(voltCounts.begin(), voltCounts.end());
    controller.readings[channel::kCH1CurrentAdc].assign(currentCounts.begin(), currentCounts.end());
  }

  // The summary from the first call that sets the CH1 voltage to `code` on.
  Lines SummaryFrom(const std::string& start) const {
    const Lines all = Summary();
    const auto at = std::find_if(all.begin(), all.end(),
                                 [&](const std::string& call) { return call.starts_with(start); });
    return Lines(at, all.end());
  }
};

TEST_F(SweepOptionsTest, PowerReadRightAfterSettingSetsTheLastSafePointBackWithoutAWait) {
  ctx.options.powerLimitWatts = 0.5;
  SetTexts("0", "3", "400", "4", "0.2");
  // 0 V: nothing. 1 V: 100 mA (0.1 W), which predicts 0.2 W at 2 V.
  // 2 V: 300 mA right after setting, 0.6 W.
  ScriptCH1({0, 0, 196, 196, 392}, {0, 0, 400, 400, 1200});
  PowerDiodeSweep(ctx, 1, 0);

  EXPECT_EQ(host.waitsStarted, 2);
  const Lines tail = SummaryFrom("DA0 819 ");
  ASSERT_GE(tail.size(), 3u);
  EXPECT_THAT(tail[1], StartsWith("READ "));
  EXPECT_THAT(tail[2], StartsWith("DA0 409 "));  // back to 1 V at once
  EXPECT_THAT(Summary().back(), StartsWith("DA0 0 "));
  const Lines data = DataLines();
  ASSERT_EQ(data.size(), 3u);
  EXPECT_EQ(data[2],
            "! Curve ended: power limit 0.5 W: 0.5998 W read right after setting, set back to "
            "1.000 V, at 2.000 V");
}

TEST_F(SweepOptionsTest, PointPredictedOverTheLimitIsNotDriven) {
  ctx.options.powerLimitWatts = 0.5;
  SetTexts("0", "3", "400", "4", "0.2");
  // 1 V: 300 mA (0.3 W), which predicts 0.6 W at 2 V.
  ScriptCH1({0, 0, 196, 196}, {0, 0, 1200, 1200});
  PowerDiodeSweep(ctx, 1, 0);

  EXPECT_TRUE(SummaryFrom("DA0 819 ").empty());
  const Lines data = DataLines();
  ASSERT_EQ(data.size(), 3u);
  EXPECT_THAT(data[2], StartsWith("! Curve ended: power limit 0.5 W: 0.6000 W predicted, not "
                                  "driven, at 2.000 V"));
  EXPECT_EQ(host.lines[7], "! Sweep option: power limit 0.5 W on CH1");
}

// A steep rise from 0 to 200 mA is no reason to cut: the prediction is the
// point before's current at the new voltage, not a trend.
TEST_F(SweepOptionsTest, PredictionTakesThePointBeforeNotATrend) {
  ctx.options.powerLimitWatts = 0.5;
  SetTexts("0", "3", "400", "4", "0.2");
  ScriptCH1({0, 0, 196, 196, 392, 392}, {0, 0, 800, 800, 800, 800});  // 0, then 200 mA
  PowerDiodeSweep(ctx, 1, 0);
  const Lines data = DataLines();
  ASSERT_EQ(data.size(), 4u);
  EXPECT_THAT(data[2], StartsWith("2.000 "));
  EXPECT_THAT(data[3], StartsWith("! Curve ended: power limit 0.5 W: 0.6000 W predicted, not "
                                  "driven, at 3.000 V"));
}

TEST_F(SweepOptionsTest, StopCurrentEndsTheCurveAtThePointThatReachedIt) {
  ctx.options.stopCurrentAmps = 0.2;
  SetTexts("0", "3", "400", "4", "0.2");
  ScriptCH1({0, 196, 392, 588}, {0, 400, 800, 1200});  // 0, 100, 200, 300 mA
  PowerDiodeSweep(ctx, 1, 0);
  const Lines data = DataLines();
  ASSERT_EQ(data.size(), 4u);
  EXPECT_THAT(data[2], StartsWith("2.000 "));
  EXPECT_EQ(data[3], "! Curve ended: stop current 0.2 A: 200.000 mA at 2.000 V");
  EXPECT_EQ(host.waitsStarted, 3);
}

TEST_F(SweepOptionsTest, AveragingReadsNTimesAfterOneWaitAndListsMeanAndSpread) {
  ctx.options.readingsPerPoint = 4;
  SetTexts("0", "1", "400", "2", "0.2");
  ScriptCH1({}, {0, 4, 8, 12, 100, 100, 100, 100});  // 0, 1, 2, 3 mA; then 25 mA four times
  PowerDiodeSweep(ctx, 1, 0);

  EXPECT_EQ(host.waitsStarted, 2);
  const Lines summary = Summary();
  EXPECT_EQ(std::count_if(summary.begin(), summary.end(),
                          [](const std::string& call) { return call.starts_with("READ "); }),
            8);
  const Lines data = DataLines();
  ASSERT_EQ(data.size(), 2u);
  // Mean 1.5 mA, sample standard deviation 1.2910 mA, one more column at the end.
  EXPECT_EQ(data[0],
            "0.000      ,      400.000      ,      0.000      ,      1.500      ,      "
            "1.2910");
  EXPECT_EQ(data[1],
            "1.000      ,      400.000      ,      0.000      ,      25.000      ,      "
            "0.0000");
}

TEST_F(SweepOptionsTest, DoubleSweepComesBackWithAReturnLine) {
  ctx.options.doubleSweep = true;
  SetTexts("0", "1", "2.0", "3", "0.2");
  SmallDiodeSweep(ctx, 1, 0);
  Lines setVolts;
  for (const std::string& line : DataLines()) setVolts.push_back(line.substr(0, 5));
  EXPECT_EQ(setVolts, (Lines{"0.000", "0.500", "1.000", "! Ret", "0.500", "0.000"}));
  EXPECT_EQ(host.progressMaximum, 5);
  EXPECT_THAT(Summary().back(), StartsWith("DA2 0 "));
}

TEST_F(SweepOptionsTest, LogStepsReplaceThePointCountAndRefuseZero) {
  ctx.options.logStepsPerDecade = 2;
  SetTexts("0.01", "1", "2.0", "not read", "0.2");
  SmallDiodeSweep(ctx, 1, 0);
  EXPECT_EQ(host.lines[4], "! Number of the Points :  5 pts");
  EXPECT_EQ(DataLines().size(), 5u);

  host.lines.clear();
  controller.Clear();
  SetTexts("0", "1", "2.0", "5", "0.2");
  SmallDiodeSweep(ctx, 1, 0);
  EXPECT_TRUE(controller.calls.empty() ||
              std::none_of(controller.calls.begin(), controller.calls.end(),
                           [](const std::string& call) { return call.starts_with("DADataSet"); }));
  ASSERT_FALSE(host.messages.empty());
  EXPECT_THAT(host.messages.back(), ::testing::HasSubstr("log steps"));
}

TEST(SweepOptionSettings, OnlyTheOptionsThatAreOnAndBack) {
  EXPECT_TRUE(SweepOptionSettings(SweepOptions{}).empty());
  SweepOptions options;
  options.stopCurrentAmps = 5e-6;
  options.stopEndsRun = true;
  options.logStepsPerDecade = 10;
  const SettingTexts settings = SweepOptionSettings(options);
  EXPECT_EQ(settings, (SettingTexts{{"sweep.stopCurrentA", "5e-06"},
                                    {"sweep.stopEnds", "run"},
                                    {"sweep.logSteps", "10"}}));
  SettingTexts withBoxes = {{"SDStartComboBox", "0"}};
  withBoxes.insert(withBoxes.end(), settings.begin(), settings.end());
  withBoxes.emplace_back("sweep.average", "many");  // does not read: stays off
  EXPECT_EQ(SweepOptionsFromSettings(withBoxes), options);
}

}  // namespace
}  // namespace semitest
