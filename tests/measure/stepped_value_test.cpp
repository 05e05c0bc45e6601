#include "measure/core/stepped_value.h"

#include <gtest/gtest.h>

#include <vector>

namespace semitest {
namespace {

struct Walk {
  std::vector<double> values;
  std::vector<bool> polarities;  // Positive() at each value
  std::vector<int> switches;     // the values at which Advance() said so
};

Walk WalkOf(SteppedValue sweep, int points) {
  Walk walk;
  for (int i = 0; i <= points; ++i) {
    walk.values.push_back(sweep.Value());
    walk.polarities.push_back(sweep.Positive());
    if (sweep.Advance()) walk.switches.push_back(i + 1);
  }
  return walk;
}

// The supply turns positive once a value is above zero, negative once a value
// at or below zero follows one above it; also one step past the end.
TEST(SteppedValueTest, SwitchesPolarityWhereTheValueCrossesZero) {
  struct Case {
    const char* name;
    double start, end;
    int points;
    bool startsPositive;
    std::vector<int> switches;
  };
  const Case cases[] = {
      {"rising through zero", -1, 1, 5, false, {3}},
      {"falling through zero", 1, -1, 5, true, {2}},
      {"falling onto zero, then below", 0.5, -0.5, 3, true, {1}},
      {"zero start, rising", 0, 1, 3, true, {}},
      {"zero start, falling", 0, -1, 3, false, {}},
      {"zero start and end", 0, 0, 3, true, {}},
      {"negative up to zero: the step past the end", -1, 0, 3, false, {3}},
      {"positive only", 0.5, 1, 3, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SteppedValue sweep(c.start, c.end, c.points);
    EXPECT_EQ(sweep.StartsPositive(), c.startsPositive);
    const Walk walk = WalkOf(sweep, c.points);
    EXPECT_EQ(walk.switches, c.switches);
    EXPECT_EQ(walk.polarities.front(), c.startsPositive);
    EXPECT_DOUBLE_EQ(walk.values[static_cast<std::size_t>(c.points) - 1], c.end);
  }
}

TEST(SteppedValueTest, RestartGoesBackToTheStartAndItsPolarity) {
  SteppedValue sweep(-1, 1, 5);
  const Walk first = WalkOf(sweep, 5);
  while (!sweep.Advance()) {
  }
  ASSERT_TRUE(sweep.Positive());
  sweep.Restart();
  const Walk second = WalkOf(sweep, 5);
  EXPECT_EQ(second.values, first.values);
  EXPECT_EQ(second.polarities, first.polarities);
}

}  // namespace
}  // namespace semitest
