// Reading the transfer-curve listings: their kind, units and curves from the
// lines alone, and the CSV made of them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "plot/core/listing_reader.h"
#include "plot/core/plot_csv.h"

namespace semitest {
namespace {

using Lines = std::vector<std::string>;

const Lines kHead = {"! semitest 1.1 - semiconductor static characteristics measurement",
                     "! two-channel curve tracer: CH1 +-10V/500mA, CH2 +-10V/12.5mA",
                     "! Generate at 2026/12/13  10:38:24"};

Lines With(Lines body) {
  Lines lines = kHead;
  lines.insert(lines.end(), body.begin(), body.end());
  return lines;
}

// Ib in uA on the 125 uA range becomes mA beside Ic; the last row's base
// current is at its limit (100 uA) and the whole row counts as at the limit.
TEST(TransferListing, GummelGivesIcAndIbInMilliampsOnALogAxis) {
  const Lines lines = With({
      "! Gummel plot (CH1=C, CH2=B)",
      "! Measured Data: Use CH1 (0-500mA) and CH2(0-12.5mA)",
      "! Number of the Points :  3 pts",
      "! Collector current limit     :  30.000 mA",
      "! Base current limit          :  100.000 uA",
      "! CH1 full scale              :  31.250 mA",
      "! CH2 full scale              :  125.000 uA",
      "CollectorSet_V(V) , BaseSet_V(V) , BaseMeasured_V(V) , BaseMeasured_I(uA) , "
      "CollectorMeasured_V(V) , CollectorMeasured_I(mA)",
      "2.000 , 0.600 , 0.597 , 0.688 , 1.999 , 0.125",
      "2.000 , 0.700 , 0.701 , 36.500 , 1.999 , 6.750",
      "2.000 , 0.750 , 0.712 , 100.000 , 1.999 , 18.400",
  });
  const std::optional<PlotModel> model = ReadListing(lines);
  ASSERT_TRUE(model);
  EXPECT_EQ(model->kind, ListingKind::Gummel);
  EXPECT_TRUE(model->logCurrent);
  EXPECT_EQ(model->currentUnit, "mA");
  EXPECT_EQ(model->pointCount, 3u);
  ASSERT_EQ(model->curves.size(), 2u);
  EXPECT_EQ(model->curves[0].label, "Ic");
  EXPECT_EQ(model->curves[1].label, "Ib");
  EXPECT_DOUBLE_EQ(model->curves[0].points[1].current, 6.75);
  EXPECT_DOUBLE_EQ(model->curves[1].points[1].current, 0.0365);
  EXPECT_DOUBLE_EQ(model->curves[1].points[1].volts, 0.701);
  EXPECT_EQ(model->curves[1].points[1].row, 1u);

  const std::string csv = PlotCsv(*model, {});
  EXPECT_EQ(csv.substr(0, csv.find('\n')),
            "Collector set voltage (V),Base set voltage (V),Base voltage (V),Base current (uA),"
            "Collector voltage (V),Collector current (mA),At limit");
  EXPECT_NE(csv.find("2.000,0.700,0.701,36.500,1.999,6.750,0\n"), std::string::npos);
  EXPECT_NE(csv.find("2.000,0.750,0.712,100.000,1.999,18.400,1\n"), std::string::npos);
}

// One curve per drain voltage, by the count of points per curve or, without
// that line, where the drain voltage changes; the small FET's drain current
// keeps the CH2 unit its title names.
TEST(TransferListing, FetTransferGivesOneCurvePerDrainVoltage) {
  for (const bool withCount : {true, false}) {
    SCOPED_TRACE(withCount ? "count of points" : "no count");
    Lines body = {"! Small FET transfer characteristics (CH1=G, CH2=D)"};
    if (withCount) body.push_back("! Number of the Points :  2 pts");
    for (const std::string line :
         {"DrainSet_V(V) , GateSet_V(V) , GateMeasured_V(V) , GateMeasured_I(mA) , "
          "DrainMeasured_V(V) , DrainMeasured_I(uA)",
          "1.000 , -1.000 , -0.999 , 0.000 , 0.998 , 120.500",
          "1.000 , 0.000 , 0.000 , 0.000 , 0.997 , 410.000",
          "3.000 , -1.000 , -0.999 , 0.000 , 2.998 , 130.000",
          "3.000 , 0.000 , 0.000 , 0.000 , 2.996 , 415.500"})
      body.push_back(line);
    const std::optional<PlotModel> model = ReadListing(With(body));
    ASSERT_TRUE(model);
    EXPECT_EQ(model->kind, ListingKind::SmallFetTransfer);
    EXPECT_FALSE(model->logCurrent);
    EXPECT_EQ(model->currentUnit, "uA");
    EXPECT_EQ(model->yAxis, "Drain current Id (uA)");
    ASSERT_EQ(model->curves.size(), 2u);
    EXPECT_EQ(model->curves[1].label, "Vds = 3.000 V");
    EXPECT_DOUBLE_EQ(model->curves[1].parameter, 3.0);
    EXPECT_DOUBLE_EQ(model->curves[1].points[1].current, 415.5);
    EXPECT_DOUBLE_EQ(model->curves[1].points[1].volts, 0.0);
  }
}

// The title line and the column title belong together: a FET transfer title
// over the Gummel columns (or a line that is not six numbers) is not read
// as points.
TEST(TransferListing, MismatchedTitleOrDataLineIsNotTaken) {
  const std::optional<PlotModel> mismatched =
      ReadListing(With({"! Power FET transfer characteristics (CH1=D, CH2=G)",
                        "CollectorSet_V(V) , BaseSet_V(V) , BaseMeasured_V(V) , "
                        "BaseMeasured_I(uA) , CollectorMeasured_V(V) , CollectorMeasured_I(mA)",
                        "2.000 , 0.600 , 0.597 , 0.688 , 1.999 , 0.125"}));
  EXPECT_FALSE(mismatched);
  const std::optional<PlotModel> shortLine =
      ReadListing(With({"! Power FET transfer characteristics (CH1=D, CH2=G)",
                        "DrainSet_V(V) , GateSet_V(V) , GateMeasured_V(V) , GateMeasured_I(mA) "
                        ", DrainMeasured_V(V) , DrainMeasured_I(mA)",
                        "5.000 , -1.000 , -0.999 , 0.000 , 4.998 , 4.700",
                        "5.000 , 0.000 , 0.000 , 0.000 , 4.998"}));
  ASSERT_TRUE(shortLine);
  EXPECT_EQ(shortLine->kind, ListingKind::PowerFetTransfer);
  EXPECT_EQ(shortLine->pointCount, 1u);
}

// A run with options: the curves are grouped by the drain voltage whatever
// the point count says, the way back starts where "! Return sweep" stands
// (on both Gummel curves), the spread of the main current is the CSV's last
// column, and the curve ends are kept. The power limit's hyperbola I = P / V
// is not drawn over a gate voltage axis.
TEST(TransferListing, SweepOptionLinesAreRead) {
  const std::optional<PlotModel> fet = ReadListing(With({
      "! Power FET transfer characteristics (CH1=D, CH2=G)",
      "! Number of the Points :  2 pts",
      "! Sweep option: power limit 0.05 W on CH1",
      "! Sweep option: double sweep, there and back",
      "DrainSet_V(V) , GateSet_V(V) , GateMeasured_V(V) , GateMeasured_I(uA) , "
      "DrainMeasured_V(V) , DrainMeasured_I(mA)",
      "5.000 , 0.000 , 0.000 , 0.000 , 4.998 , 0.000",
      "5.000 , 1.000 , 0.999 , 0.000 , 4.998 , 5.000",
      "! Return sweep",
      "5.000 , 0.000 , 0.000 , 0.000 , 4.998 , 0.000",
      "6.000 , 0.000 , 0.000 , 0.000 , 5.998 , 0.000",
      "! Curve ended: power limit 0.05 W: 0.0600 W read after the wait, set back to 0.000 V, "
      "at 1.000 V",
  }));
  ASSERT_TRUE(fet);
  ASSERT_EQ(fet->curves.size(), 2u);
  EXPECT_EQ(fet->curves[0].points.size(), 3u);
  EXPECT_EQ(fet->curves[0].returnStart, std::optional<std::size_t>(2));
  EXPECT_FALSE(fet->curves[1].returnStart);
  EXPECT_EQ(fet->powerLimitWatts, 0);  // no hyperbola against the gate voltage
  EXPECT_EQ(fet->curveEnds.size(), 1u);

  const std::optional<PlotModel> gummel = ReadListing(With({
      "! Gummel plot (CH1=C, CH2=B)",
      "! Sweep option: average 3 readings per point; last column: standard deviation of the "
      "measured current",
      "! Sweep option: double sweep, there and back",
      "CollectorSet_V(V) , BaseSet_V(V) , BaseMeasured_V(V) , BaseMeasured_I(uA) , "
      "CollectorMeasured_V(V) , CollectorMeasured_I(mA)",
      "2.000 , 0.600 , 0.597 , 0.688 , 1.999 , 0.125 , 0.0100",
      "2.000 , 0.700 , 0.701 , 36.500 , 1.999 , 6.750 , 0.0200",
      "! Return sweep",
      "2.000 , 0.600 , 0.597 , 0.690 , 1.999 , 0.126 , 0.0300",
  }));
  ASSERT_TRUE(gummel);
  EXPECT_EQ(gummel->pointCount, 3u);
  for (const Curve& curve : gummel->curves)
    EXPECT_EQ(curve.returnStart, std::optional<std::size_t>(2));
  const std::string csv = PlotCsv(*gummel, {});
  const std::string title = csv.substr(0, csv.find('\n'));
  EXPECT_NE(title.find("Collector current (mA),Current standard deviation (mA)"),
            std::string::npos);
  EXPECT_NE(csv.find("2.000,0.700,0.701,36.500,1.999,6.750,0.0200"), std::string::npos);
}

}  // namespace
}  // namespace semitest
