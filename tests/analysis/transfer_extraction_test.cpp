// Parameters of the transfer curves measured on the simulated devices,
// against what the simulator's own models give.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/core/extraction.h"
#include "sim/device_catalog.h"
#include "simulated_runs.h"

namespace semitest::analysis {
namespace {

const ExtractedValue& Named(const Extraction& extraction, const std::string& name) {
  for (const ExtractedValue& value : extraction.values)
    if (value.name == name) return value;
  throw std::runtime_error("no value " + name);
}

struct FetCase {
  const char* name;
  const char* kind;
  const char* device;
  double sign;  // +1 N-channel, -1 P-channel
  double drainVolts;
};

// The square law Id = k (Vgs - Vp)^2 (1 + λ Vds), swept from Vp up to
// Vtop = 0 V, all saturated at Vds = 5 V: gm grows with Vgs, so it is largest
// at Vtop, 2 k (Vtop - Vp)(1 + λ Vds), and its tangent there meets Id = 0 at
// (Vtop + Vp) / 2. At 1 % of the largest current, Vgs - Vp is a tenth of
// Vtop - Vp.
TEST(TransferExtraction, FetThresholdsAndTransconductanceFollowTheSquareLaw) {
  const FetCase cases[] = {
      {"power N-channel", "fet-transfer-power", "nfet-power", 1, 5.0},
      {"power P-channel", "fet-transfer-power", "pfet-power", -1, 5.0},
      {"small N-channel", "fet-transfer-small", "nfet-small", 1, 5.0},
  };
  for (const FetCase& c : cases) {
    SCOPED_TRACE(c.name);
    const sim::FetParameters fet = *sim::FetParametersOf(c.device);
    const double vp = fet.thresholdVolts;
    const std::string gateStart = c.sign > 0 ? "-3.0" : "3.0";
    const std::string drain = c.sign > 0 ? "5.0" : "-5.0";
    const PlotModel model = semitest::testing::SimulatedModel(
        {"measure", c.kind, "--instrument", std::string("sim:") + c.device, "--set",
         "GStartComboBox=" + gateStart, "--set", "DStartComboBox=" + drain, "--set",
         "DEndComboBox=" + drain, "--ch1-range", "15", "--ch2-range", "0"});
    ASSERT_EQ(model.curves.size(), 1u);
    const std::optional<Extraction> extraction = Extract(model);
    ASSERT_TRUE(extraction);
    const ExtractedValue& byGm = Named(*extraction, "Vth(gm)");
    const ExtractedValue& byCurrent = Named(*extraction, "Vth(Id)");
    const ExtractedValue& gm = Named(*extraction, "gm(max)");
    ASSERT_TRUE(byGm.value && byCurrent.value && gm.value)
        << byGm.reason << byCurrent.reason << gm.reason;
    EXPECT_NEAR(*byGm.value, c.sign * vp / 2, 0.050);
    EXPECT_NEAR(*byCurrent.value, c.sign * 0.9 * vp, 0.050);
    const double modelGm = 2 * fet.transconductance * -vp * (1 + fet.lengthModulation * 5.0);
    EXPECT_NEAR(*gm.value, modelGm, 0.03 * modelGm);
    // A square law has no exponential region to give a swing.
    EXPECT_FALSE(Named(*extraction, "SS").value);
  }
}

// Two drain voltages: the curve nearest the one asked for is analysed.
TEST(TransferExtraction, FetTransferAtAChosenDrainVoltage) {
  const sim::FetParameters fet = *sim::FetParametersOf("nfet-power");
  const PlotModel model = semitest::testing::SimulatedModel(
      {"measure", "fet-transfer-power", "--set", "DStartComboBox=4.0", "--set", "DEndComboBox=6.0",
       "--set", "DCountComboBox=2", "--ch1-range", "15"});
  ASSERT_EQ(model.curves.size(), 2u);
  for (const double vds : {4.0, 6.0}) {
    ExtractionPoints at;
    at.drainVolts = vds;
    const ExtractedValue gm = Named(*Extract(model, at), "gm(max)");
    ASSERT_TRUE(gm.value) << gm.reason;
    const double modelGm =
        2 * fet.transconductance * -fet.thresholdVolts * (1 + fet.lengthModulation * vds);
    EXPECT_NEAR(*gm.value, modelGm, 0.03 * modelGm) << vds;
  }
}

// The Gummel plot of the simulated NPN (Ebers-Moll, ideality 1): β is βF
// (1 + Vce / VA) in the active region, and ln Ic and ln Ib rise by 1 / Vt.
TEST(TransferExtraction, GummelGivesTheGainAndIdealityOfTheModel) {
  const sim::BipolarParameters npn = *sim::BipolarParametersOf("npn");
  const PlotModel model =
      semitest::testing::SimulatedModel({"measure", "bjt-gummel", "--set", "MaxBIComboBox=100",
                                         "--ch1-range", "15", "--ch2-range", "4"});
  ASSERT_EQ(model.curves.size(), 2u);
  EXPECT_TRUE(model.logCurrent);
  const std::optional<Extraction> extraction = Extract(model);
  ASSERT_TRUE(extraction);
  const ExtractedValue& nc = Named(*extraction, "n(Ic)");
  const ExtractedValue& nb = Named(*extraction, "n(Ib)");
  ASSERT_TRUE(nc.value && nb.value) << nc.reason << nb.reason;
  EXPECT_NEAR(*nc.value, 1.0, 0.03);
  EXPECT_NEAR(*nb.value, 1.0, 0.03);
  EXPECT_LE(nc.low, *nc.value);
  EXPECT_GE(nc.high, *nc.value);
  ASSERT_EQ(extraction->series.size(), 1u);
  const auto& beta = extraction->series.front().points;
  ASSERT_GE(beta.size(), 5u);
  const double modelBeta = npn.forwardBeta * (1 + 2.0 / npn.earlyVolts);
  // Where both currents are many counts above zero.
  EXPECT_NEAR(beta.back().second, modelBeta, 0.03 * modelBeta);
  ASSERT_TRUE(Named(*extraction, "beta(max)").value);
}

// A curve whose current rises exponentially, 10^((Vgs - V0) / S), gives S
// as the subthreshold swing; the square-law curves above give none.
TEST(TransferExtraction, SubthresholdSwingWhereLogIdIsStraight) {
  std::vector<std::string> lines = {
      "! semitest 1.1 - semiconductor static characteristics measurement",
      "! Generate at 2026/12/13  09:00:00",
      "! Small FET transfer characteristics (CH1=G, CH2=D)",
      "! Number of the Points :  11 pts",
      "! Drain current limit         :  400.000 uA",
      "! CH2 full scale              :  420.000 uA",
      "DrainSet_V(V) , GateSet_V(V) , GateMeasured_V(V) , GateMeasured_I(mA) , "
      "DrainMeasured_V(V) , DrainMeasured_I(uA)"};
  constexpr double kSwingVolts = 0.1;
  for (int i = 0; i <= 10; ++i) {
    const double gate = -1.0 + 0.05 * i;
    const double microamps = 2.0 * std::pow(10.0, (gate + 1.0) / kSwingVolts);  // 2 uA .. 200 mA
    char line[96];
    std::snprintf(line, sizeof line, "5.000 , %.3f , %.3f , 0.000 , 4.990 , %.3f", gate, gate,
                  std::min(microamps, 399.0));
    lines.push_back(line);
  }
  const std::optional<PlotModel> model = ReadListing(lines);
  ASSERT_TRUE(model);
  const ExtractedValue swing = Named(*Extract(*model), "SS");
  ASSERT_TRUE(swing.value) << swing.reason;
  EXPECT_NEAR(*swing.value, 1000 * kSwingVolts, 2.0);
  EXPECT_LT(swing.low, *swing.value);
}

}  // namespace
}  // namespace semitest::analysis
