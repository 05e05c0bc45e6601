#include <gtest/gtest.h>

#include <cmath>

#include "listing_samples.h"
#include "plot/core/compliance.h"
#include "plot/core/cursor_readout.h"
#include "plot/core/listing_reader.h"
#include "plot/core/plot_csv.h"

namespace semitest {
namespace {

using testing::Lines;

Lines SmallDiode(const std::vector<std::string>& data) {
  Lines lines = testing::Head();
  lines.insert(lines.end(),
               {"! Measured Data: Use CH2 0-12.50  mA", "! Number of the Points :  3 pts",
                "! Initial voltage      :  0.000", "! End of the setting V :  1.000",
                "Set_V(V)     , Set_I(mA)   ,Measured_V(V), Measured_I(mA)"});
  lines.insert(lines.end(), data.begin(), data.end());
  return lines;
}

std::string DiodeLine(const char* set, const char* volts, const char* current) {
  const std::string sep = "       ,       ";
  return std::string(set) + sep + "2.000" + sep + volts + sep + current;
}

std::vector<bool> AtLimitFlags(const PlotModel& model) {
  std::vector<bool> flags;
  for (const Curve& curve : model.curves)
    for (const PlotPoint& point : curve.points) flags.push_back(AtLimit(model, curve, point));
  return flags;
}

// With a 2 mA limit on the 12.5 mA range the band is one DAC step (0.0031),
// two ADC counts (0.0125) and half a printed step: 1.984 is at the limit,
// 1.983 just below it.
TEST(Compliance, AtAndJustBelowTheLimit) {
  const std::optional<PlotModel> model = ReadListing(SmallDiode({
      DiodeLine("0.500", "0.500", "1.983"),
      DiodeLine("0.600", "0.590", "1.984"),
      DiodeLine("0.700", "0.653", "2.000"),
      DiodeLine("-0.700", "-0.653", "-2.000"),
  }));
  ASSERT_TRUE(model);
  EXPECT_EQ(AtLimitFlags(*model), (std::vector<bool>{false, true, true, true}));
}

// A family's limit is the current at which the supply could no longer hold
// its set voltage; without such a point only the range's full scale limits.
TEST(Compliance, FamilyLimitFoundWhereTheVoltageFellShort) {
  Lines lines = testing::FetHeader(false, 3, 1, 3);
  for (const testing::FamilyPoint& p : std::vector<testing::FamilyPoint>{
           {-1, 1, -1, 0, 1.000, 18.0},
           {-1, 2, -1, 0, 2.000, 19.5},
           {-1, 3, -1, 0, 2.000, 19.5},  // held at 2 V: limiting at 19.5 mA
           {0, 1, 0, 0, 1.000, 19.300},  // 0.2 below: within the band of the 500 mA range
           {0, 2, 0, 0, 1.500, 19.500}})
    lines.push_back(testing::PowerFetLine(p));
  const std::optional<PlotModel> model = ReadListing(lines);
  ASSERT_TRUE(model);
  EXPECT_DOUBLE_EQ(model->familyLimit, 19.5);
  EXPECT_EQ(AtLimitFlags(*model), (std::vector<bool>{false, true, true, true, true}));

  // On the 31.25 mA range the band is narrow: 19.3 is below the limit.
  const std::optional<PlotModel> narrow = ReadListing(lines, {15, 0});
  ASSERT_TRUE(narrow);
  EXPECT_EQ(AtLimitFlags(*narrow), (std::vector<bool>{false, true, true, false, true}));

  const std::optional<PlotModel> unlimited =
      ReadListing(testing::FetListing(false, {-2, -1}, {1, 2}));
  ASSERT_TRUE(unlimited);
  EXPECT_TRUE(std::isnan(unlimited->familyLimit));
  EXPECT_EQ(AtLimitFlags(*unlimited), std::vector<bool>(4, false));
}

// The simulated NPN: beta 180 and an Early voltage of 75 V, so in the active
// region ΔIc/ΔIb = 180 (1 + Vce / 75).
TEST(CursorReadout, HfeOfTheSimulatedTransistor) {
  const std::optional<PlotModel> model =
      ReadListing(testing::TransistorListing({20, 40, 60, 80}, {1, 2, 3, 4}), {0, 3});
  ASSERT_TRUE(model);
  for (std::size_t curve : {0u, 1u, 3u}) {
    for (std::size_t point : {1u, 3u}) {
      const double vce = model->curves[curve].points[point].volts;
      const std::optional<double> hfe = Hfe(*model, {curve, point});
      ASSERT_TRUE(hfe);
      EXPECT_NEAR(*hfe, 180 * (1 + vce / 75), 0.5) << curve << " " << point;
    }
  }
  // Without the base current's unit (a saved listing) there is no hFE.
  const std::optional<PlotModel> saved = ReadListing(testing::TransistorListing({20, 40}, {1, 2}));
  EXPECT_FALSE(Hfe(*saved, {0, 0}));
  EXPECT_FALSE(Gm(*model, {0, 0}));
}

// The simulated power FET in saturation: Id = k (Vgs - Vth)^2 (1 + λ Vds), so
// between gate curves gm = k ((Vgs2 - Vth)^2 - (Vgs1 - Vth)^2) (1 + λ Vds) / ΔVgs.
TEST(CursorReadout, GmOfTheSimulatedFet) {
  const std::vector<double> gates = {-2.5, -2.0, -1.5};
  for (bool small : {false, true}) {
    const std::optional<PlotModel> model =
        ReadListing(testing::FetListing(small, gates, {3, 4, 5}, 1e3), {0, 0});
    ASSERT_TRUE(model);
    for (std::size_t g : {0u, 1u, 2u}) {
      const double vds = model->curves[g].points[1].volts;
      const std::size_t other = g + 1 < gates.size() ? g + 1 : g - 1;
      const auto square = [](double v) { return (v + 3.0) * (v + 3.0); };
      const double expected = 2e-3 * (square(gates[other]) - square(gates[g])) * (1 + 0.01 * vds) /
                              (gates[other] - gates[g]);
      const std::optional<double> gm = Gm(*model, {g, 1});
      ASSERT_TRUE(gm);
      EXPECT_NEAR(*gm, expected, expected * 2e-3);
    }
  }
}

TEST(CursorReadout, NearestPointAndDeltas) {
  const std::optional<PlotModel> model = ReadListing(SmallDiode({
      DiodeLine("0.000", "0.000", "0.000"),
      DiodeLine("0.500", "0.500", "0.500"),
      DiodeLine("1.000", "1.000", "1.000"),
  }));
  ASSERT_TRUE(model);
  // 0.1 V and 0.01 mA per pixel: (0.6, 0.9) is 1 px across and 40 px up from
  // the middle point, 4 px across and 10 px down from the last; with the
  // scales swapped the middle point is the nearer.
  EXPECT_EQ(NearestPoint(*model, 0.6, 0.9, 0.1, 0.01), (PointRef{0, 2}));
  EXPECT_EQ(NearestPoint(*model, 0.6, 0.9, 0.01, 0.1), (PointRef{0, 1}));
  const DeltaReadout delta = Delta(*model, {0, 0}, {0, 2});
  EXPECT_DOUBLE_EQ(delta.deltaVolts, 1.0);
  EXPECT_DOUBLE_EQ(delta.deltaCurrent, 1.0);
  ASSERT_TRUE(delta.ohms);
  EXPECT_NEAR(*delta.ohms, 1000.0, 1e-9);
  EXPECT_FALSE(Delta(*model, {0, 1}, {0, 1}).ohms);
  EXPECT_FALSE(NearestPoint(PlotModel{}, 0, 0, 1, 1));
}

// Two gate curves at one drain voltage differ by their gate voltage, not by a
// resistance: no ΔV/ΔI between them, while along one curve there is one.
TEST(CursorReadout, NoResistanceBetweenTwoCurvesAtOneVoltage) {
  const std::optional<PlotModel> model =
      ReadListing(testing::FetListing(false, {-2.5, -2.0}, {3, 4, 5}), {0, 0});
  ASSERT_TRUE(model);
  const DeltaReadout across = Delta(*model, {0, 1}, {1, 1});
  EXPECT_EQ(across.deltaVolts, 0.0);
  EXPECT_NE(across.deltaCurrent, 0.0);
  EXPECT_FALSE(across.ohms);
  EXPECT_TRUE(Delta(*model, {0, 1}, {0, 2}).ohms);
  EXPECT_TRUE(Delta(*model, {0, 1}, {1, 2}).ohms);
}

TEST(PlotCsv, BytesOfAShortRun) {
  const std::optional<PlotModel> model = ReadListing(SmallDiode({
      DiodeLine("0.000", "0.000", "0.000"),
      DiodeLine("0.700", "0.653", "2.000"),
  }));
  ASSERT_TRUE(model);
  EXPECT_EQ(PlotCsv(*model, {0, 0}),
            "Set voltage (V),Set current (mA),Measured voltage (V),Measured current (mA),"
            "At limit\n"
            "# Measurement: diode-ch2\n"
            "# credit one\n"
            "# credit two\n"
            "# Generate at 2026/12/13  1:10:59\n"
            "# Measured Data: Use CH2 0-12.50  mA\n"
            "# Number of the Points :  3 pts\n"
            "# Initial voltage      :  0.000\n"
            "# End of the setting V :  1.000\n"
            "# CH1 range: 500.0 mA\n"
            "# CH2 range: 12.5 mA\n"
            "0.000,2.000,0.000,0.000,0\n"
            "0.700,2.000,0.653,2.000,1\n");
}

}  // namespace
}  // namespace semitest
