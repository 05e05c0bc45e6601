#include "history/core/curve_distance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace semitest {
namespace {

using VoltsCurrents = std::vector<std::pair<double, double>>;

PlotModel Diode(const VoltsCurrents& points, const std::string& unit = "mA") {
  PlotModel model;
  model.currentUnit = unit;
  model.curves.emplace_back();
  for (const auto& [volts, current] : points)
    model.curves.back().points.push_back({volts, current});
  model.pointCount = points.size();
  return model;
}

// A transistor's family: one curve a base current (in `stepUnit`).
PlotModel Family(const std::vector<std::pair<double, VoltsCurrents>>& curves,
                 const std::string& stepUnit = "uA") {
  PlotModel model;
  model.kind = ListingKind::Transistor;
  model.currentUnit = "mA";
  model.parameterUnit = stepUnit;
  for (const auto& [step, points] : curves) {
    Curve curve;
    curve.parameter = step;
    for (const auto& [volts, current] : points) curve.points.push_back({volts, current});
    model.curves.push_back(curve);
    model.pointCount += points.size();
  }
  return model;
}

const VoltsCurrents kDiode{{0.5, 0.1}, {0.6, 1.0}, {0.7, 5.0}, {0.8, 12.0}};

TEST(CurveDistanceTest, ComparesTheCurrentsWhereTheCurvesOverlap) {
  struct Case {
    const char* name;
    PlotModel other;
    double rmsAmps;
    std::size_t compared;
  };
  const std::vector<Case> cases{
      {"identical", Diode(kDiode), 0, 4},
      {"the same currents in another unit",
       Diode({{0.5, 100}, {0.6, 1000}, {0.7, 5000}, {0.8, 12000}}, "uA"), 0, 4},
      {"1 mA more everywhere", Diode({{0.5, 1.1}, {0.6, 2.0}, {0.7, 6.0}, {0.8, 13.0}}), 1e-3, 4},
      // Interpolated at 0.6 V: 1.5 mA, 0.5 mA away; 0.5 V and 0.8 V lie outside.
      {"half the span, interpolated", Diode({{0.55, 1.0}, {0.65, 2.0}, {0.75, 5.0}}),
       std::sqrt((0.5e-3 * 0.5e-3 + 1.5e-3 * 1.5e-3) / 2), 2},
      // Measured voltages out of order are sorted first.
      {"points out of order", Diode({{0.8, 12.0}, {0.5, 0.1}, {0.7, 5.0}, {0.6, 1.0}}), 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<CurveDistance> distance = DistanceBetween(Diode(kDiode), c.other);
    ASSERT_TRUE(distance.has_value());
    EXPECT_NEAR(distance->rmsAmps, c.rmsAmps, 1e-12);
    EXPECT_EQ(distance->comparedPoints, c.compared);
  }
}

TEST(CurveDistanceTest, RunsThatCannotBeComparedHaveNoDistance) {
  PlotModel otherKind = Diode(kDiode);
  otherKind.kind = ListingKind::PowerDiode;
  otherKind.yAxis = "Current (A)";
  const std::vector<std::pair<const char*, PlotModel>> cases{
      {"another kind", otherKind},
      {"no overlap", Diode({{0.9, 20}, {1.0, 30}})},
      {"one point of overlap", Diode({{0.8, 12}, {0.9, 20}})},
      {"no points", Diode({})},
      {"an unknown current unit", Diode(kDiode, "")},
  };
  for (const auto& [name, other] : cases) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(DistanceBetween(Diode(kDiode), other).has_value());
  }
}

TEST(CurveDistanceTest, FamilyCurvesArePairedByTheirStep) {
  const VoltsCurrents low{{1, 1.0}, {2, 1.1}, {3, 1.2}};
  const VoltsCurrents high{{1, 2.0}, {2, 2.2}, {3, 2.4}};
  const VoltsCurrents highPlus{{1, 2.3}, {2, 2.5}, {3, 2.7}};
  const PlotModel reference = Family({{10, low}, {20, high}});

  // The same steps in mA, listed the other way round: only the 20 uA curve differs.
  const std::optional<CurveDistance> shifted =
      DistanceBetween(reference, Family({{0.02, highPlus}, {0.01, low}}, "mA"));
  ASSERT_TRUE(shifted.has_value());
  EXPECT_EQ(shifted->comparedPoints, 6u);
  EXPECT_NEAR(shifted->rmsAmps, std::sqrt(3 * 0.3e-3 * 0.3e-3 / 6), 1e-12);

  // A run stopped after its first curve is compared on that curve alone.
  const std::optional<CurveDistance> stopped = DistanceBetween(reference, Family({{10, low}}));
  ASSERT_TRUE(stopped.has_value());
  EXPECT_EQ(stopped->comparedPoints, 3u);
  EXPECT_EQ(stopped->rmsAmps, 0);

  // No step in common: nothing to compare.
  EXPECT_FALSE(DistanceBetween(reference, Family({{30, high}})).has_value());
}

}  // namespace
}  // namespace semitest
