// The fitted models sampled for drawing lie on the points they were fitted to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/core/extraction.h"
#include "analysis/core/family_points.h"
#include "analysis/core/junction_points.h"
#include "simulated_runs.h"

namespace semitest::analysis {
namespace {

using semitest::testing::SimulatedModel;

TEST(FittedCurve, JunctionFitFollowsTheMeasuredCurveOverTheUsedSpan) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"measure", "diode-autorange"},
        std::vector<std::string>{"measure", "diode-ch2", "--instrument", "sim:diode-rs", "--set",
                                 "SDEndComboBox=2.0", "--set", "MaxIComboBox=12.0", "--set",
                                 "MptsComboBox=100"}}) {
    const PlotModel model = SimulatedModel(args);
    const std::optional<Extraction> extraction = Extract(model);
    ASSERT_TRUE(extraction && extraction->residualRms) << args[1];
    ASSERT_EQ(extraction->fitted.size(), 1u);
    const FittedCurve& fit = extraction->fitted[0];
    ASSERT_GT(fit.points.size(), 20u);
    EXPECT_DOUBLE_EQ(fit.points.front().first, extraction->usedVoltsLow);
    EXPECT_DOUBLE_EQ(fit.points.back().first, extraction->usedVoltsHigh);
    // The readings' voltage resolution dominates on the steep exponential:
    // each used point lies within two voltage steps of the fitted curve.
    std::vector<std::pair<double, double>> voltsAtLnAmps;
    for (const auto& [volts, amps] : fit.points) voltsAtLnAmps.emplace_back(std::log(amps), volts);
    const std::vector<JunctionPoint> used = ForwardJunctionPoints(model);
    std::size_t compared = 0;
    for (const JunctionPoint& point : used) {
      // The end points may lie just beyond the fitted currents.
      const std::optional<double> fitted = Interpolate(voltsAtLnAmps, std::log(point.amps));
      if (!fitted) continue;
      ++compared;
      EXPECT_NEAR(*fitted, point.volts, 2 * point.voltsStep) << args[1] << " at " << point.volts;
    }
    EXPECT_GE(compared + 2, used.size());
  }
}

struct FamilyCase {
  const char* name;
  std::vector<std::string> args;
  ListingContext context;
  std::size_t fewestCurves;
};

std::string CaseName(const ::testing::TestParamInfo<FamilyCase>& info) {
  return info.param.name;
}

class FittedFamilyCurve : public ::testing::TestWithParam<FamilyCase> {};

// Each fitted point lies on the measured curve of its own base current or
// gate voltage: the nearest curve at its voltage holds it within 3 %.
TEST_P(FittedFamilyCurve, LiesOnTheMeasuredCurves) {
  const FamilyCase& c = GetParam();
  const PlotModel model = SimulatedModel(c.args, c.context);
  const std::optional<Extraction> extraction = Extract(model);
  ASSERT_TRUE(extraction);
  std::string why;
  const std::optional<Family> family = ReadFamily(model, &why);
  ASSERT_TRUE(family) << why;
  ASSERT_GE(extraction->fitted.size(), c.fewestCurves);
  for (const FittedCurve& fit : extraction->fitted) {
    ASSERT_GE(fit.points.size(), 2u) << fit.name;
    for (const auto& [volts, amps] : fit.points) {
      EXPECT_GE(volts * family->polarity, family->voltsLow) << fit.name;
      EXPECT_LE(volts * family->polarity, family->voltsHigh) << fit.name;
      double nearest = INFINITY;
      for (const FamilyCurve& curve : family->curves)
        if (const std::optional<double> measured = AmpsAt(curve, volts * family->polarity))
          nearest = std::min(nearest, std::fabs(*measured - amps * family->polarity));
      EXPECT_LE(nearest, 0.03 * std::fabs(amps)) << fit.name << " at " << volts << " V";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    SimulatedFamilies, FittedFamilyCurve,
    ::testing::Values(
        FamilyCase{"npn", semitest::testing::NpnFamilyArgs("npn"), {15, 4}, 5},
        FamilyCase{"nfet", semitest::testing::FetFamilyArgs("power-fet", false), {15, 0}, 4},
        FamilyCase{"pfet", semitest::testing::FetFamilyArgs("power-fet", true), {15, 0}, 4}),
    CaseName);

}  // namespace
}  // namespace semitest::analysis
