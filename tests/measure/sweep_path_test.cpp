#include "measure/core/sweep_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "link/core/ranges.h"
#include "measure/core/sweep_option_checks.h"

namespace semitest {
namespace {

struct Walk {
  std::vector<double> values;
  std::vector<int> polarityChangesBefore;  // indexes of the values a change came before
  int returnStart = -1;
};

Walk WalkOf(SweepPath path) {
  Walk walk;
  for (int32_t i = 0; i < path.Count(); ++i) {
    if (path.ReturnStartsHere()) walk.returnStart = i;
    walk.values.push_back(path.Value());
    if (i + 1 < path.Count() && path.Advance()) walk.polarityChangesBefore.push_back(i + 1);
  }
  return walk;
}

TEST(SweepPathTest, EqualStepsWithoutReturnAreTheSteppedValues) {
  SweepPath path(-1, 1, 5, false);
  SteppedValue stepped(-1, 1, 5);
  for (int i = 0; i < 6; ++i) {  // one step beyond the end, too
    EXPECT_EQ(path.Value(), stepped.Value());
    EXPECT_EQ(path.Positive(), stepped.Positive());
    EXPECT_EQ(path.Advance(), stepped.Advance());
  }
  EXPECT_EQ(path.Count(), 5);
  EXPECT_FALSE(path.ReturnStartsHere());
}

TEST(SweepPathTest, DoubleSweepComesBackToTheStartAndSwitchesPolarityBothWays) {
  const Walk walk = WalkOf(SweepPath(1, -1, 5, true));
  EXPECT_EQ(walk.values, (std::vector<double>{1, 0.5, 0, -0.5, -1, -0.5, 0, 0.5, 1}));
  EXPECT_EQ(walk.returnStart, 5);
  // Negative at 0 on the way down, positive again above 0 on the way back.
  EXPECT_EQ(walk.polarityChangesBefore, (std::vector<int>{2, 7}));
}

TEST(SweepPathTest, LogStepsCoverTheDecadesEitherWayAndPolarity) {
  struct Case {
    double start, end;
    int perDecade;
    std::size_t count;
  };
  for (const Case& c :
       {Case{0.01, 1, 10, 21}, Case{1, 0.01, 10, 21}, Case{-0.1, -10, 5, 11}, Case{0.5, 2, 1, 2}}) {
    SCOPED_TRACE(std::to_string(c.start) + " to " + std::to_string(c.end));
    SweepPath path = SweepPath::Logarithmic(c.start, c.end, c.perDecade, false);
    EXPECT_EQ(path.StartsPositive(), c.start > 0);
    const Walk walk = WalkOf(path);
    ASSERT_EQ(walk.values.size(), c.count);
    EXPECT_DOUBLE_EQ(walk.values.front(), c.start);
    EXPECT_DOUBLE_EQ(walk.values.back(), c.end);
    EXPECT_TRUE(walk.polarityChangesBefore.empty());
    for (std::size_t i = 1; i + 1 < walk.values.size(); ++i) {
      EXPECT_NEAR(std::log10(walk.values[i] / walk.values[i - 1]),
                  (c.end > c.start) == (c.start > 0) ? 1.0 / c.perDecade : -1.0 / c.perDecade,
                  1e-9);
    }
  }
}

TEST(SweepPathTest, LogStepsOnOneDacCodeAreMeasuredOnce) {
  // 2.44 mV per code: at 100 points per decade the first decade has far
  // fewer codes than points.
  const Walk walk = WalkOf(SweepPath::Logarithmic(0.003, 0.3, 100, false));
  std::set<int32_t> codes;
  for (double v : walk.values) EXPECT_TRUE(codes.insert(VoltageCode(v)).second) << v;
  EXPECT_LT(walk.values.size(), 201u);
  EXPECT_EQ(codes.size(), walk.values.size());
  EXPECT_GT(walk.values.size(), 50u);
}

TEST(SweepPathTest, LogStepsThereAndBack) {
  const Walk walk = WalkOf(SweepPath::Logarithmic(0.1, 10, 1, true));
  EXPECT_EQ(walk.values, (std::vector<double>{0.1, 1, 10, 1, 0.1}));
  EXPECT_EQ(walk.returnStart, 3);
}

TEST(SweepPathTest, LogStepsNeverStartAtOrPassThroughZero) {
  EXPECT_TRUE(LogStepsProblem(0, 1));
  EXPECT_TRUE(LogStepsProblem(-1, 0));
  EXPECT_TRUE(LogStepsProblem(-1, 1));
  EXPECT_FALSE(LogStepsProblem(-0.01, -1));
  EXPECT_FALSE(LogStepsProblem(2, 0.01));
}

TEST(SweepPathTest, OptionsThatASweepCannotTake) {
  SweepOptions log;
  log.logStepsPerDecade = 10;
  EXPECT_FALSE(SweepOptionsProblem(log, DeviceType::SmallDiode));
  EXPECT_TRUE(SweepOptionsProblem(log, DeviceType::Transistor));
  SweepOptions twice;
  twice.doubleSweep = true;
  EXPECT_FALSE(SweepOptionsProblem(twice, DeviceType::PowerFet));
  EXPECT_TRUE(SweepOptionsProblem(twice, DeviceType::DiodeAutoRange));
  EXPECT_FALSE(SweepOptionsProblem(SweepOptions{}, DeviceType::DiodeAutoRange));
  SweepOptions many;
  many.readingsPerPoint = 101;
  EXPECT_TRUE(SweepOptionsProblem(many, DeviceType::SmallDiode));
}

}  // namespace
}  // namespace semitest
