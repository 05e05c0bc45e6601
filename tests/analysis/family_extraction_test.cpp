#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analysis/core/extraction.h"
#include "sim/device_catalog.h"
#include "sim/junction_physics.h"
#include "simulated_runs.h"

namespace semitest::analysis {
namespace {

// The ranges the transistor dialog's presets select.
PlotModel SimulatedModel(const std::vector<std::string>& args) {
  return semitest::testing::SimulatedModel(args, ListingContext{15, 4});
}

const ExtractedValue& Named(const Extraction& extraction, const std::string& name) {
  for (const ExtractedValue& value : extraction.values)
    if (value.name == name) return value;
  throw std::runtime_error("no value " + name);
}

using semitest::testing::NpnFamilyArgs;

// Ic/Ib of the simulated transistor at a collector voltage, in the active
// region (where it hardly depends on the base drive).
double SimulatedGain(const sim::BipolarParameters& device, double collectorVolts) {
  const sim::BipolarCurrents currents = sim::NpnCurrents(device, collectorVolts, 0.68);
  return currents.collector / currents.base;
}

TEST(TransistorExtraction, NpnFamilyGivesTheDevicesGainAndEarlyVoltage) {
  const sim::BipolarParameters truth = *sim::BipolarParametersOf("npn");
  const PlotModel model = SimulatedModel(NpnFamilyArgs("npn"));
  ASSERT_FALSE(model.curves.empty());
  const std::optional<Extraction> extraction = Extract(model);
  ASSERT_TRUE(extraction);
  const ExtractedValue& hfe = Named(*extraction, "hFE");
  const ExtractedValue& early = Named(*extraction, "VA");
  const ExtractedValue& go = Named(*extraction, "go");
  ASSERT_TRUE(hfe.value && early.value && go.value) << hfe.reason << early.reason << go.reason;
  // The default point: the middle of the 0.5 V to 3 V sweep.
  const double gain = SimulatedGain(truth, 1.75);
  EXPECT_LT(std::fabs(*hfe.value / gain - 1), 0.01) << *hfe.value << " vs " << gain;
  EXPECT_FALSE(hfe.hasInterval);
  EXPECT_LT(std::fabs(*early.value / truth.earlyVolts - 1), 0.10) << *early.value;
  EXPECT_TRUE(early.low <= *early.value && *early.value <= early.high);
  EXPECT_GT(*go.value, 0);
  ASSERT_EQ(extraction->series.size(), 1u);
  EXPECT_EQ(extraction->series[0].points.size(), model.curves.size());
  // Every curve starts past saturation, so Vce(sat) is not read off.
  EXPECT_FALSE(Named(*extraction, "Vce(sat)").value);
  EXPECT_NE(Named(*extraction, "Vce(sat)").reason.find("0.5 V"), std::string::npos);
}

TEST(TransistorExtraction, ChosenPointAndPnpPolarity) {
  const sim::BipolarParameters truth = *sim::BipolarParametersOf("pnp");
  std::vector<std::string> args = NpnFamilyArgs("pnp");
  for (std::string& arg : args)
    for (const char* box :
         {"CStartComboBox=", "CEndComboBox=", "BStartComboBox=", "BEndComboBox=", "MaxVComboBox="})
      if (arg.starts_with(box)) arg.insert(std::string(box).size(), "-");
  ExtractionPoints at;
  at.collectorVolts = -2.5;
  at.collectorAmps = -8e-3;
  const std::optional<Extraction> extraction = Extract(SimulatedModel(args), at);
  ASSERT_TRUE(extraction);
  const ExtractedValue& hfe = Named(*extraction, "hFE");
  ASSERT_TRUE(hfe.value) << hfe.reason;
  EXPECT_LT(std::fabs(*hfe.value / SimulatedGain(truth, 2.5) - 1), 0.01) << *hfe.value;
  EXPECT_LT(std::fabs(*Named(*extraction, "VA").value / truth.earlyVolts - 1), 0.10);

  at.collectorAmps = -1.0;  // far beyond every curve
  const ExtractedValue outside = Named(*Extract(SimulatedModel(args), at), "hFE");
  EXPECT_FALSE(outside.value);
  EXPECT_NE(outside.reason.find("outside"), std::string::npos) << outside.reason;
}

TEST(TransistorExtraction, SaturationVoltageWhereTheSweepStartsLow) {
  std::vector<std::string> args = NpnFamilyArgs("npn");
  for (std::string& arg : args)
    if (arg == "CStartComboBox=0.5") arg = "CStartComboBox=0.0";
  const ExtractedValue vcesat = Named(*Extract(SimulatedModel(args)), "Vce(sat)");
  ASSERT_TRUE(vcesat.value) << vcesat.reason;
  EXPECT_GT(*vcesat.value, 0.0);
  EXPECT_LT(*vcesat.value, 0.5);
}

// A FET dialog's N-ch FET preset (or its P-ch one) and the ranges it selects.
PlotModel FetFamily(const std::string& kind, bool pChannel) {
  return semitest::testing::SimulatedModel(semitest::testing::FetFamilyArgs(kind, pChannel),
                                           ListingContext{15, 0});
}

struct FetCase {
  const char* kind;
  const char* device;
  bool pChannel;
};

std::string CaseName(const ::testing::TestParamInfo<FetCase>& info) {
  std::string name = info.param.device;
  std::erase(name, '-');
  return name;
}

class FetExtraction : public ::testing::TestWithParam<FetCase> {};

TEST_P(FetExtraction, PresetFamilyGivesTheDevicesParameters) {
  const FetCase c = GetParam();
  const sim::FetParameters truth = *sim::FetParametersOf(c.device);
  const double polarity = c.pChannel ? -1 : 1;
  const std::optional<Extraction> extraction = Extract(FetFamily(c.kind, c.pChannel));
  ASSERT_TRUE(extraction);
  for (const char* name : {"Idss", "Vp", "gm", "gm(max)", "Rds(on)", "lambda"})
    ASSERT_TRUE(Named(*extraction, name).value) << name << ": " << Named(*extraction, name).reason;
  const double vds = 3.0, vgs = -1.25;  // the defaults: the largest Vds, the middle of Vgs
  const double k = truth.transconductance, vp = truth.thresholdVolts,
               lambda = truth.lengthModulation;
  const double idss = k * vp * vp * (1 + lambda * vds);
  const double gm = 2 * k * (vgs - vp) * (1 + lambda * vds);
  const double rdsOn = 1 / (2 * k * -vp);
  EXPECT_LT(std::fabs(*Named(*extraction, "Idss").value / (polarity * idss) - 1), 0.02)
      << *Named(*extraction, "Idss").value;
  EXPECT_NEAR(*Named(*extraction, "Vp").value, polarity * vp, 0.05);
  EXPECT_LT(std::fabs(*Named(*extraction, "gm").value / gm - 1), 0.03)
      << *Named(*extraction, "gm").value;
  EXPECT_LT(std::fabs(*Named(*extraction, "Rds(on)").value / rdsOn - 1), 0.03)
      << *Named(*extraction, "Rds(on)").value;
  EXPECT_NEAR(*Named(*extraction, "lambda").value, lambda, 0.3 * lambda);
  const ExtractedValue& pinchOff = Named(*extraction, "Vp");
  EXPECT_LE(pinchOff.low, pinchOff.high);
  // The preset's gate sweep stops before pinch-off.
  EXPECT_FALSE(Named(*extraction, "Vp(cc)").value);
  ASSERT_EQ(extraction->series.size(), 1u);
  EXPECT_EQ(extraction->series[0].points.size(), 6u);
}

INSTANTIATE_TEST_SUITE_P(PresetFamilies, FetExtraction,
                         ::testing::Values(FetCase{"power-fet", "nfet-power", false},
                                           FetCase{"small-fet", "nfet-small", false},
                                           FetCase{"power-fet", "pfet-power", true}),
                         CaseName);

// A family with no points, or whose drain current is all at the limit, gives
// reasons, not numbers.
TEST(FamilyExtraction, FamiliesWithoutUsablePointsNameTheirReason) {
  for (const ListingKind kind : {ListingKind::Transistor, ListingKind::PowerFet}) {
    PlotModel empty;
    empty.kind = kind;
    empty.parameterUnit = kind == ListingKind::Transistor ? "uA" : "V";
    const std::optional<Extraction> extraction = Extract(empty);
    ASSERT_TRUE(extraction);
    for (const ExtractedValue& value : extraction->values) {
      EXPECT_FALSE(value.value) << value.name;
      EXPECT_NE(value.reason.find("no points"), std::string::npos) << value.reason;
    }
  }
  // CH2 range 4 holds far less than this FET's drain current.
  const PlotModel clipped = semitest::testing::SimulatedModel(
      {"measure", "small-fet", "--set", "GStartComboBox=-2.5", "--set", "DStartComboBox=0.5",
       "--set", "DEndComboBox=3.0", "--ch2-range", "4"},
      ListingContext{0, 4});
  const ExtractedValue idss = Named(*Extract(clipped), "Idss");
  EXPECT_FALSE(idss.value);
  EXPECT_NE(idss.reason.find("current limit"), std::string::npos) << idss.reason;
}

TEST(FetExtraction, SmallFetWithoutItsRangeNamesTheMissingUnit) {
  PlotModel model = FetFamily("small-fet", false);
  model.currentUnit.clear();
  const ExtractedValue idss = Named(*Extract(model), "Idss");
  EXPECT_FALSE(idss.value);
  EXPECT_NE(idss.reason.find("current unit"), std::string::npos) << idss.reason;
}

}  // namespace
}  // namespace semitest::analysis
