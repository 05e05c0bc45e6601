#include "plot/core/listing_reader.h"

#include <gtest/gtest.h>

#include <sstream>

#include "cli/run_cli.h"
#include "data/core/listing_file.h"
#include "listing_samples.h"
#include "plot/core/plot_csv.h"

namespace semitest {
namespace {

using testing::Lines;

Lines SplitLines(const std::string& text) {
  Lines lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

Lines RunListing(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  CliHooks hooks;
  hooks.generatedAt = [] { return std::string("2026/12/13  1:10:59"); };
  EXPECT_EQ(RunCli(args, out, err, hooks), kCliFinished) << err.str();
  return SplitLines(out.str());
}

// Every data line of a real run, fed as the sweep appends it, becomes one point
// holding the line's measured voltage and current.
TEST(ListingReader, RealDiodeRunsRoundTrip) {
  struct Case {
    std::vector<std::string> args;
    ListingKind kind;
    const char* unit;
    double fullScale;
  };
  const Case cases[] = {
      {{"measure", "diode-ch2", "--virtual-time", "--set", "MptsComboBox=12"},
       ListingKind::SmallDiode,
       "mA",
       12.5},
      {{"measure", "diode-ch2", "--virtual-time", "--ch2-range", "3", "--set", "MaxIComboBox=100"},
       ListingKind::SmallDiode,
       "uA",
       420},
      {{"measure", "diode-ch1", "--virtual-time", "--set", "MptsComboBox=9"},
       ListingKind::PowerDiode,
       "mA",
       500},
  };
  for (const Case& c : cases) {
    const Lines lines = RunListing(c.args);
    ListingReader reader;
    std::size_t dataLines = 0;
    for (const std::string& line : lines) {
      const bool added = reader.Feed(line);
      const bool isData =
          reader.Recognised() && !line.empty() && line[0] != '!' && line.rfind("Set_V", 0) != 0;
      EXPECT_EQ(added, isData) << line;
      if (!added) continue;
      ++dataLines;
      const PlotModel& model = reader.Model();
      ASSERT_EQ(model.pointCount, dataLines);
      const PlotPoint& point = model.curves[0].points.back();
      const Lines fields = {model.rows[point.row][2], model.rows[point.row][3]};
      EXPECT_EQ(testing::F3(point.volts), fields[0]);
      EXPECT_EQ(testing::F3(point.current), fields[1]);
      EXPECT_NE(line.find(fields[0]), std::string::npos);
    }
    const PlotModel& model = reader.Model();
    EXPECT_EQ(model.kind, c.kind);
    EXPECT_EQ(model.currentUnit, c.unit);
    EXPECT_EQ(model.yAxis, std::string("Current (") + c.unit + ")");
    ASSERT_EQ(model.curves.size(), 1u);
    EXPECT_EQ(model.curves[0].fullScale, c.fullScale);
    EXPECT_GT(dataLines, 3u);
  }
}

// What every sweep writes is read as that sweep's listing: the families in
// one curve per outer step, each holding every inner point.
TEST(ListingReader, EveryKindOfRealRunIsReadAsItself) {
  struct Case {
    std::vector<std::string> args;
    std::size_t curves;          // 0: whatever the probes decided
    std::size_t pointsPerCurve;  // 0: not checked
  };
  const Case cases[] = {
      {{"diode-ch2", "--set", "MptsComboBox=4"}, 1, 4},
      {{"diode-autorange", "--set", "MptsComboBox=3"}, 0, 3},
      {{"diode-ch1", "--set", "MptsComboBox=4"}, 1, 4},
      {{"transistor", "--set", "CMptsComboBox=3", "--set", "BMptsComboBox=2"}, 2, 3},
      {{"power-fet", "--set", "DMptsComboBox=3", "--set", "GMptsComboBox=2"}, 2, 3},
      {{"small-fet", "--set", "DMptsComboBox=3", "--set", "GMptsComboBox=2"}, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    std::vector<std::string> args = {"measure"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back("--virtual-time");
    const std::optional<PlotModel> model = ReadListing(RunListing(args));
    ASSERT_TRUE(model);
    EXPECT_EQ(ListingKindName(model->kind), c.args.front());
    if (c.curves > 0) {
      EXPECT_EQ(model->curves.size(), c.curves);
    }
    ASSERT_FALSE(model->curves.empty());
    for (const Curve& curve : model->curves) EXPECT_EQ(curve.points.size(), c.pointsPerCurve);
  }
}

// The same listing saved (CP932, CR LF) and opened again draws the same points.
TEST(ListingReader, SavedFileReadsBackAsDrawn) {
  const Lines lines = testing::TransistorListing({20, 40}, {1, 2, 3});
  ListingReader live;
  for (const std::string& line : lines) live.Feed(line);
  for (ListingEncoding encoding : {ListingEncoding::Cp932, ListingEncoding::Utf8}) {
    const std::optional<Lines> decoded = DecodeListing(EncodeListing(lines, encoding).bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, lines);
    const std::optional<PlotModel> saved = ReadListing(*decoded);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->rows, live.Model().rows);
    ASSERT_EQ(saved->curves.size(), live.Model().curves.size());
    for (std::size_t c = 0; c < saved->curves.size(); ++c)
      EXPECT_EQ(saved->curves[c].points.size(), live.Model().curves[c].points.size());
  }
  // A byte-order mark and LF line ends are read as well.
  const std::optional<Lines> bom = DecodeListing("\xEF\xBB\xBF! a\nb\r\n");
  ASSERT_TRUE(bom);
  EXPECT_EQ(*bom, (Lines{"! a", "b"}));
  EXPECT_FALSE(DecodeListing(std::string("PNG\0\x01", 5)));
}

struct KindCase {
  const char* name;
  Lines lines;
  ListingContext context;
  ListingKind kind;
  std::size_t points;
  std::vector<std::string> labels;  // one per curve
  std::vector<std::size_t> pointsPerCurve;
  const char* yAxis;
};

// Each kind is recognised from its header and grouped into its curves.
TEST(ListingReader, RecognisesEveryKindAndGroupsItsCurves) {
  using testing::AutoRangePoint;
  const KindCase cases[] = {
      {"transistor, base in uA",
       testing::TransistorListing({20, 40, 60}, {0.5, 1, 2, 3}),
       {0, 3},
       ListingKind::Transistor,
       12,
       {"Ib = 20.000 uA", "Ib = 40.000 uA", "Ib = 60.000 uA"},
       {4, 4, 4},
       "Collector current Ic (mA)"},
      {"transistor, saved, range unknown",
       testing::TransistorListing({20, 40}, {1, 2}),
       {},
       ListingKind::Transistor,
       4,
       {"Ib = 20.000", "Ib = 40.000"},
       {2, 2},
       "Collector current Ic (mA)"},
      {"power FET",
       testing::FetListing(false, {-2.5, -2, -1.5}, {0.5, 1, 2}),
       {},
       ListingKind::PowerFet,
       9,
       {"Vgs = -2.500 V", "Vgs = -2.000 V", "Vgs = -1.500 V"},
       {3, 3, 3},
       "Drain current Id (mA)"},
      {"small FET, drain on a uA range",
       testing::FetListing(true, {-2.5, -2}, {0.5, 1, 2}, 1e6),
       {0, 3},
       ListingKind::SmallFet,
       6,
       {"Vgs = -2.500 V", "Vgs = -2.000 V"},
       {3, 3},
       "Drain current Id (uA)"},
      {"auto-range",
       testing::AutoRangeListing({{0, 0, 0, 0.0000001},
                                  {0, 0.5, 0.49, 0.0039},
                                  {5, 0.5, 0.5, 0.01},
                                  {5, 0.7, 0.69, 1.2}}),
       {},
       ListingKind::DiodeAutoRange,
       4,
       {"Range 0 (4.2 uA)", "Range 5 (1.25 mA)"},
       {2, 2},
       "|Current| (mA)"},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<PlotModel> model = ReadListing(c.lines, c.context);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->kind, c.kind);
    EXPECT_EQ(model->pointCount, c.points);
    EXPECT_EQ(model->yAxis, c.yAxis);
    ASSERT_EQ(model->curves.size(), c.labels.size());
    for (std::size_t i = 0; i < c.labels.size(); ++i) {
      EXPECT_EQ(model->curves[i].label, c.labels[i]);
      EXPECT_EQ(model->curves[i].points.size(), c.pointsPerCurve[i]);
    }
  }
}

TEST(ListingReader, AutoRangeCurrentsKeepTheirDigits) {
  const std::optional<PlotModel> model =
      ReadListing(testing::AutoRangeListing({{0, 0.1, 0.099, 0.0000123}, {0, 0.2, 0.2, 0.0041}}));
  ASSERT_TRUE(model);
  EXPECT_DOUBLE_EQ(model->curves[0].points[0].current, 0.0000123);
  EXPECT_EQ(model->rows[0], (Lines{"0", "0.100", "12.500000", "0.099", "0.0000123"}));
  EXPECT_TRUE(model->logCurrent);
}

// A listing written with the decimal comma of the system's locale.
TEST(ListingReader, ReadsDecimalCommas) {
  Lines lines = testing::Head();
  lines.push_back("! Measured Data: Use CH1 (0-500mA)");
  lines.push_back("Set_V(V)    , Set_I(mA)    ,Measured_V(V), Measured_I(mA)");
  lines.push_back("0,800      ,      100,000      ,      0,801      ,      59,500");
  const std::optional<PlotModel> model = ReadListing(lines);
  ASSERT_TRUE(model);
  ASSERT_EQ(model->pointCount, 1u);
  EXPECT_DOUBLE_EQ(model->curves[0].points[0].volts, 0.801);
  EXPECT_DOUBLE_EQ(model->curves[0].points[0].current, 59.5);
  EXPECT_EQ(model->rows[0][3], "59.500");
}

TEST(ListingReader, RefusesForeignText) {
  const Lines diodeHead = {"! a", "! b", "! Generate at x", "! Measured Data: Use CH2 0-12.50  mA",
                           "Set_V(V)     , Set_I(mA)   ,Measured_V(V), Measured_I(mA)"};
  const std::vector<std::pair<const char*, Lines>> foreign = {
      {"empty", {}},
      {"the offset check's tables",
       {"0.000  ,  0.001  ,  0.000            ,    0.002  ,  0.000", " "}},
      {"a comma-separated file", {"name,value", "a,1"}},
      {"a header without column titles", {"! a", "! b", "1, 2"}},
      {"diode titles without the channel line",
       {"! a", "Set_V(V)     , Set_I(mA)   ,Measured_V(V), Measured_I(mA)", "1 , 2 , 3 , 4"}},
      {"only comments", {"! a", "! b"}},
  };
  for (const auto& [name, lines] : foreign) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(ReadListing(lines));
  }
  // After the data, a line of another shape ends the points: what came before stays.
  Lines appended = diodeHead;
  appended.push_back("0.000       ,       2.000       ,       0.000       ,       0.000");
  appended.push_back("0.000  ,  0.001  ,  0.000            ,    0.002  ,  0.000");
  appended.push_back("1.000       ,       2.000       ,       0.600       ,       1.000");
  ListingReader reader;
  for (const std::string& line : appended) reader.Feed(line);
  EXPECT_EQ(reader.GetState(), ListingReader::State::Ended);
  EXPECT_EQ(reader.Model().pointCount, 1u);
}

// A family run with options: its curves are split by the outer value, each
// with its way back, the spread column read, the cut curves and the limit
// found, and the CSV carries both.
TEST(ListingReader, ReadsTheSweepOptionLines) {
  const Lines lines = RunListing({"measure",        "transistor",
                                  "--ch1-range",    "15",
                                  "--ch2-range",    "4",
                                  "--set",          "CStartComboBox=0.2",
                                  "--set",          "CEndComboBox=3.0",
                                  "--set",          "CMptsComboBox=6",
                                  "--set",          "MaxIComboBox=20.0",
                                  "--set",          "BStartComboBox=20",
                                  "--set",          "BEndComboBox=100",
                                  "--set",          "BMptsComboBox=3",
                                  "--virtual-time", "--no-history",
                                  "--power-limit",  "30mW",
                                  "--average",      "2",
                                  "--double"});
  const std::optional<PlotModel> model = ReadListing(lines, {15, 4});
  ASSERT_TRUE(model);
  EXPECT_EQ(model->powerLimitWatts, 0.03);
  EXPECT_TRUE(model->spreadColumn);
  ASSERT_EQ(model->curves.size(), 3u);
  // The lowest base current stays under the limit there and back.
  EXPECT_EQ(model->curves[0].points.size(), 11u);
  EXPECT_EQ(model->curves[0].returnStart, 6u);
  EXPECT_FALSE(model->curveEnds.empty());
  const Curve& cut = model->curves.back();
  EXPECT_LT(cut.points.size(), 6u);
  EXPECT_FALSE(cut.returnStart);

  const std::string csv = PlotCsv(*model, {15, 4});
  EXPECT_NE(csv.find("Collector current (mA),Current standard deviation (mA),At limit\n"),
            std::string::npos);
  EXPECT_NE(csv.find("\n# Curve ended: power limit 0.03 W: "), std::string::npos);
  EXPECT_NE(csv.find("\n# Sweep option: double sweep, there and back\n"), std::string::npos);
}

}  // namespace
}  // namespace semitest
