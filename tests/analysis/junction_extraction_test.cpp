#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analysis/core/extraction.h"
#include "analysis/core/junction_fit.h"
#include "sim/device_catalog.h"
#include "simulated_runs.h"

namespace semitest::analysis {
namespace {

using semitest::testing::SimulatedModel;

const ExtractedValue& Named(const Extraction& extraction, const std::string& name) {
  for (const ExtractedValue& value : extraction.values)
    if (value.name == name) return value;
  throw std::runtime_error("no value " + name);
}

bool Contains(const ExtractedValue& value, double truth) {
  return value.value && value.low <= truth && truth <= value.high;
}

// A stated interval holds the truth, whether it comes with a value or, for a
// value the sweep does not resolve, as a bound.
bool StatedIntervalHolds(const ExtractedValue& value, double truth) {
  return value.hasInterval && value.low <= truth && truth <= value.high;
}

double RelativeError(const ExtractedValue& value, double truth) {
  return std::fabs(*value.value / truth - 1);
}

const std::vector<std::string> kAutoRange = {"measure", "diode-autorange"};
// The resistive diode over the whole 12.5 mA range, where its 20 Ω drop 250 mV.
const std::vector<std::string> kResistiveDiode = {
    "measure",           "diode-ch2", "--instrument",      "sim:diode-rs", "--set",
    "SDEndComboBox=2.0", "--set",     "MaxIComboBox=12.0", "--set",        "MptsComboBox=100"};

TEST(ShockleyCurrent, SolvesTheImplicitEquation) {
  for (const double ohms : {0.0, 0.5, 20.0}) {
    for (const double volts : {0.2, 0.6, 0.9}) {
      const double amps = ShockleyCurrent(volts, 1e-9, 1.75, ohms);
      const double implicit = 1e-9 * std::expm1((volts - amps * ohms) / (1.75 * kThermalVolts));
      EXPECT_NEAR(amps, implicit, 1e-9 * std::fabs(implicit) + 1e-18) << ohms << " " << volts;
    }
  }
}

TEST(JunctionExtraction, NoiseFreeAutoRangeJunctionGivesTheDevicesParameters) {
  const sim::DiodeParameters truth = *sim::DiodeParametersOf("diode-ch2");
  const std::optional<Extraction> extraction = Extract(SimulatedModel(kAutoRange));
  ASSERT_TRUE(extraction);
  EXPECT_GT(extraction->pointsUsed, 20u);
  const ExtractedValue& n = Named(*extraction, "n");
  const ExtractedValue& is = Named(*extraction, "Is");
  const ExtractedValue& rs = Named(*extraction, "Rs");
  ASSERT_TRUE(n.value && is.value && rs.value) << n.reason;
  EXPECT_LT(RelativeError(n, truth.emission), 0.005) << *n.value;
  EXPECT_LT(RelativeError(is, truth.saturationAmps), 0.05) << *is.value;
  EXPECT_TRUE(Contains(rs, truth.seriesOhms)) << rs.low << " .. " << rs.high;
  // The interval of Is is symmetric in ln Is.
  EXPECT_NEAR(std::log(*is.value / is.low), std::log(is.high / *is.value), 1e-9);
  const ExtractedValue& vf = Named(*extraction, "Vf");
  ASSERT_TRUE(vf.value) << vf.reason;
  const double atOneMilliamp =
      truth.emission * kThermalVolts * std::log1p(1e-3 / truth.saturationAmps) +
      1e-3 * truth.seriesOhms;
  EXPECT_NEAR(*vf.value, atOneMilliamp, 0.002);
}

TEST(JunctionExtraction, SeriesResistanceTheAdcResolvesIsFound) {
  const sim::DiodeParameters truth = *sim::DiodeParametersOf("diode-rs");
  const std::optional<Extraction> extraction = Extract(SimulatedModel(kResistiveDiode));
  ASSERT_TRUE(extraction);
  const ExtractedValue& rs = Named(*extraction, "Rs");
  ASSERT_TRUE(rs.value) << rs.reason;
  EXPECT_LT(RelativeError(rs, truth.seriesOhms), 0.05) << *rs.value;
  EXPECT_TRUE(Contains(rs, truth.seriesOhms)) << rs.low << " .. " << rs.high;
}

// Readings with noise, 20 seeds: the values stay close and the stated 95 %
// intervals hold the truth in at least 18 runs of 20. The junction's Rs drops
// only 7 mV (about 1.4 voltage counts) at its highest current, so in some runs
// its interval reaches 0 and it is stated as a bound.
TEST(JunctionExtraction, NoisyRunsStayCloseAndTheirIntervalsHoldTheTruth) {
  const sim::DiodeParameters truth = *sim::DiodeParametersOf("diode-ch2");
  constexpr int kSeeds = 20;
  int nCovered = 0, isCovered = 0, rsCovered = 0;
  for (int seed = 1; seed <= kSeeds; ++seed) {
    std::vector<std::string> args = kAutoRange;
    args.insert(args.end(), {"--sim-noise", "0.6", "--sim-seed", std::to_string(seed)});
    const std::optional<Extraction> extraction = Extract(SimulatedModel(args));
    ASSERT_TRUE(extraction);
    const ExtractedValue& n = Named(*extraction, "n");
    const ExtractedValue& is = Named(*extraction, "Is");
    const ExtractedValue& rs = Named(*extraction, "Rs");
    ASSERT_TRUE(n.value && is.value) << n.reason;
    EXPECT_LT(RelativeError(n, truth.emission), 0.01) << seed << ": " << *n.value;
    EXPECT_LT(RelativeError(is, truth.saturationAmps), 0.10) << seed << ": " << *is.value;
    nCovered += Contains(n, truth.emission);
    isCovered += Contains(is, truth.saturationAmps);
    rsCovered += StatedIntervalHolds(rs, truth.seriesOhms);
  }
  EXPECT_GE(nCovered, 18);
  EXPECT_GE(isCovered, 18);
  EXPECT_GE(rsCovered, 18);
}

// Sweeps that cannot determine the values say which and why.
TEST(JunctionExtraction, UndeterminedValuesNameTheirReason) {
  struct Case {
    const char* what;
    std::vector<std::string> sets;
    std::string reason;
  };
  const Case cases[] = {
      {"below the knee", {"SDEndComboBox=0.3"}, "0 forward points"},
      {"all at the limit", {"SDStartComboBox=0.8", "MaxIComboBox=1.0"}, "0 forward points"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"measure", "diode-ch2"};
    for (const std::string& set : c.sets) args.insert(args.end(), {"--set", set});
    const PlotModel model = SimulatedModel(args);
    ASSERT_GT(model.pointCount, 0u) << c.what;
    const std::optional<Extraction> extraction = Extract(model);
    ASSERT_TRUE(extraction) << c.what;
    for (const ExtractedValue& value : extraction->values) {
      EXPECT_FALSE(value.value) << c.what << ": " << value.name;
      EXPECT_NE(value.reason.find(c.reason), std::string::npos) << c.what << ": " << value.reason;
    }
  }
}

// Below 1 mA the 0.57 Ω of the junction drops under one voltage count: its
// interval reaches zero, and the value is given as a bound only.
TEST(JunctionExtraction, UnresolvedSeriesResistanceIsABoundNotAValue) {
  const std::optional<Extraction> extraction = Extract(SimulatedModel(
      {"measure", "diode-ch2", "--set", "SDEndComboBox=0.62", "--set", "MptsComboBox=60"}));
  ASSERT_TRUE(extraction);
  const ExtractedValue& rs = Named(*extraction, "Rs");
  EXPECT_FALSE(rs.value);
  EXPECT_NE(rs.reason.find("does not resolve it: its 95 % interval reaches 0"), std::string::npos)
      << rs.reason;
  EXPECT_TRUE(rs.hasInterval && rs.low <= 0 && rs.high > 0) << rs.low << " .. " << rs.high;
  EXPECT_TRUE(Named(*extraction, "n").value);
}

TEST(JunctionExtraction, ForwardVoltageOutsideTheFittedCurrentsIsRefused) {
  const std::optional<Extraction> extraction =
      Extract(SimulatedModel(kResistiveDiode), ExtractionPoints{0.5});
  ASSERT_TRUE(extraction);
  const ExtractedValue& vf = Named(*extraction, "Vf");
  EXPECT_FALSE(vf.value);
  EXPECT_NE(vf.reason.find("500 mA lies outside the fitted currents"), std::string::npos)
      << vf.reason;
}

}  // namespace
}  // namespace semitest::analysis
