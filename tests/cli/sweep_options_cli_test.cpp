// Each sweep option on a simulated device where its effect is known, run
// through the runner as an operator would.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run_cli.h"

namespace semitest {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

struct Result {
  int status;
  std::string out;
  std::string err;
};

Result RunCliRaw(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  CliHooks hooks;
  hooks.generatedAt = [] { return std::string("2026/12/12  18:30:00"); };
  const int status = RunCli(args, out, err, hooks);
  return {status, out.str(), err.str()};
}

Result RunCliWith(std::vector<std::string> args) {
  args.insert(args.end(), {"--virtual-time", "--no-history"});
  return RunCliRaw(args);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<double> Fields(const std::string& line) {
  std::vector<double> values;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, ',');) values.push_back(std::stod(field));
  return values;
}

// The data lines and option lines between the column titles and the end of
// the data (the families' table starts with two "! " lines).
std::vector<std::string> Body(const std::string& listing, const std::string& title) {
  std::vector<std::string> body;
  bool in = false;
  for (const std::string& line : Lines(listing)) {
    if (in && line.starts_with("! ") && line.size() == 2) break;
    if (in) body.push_back(line);
    if (line.starts_with(title)) in = true;
  }
  return body;
}

std::vector<std::vector<double>> Points(const std::vector<std::string>& body) {
  std::vector<std::vector<double>> points;
  for (const std::string& line : body)
    if (!line.starts_with("!")) points.push_back(Fields(line));
  return points;
}

// An NPN family (the NPN preset's ranges) whose upper curves cross 30 mW.
const std::vector<std::string> kNpnFamily = {"measure",     "transistor",
                                             "--ch1-range", "15",
                                             "--ch2-range", "4",
                                             "--set",       "CStartComboBox=0.2",
                                             "--set",       "CEndComboBox=3.0",
                                             "--set",       "CMptsComboBox=15",
                                             "--set",       "MaxIComboBox=20.0",
                                             "--set",       "BStartComboBox=20",
                                             "--set",       "BEndComboBox=100",
                                             "--set",       "MaxVComboBox=1.0",
                                             "--set",       "BMptsComboBox=5"};

std::vector<std::string> With(std::vector<std::string> args, std::vector<std::string> more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

double CollectorWatts(const std::vector<double>& point) {
  return std::fabs(point[4] * point[5]) / 1000;  // V x mA
}

TEST(SweepOptionsCliTest, PowerLimitCutsEachNpnCurveBeforeItsFirstPointOverTheLimit) {
  constexpr double kLimit = 0.03;
  const Result free = RunCliWith(kNpnFamily);
  const Result limited = RunCliWith(With(kNpnFamily, {"--power-limit", "30mW"}));
  ASSERT_EQ(free.status, 0) << free.err;
  ASSERT_EQ(limited.status, 0) << limited.err;
  const std::string title = "BaseSETCurrent";
  const auto freePoints = Points(Body(free.out, title));
  const std::vector<std::string> body = Body(limited.out, title);

  // Curve by curve: the limited run lists the free run's points up to the
  // first one over the limit, then says why the curve ended.
  std::size_t at = 0;
  int ended = 0;
  double highest = 0;
  for (std::size_t curve = 0; curve < 5; ++curve) {
    std::size_t over = 15;
    for (std::size_t i = 0; i < 15; ++i) {
      if (CollectorWatts(freePoints[curve * 15 + i]) > kLimit) {
        over = i;
        break;
      }
    }
    SCOPED_TRACE("curve " + std::to_string(curve));
    for (std::size_t i = 0; i < over; ++i, ++at) {
      ASSERT_LT(at, body.size());
      EXPECT_EQ(Fields(body[at]), freePoints[curve * 15 + i]);
      highest = std::max(highest, CollectorWatts(Fields(body[at])));
    }
    if (over < 15) {
      ASSERT_LT(at, body.size());
      EXPECT_THAT(body[at], StartsWith("! Curve ended: power limit 0.03 W: "));
      ++at;
      ++ended;
    }
  }
  EXPECT_EQ(at, body.size());
  EXPECT_GE(ended, 2);
  EXPECT_LE(highest, kLimit);
  std::printf("power limit %.4f W: highest listed point %.4f W, %d of 5 curves cut\n", kLimit,
              highest, ended);
}

// The simulated diode has no reverse breakdown: the stop current ends its
// forward curve.
TEST(SweepOptionsCliTest, StopCurrentEndsTheDiodeCurveAtTheFirstPointThatReachesIt) {
  const std::vector<std::string> diode = {
      "measure", "diode-ch2",         "--set", "SDStartComboBox=0.3",
      "--set",   "SDEndComboBox=0.9", "--set", "MptsComboBox=61"};
  const Result free = RunCliWith(diode);
  const Result stopped = RunCliWith(With(diode, {"--stop-current", "1mA"}));
  ASSERT_EQ(stopped.status, 0) << stopped.err;
  const auto freePoints = Points(Body(free.out, "Set_V"));
  const std::size_t first =
      std::find_if(freePoints.begin(), freePoints.end(),
                   [](const std::vector<double>& p) { return std::fabs(p[3]) >= 1.0; }) -
      freePoints.begin();
  ASSERT_LT(first, freePoints.size());
  const std::vector<std::string> body = Body(stopped.out, "Set_V");
  ASSERT_EQ(body.size(), first + 2);
  EXPECT_EQ(Fields(body[first]), freePoints[first]);
  EXPECT_THAT(body.back(), StartsWith("! Curve ended: stop current 0.001 A: "));
}

TEST(SweepOptionsCliTest, StopCurrentCanEndTheWholeRun) {
  const Result result =
      RunCliWith(With(kNpnFamily, {"--stop-current", "5mA", "--stop-ends", "run"}));
  ASSERT_EQ(result.status, 0) << result.err;
  const std::vector<std::string> body = Body(result.out, "BaseSETCurrent");
  ASSERT_FALSE(body.empty());
  EXPECT_THAT(body.back(), StartsWith("! Run ended: stop current 0.005 A: "));
  const auto points = Points(body);
  EXPECT_GE(std::fabs(points.back()[5]), 5.0);
  // The first point that reached it was the last one measured.
  for (std::size_t i = 0; i + 1 < points.size(); ++i) EXPECT_LT(std::fabs(points[i][5]), 5.0);
  EXPECT_LT(points.size(), 75u);
}

// RMS distance of the listed currents from the noiseless run's.
double CurrentNoise(const std::vector<std::vector<double>>& noisy,
                    const std::vector<std::vector<double>>& clean) {
  double sum = 0;
  for (std::size_t i = 0; i < clean.size(); ++i) sum += std::pow(noisy[i][3] - clean[i][3], 2);
  return std::sqrt(sum / static_cast<double>(clean.size()));
}

TEST(SweepOptionsCliTest, AveragingFourReadingsHalvesTheSpread) {
  const std::vector<std::string> diode = {
      "measure", "diode-ch2",         "--set", "SDStartComboBox=0",
      "--set",   "SDEndComboBox=0.4", "--set", "MptsComboBox=400"};
  const auto clean = Points(Body(RunCliWith(diode).out, "Set_V"));
  const std::vector<std::string> noisy = With(diode, {"--sim-noise", "40"});
  const auto single = Points(Body(RunCliWith(noisy).out, "Set_V"));
  const Result averagedRun = RunCliWith(With(noisy, {"--average", "4"}));
  ASSERT_EQ(averagedRun.status, 0) << averagedRun.err;
  const auto averaged = Points(Body(averagedRun.out, "Set_V"));
  ASSERT_EQ(averaged.size(), clean.size());
  ASSERT_EQ(averaged.front().size(), 5u);  // the spread column

  const double ratio = CurrentNoise(averaged, clean) / CurrentNoise(single, clean);
  EXPECT_NEAR(ratio, 0.5, 0.08);
  // The spread column estimates one reading's noise, which averaging does not change.
  double spread = 0;
  for (const auto& point : averaged) spread += point[4];
  spread /= static_cast<double>(averaged.size());
  EXPECT_NEAR(spread / CurrentNoise(single, clean), 0.92, 0.15);  // E[s] for n = 4
  std::printf("noise of the listed current: %.4f single, %.4f averaged (ratio %.3f)\n",
              CurrentNoise(single, clean), CurrentNoise(averaged, clean), ratio);
}

TEST(SweepOptionsCliTest, LogStepsOnADiodeGoDecadeByDecade) {
  const Result result = RunCliWith({"measure", "diode-ch1", "--set", "SDStartComboBox=0.01",
                                    "--set", "SDEndComboBox=1", "--log-steps", "10"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_THAT(result.out, HasSubstr("! Number of the Points :  21 pts"));
  const auto points = Points(Body(result.out, "Set_V"));
  ASSERT_EQ(points.size(), 21u);
  EXPECT_EQ(points.front()[0], 0.01);
  EXPECT_EQ(points[10][0], 0.1);
  EXPECT_EQ(points.back()[0], 1.0);
}

TEST(SweepOptionsCliTest, DoubleSweepReturnsToTheStart) {
  const Result result = RunCliWith({"measure", "diode-ch1", "--set", "SDStartComboBox=0", "--set",
                                    "SDEndComboBox=1", "--set", "MptsComboBox=5", "--double"});
  ASSERT_EQ(result.status, 0) << result.err;
  const std::vector<std::string> body = Body(result.out, "Set_V");
  ASSERT_EQ(body.size(), 10u);
  EXPECT_EQ(body[5], "! Return sweep");
  const auto points = Points(body);
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(points[8 - i][0], points[i][0]);
    // The simulated diode has no memory: the same voltage, the same current.
    EXPECT_EQ(points[8 - i][3], points[i][3]);
  }
}

TEST(SweepOptionsCliTest, OptionsASweepCannotTakeAreUsageErrors) {
  const std::vector<std::vector<std::string>> refused = {
      {"measure", "diode-ch2", "--average", "0"},
      {"measure", "diode-ch2", "--average", "101"},
      {"measure", "diode-ch2", "--power-limit", "5mA"},
      {"measure", "diode-ch2", "--power-limit", "-1W"},
      {"measure", "diode-ch2", "--stop-current", "2V"},
      {"measure", "diode-ch2", "--stop-ends", "never"},
      {"measure", "diode-ch2", "--double=yes"},
      {"measure", "diode-ch2", "--log-steps", "10"},  // starts at 0 V
      {"measure", "diode-ch2", "--set", "SDStartComboBox=-1", "--log-steps", "10"},
      {"measure", "transistor", "--log-steps", "10"},
      {"measure", "diode-autorange", "--double"},
      {"selfcheck", "--average", "2"},
  };
  for (const auto& args : refused) {
    std::string line;
    for (const std::string& arg : args) line += arg + " ";
    SCOPED_TRACE(line);
    const Result result = RunCliWith(args);
    EXPECT_EQ(result.status, 2);
    EXPECT_THAT(result.err, StartsWith("semitest-cli: "));
    EXPECT_TRUE(result.out.empty());
  }
}

// The transfer curves: log steps on the swept base voltage, refused when the
// gate sweep ends at 0 V; the power limit on the held drain ends the curve
// of the higher drain voltage first.
TEST(SweepOptionsCliTest, TransferCurvesStepTheGateOrBaseAndWatchTheDrain) {
  const Result gummel =
      RunCliWith({"measure", "bjt-gummel", "--base-start", "0.1", "--base-end", "1", "--log-steps",
                  "10", "--ch1-range", "15", "--ch2-range", "4"});
  ASSERT_EQ(gummel.status, 0) << gummel.err;
  EXPECT_THAT(gummel.out, HasSubstr("! Number of the Points :  11 pts"));
  const auto base = Points(Body(gummel.out, "CollectorSet_V"));
  ASSERT_EQ(base.size(), 11u);
  EXPECT_EQ(base.front()[1], 0.1);
  EXPECT_EQ(base[5][1], 0.316);
  EXPECT_EQ(base.back()[1], 1.0);

  const Result throughZero = RunCliWith({"measure", "fet-transfer-power", "--log-steps", "10"});
  EXPECT_EQ(throughZero.status, 2);
  EXPECT_THAT(throughZero.err, StartsWith("semitest-cli: --log-steps: log steps need"));

  const Result fet =
      RunCliWith({"measure", "fet-transfer-power", "--gate-points", "7", "--start", "2", "--end",
                  "5", "--drain-count", "2", "--limit", "400mA", "--power-limit", "0.05W"});
  ASSERT_EQ(fet.status, 0) << fet.err;
  const std::vector<std::string> body = Body(fet.out, "DrainSet_V");
  ASSERT_FALSE(body.empty());
  EXPECT_THAT(body.back(), StartsWith("! Curve ended: power limit 0.05 W: "));
  const auto points = Points(body);
  const auto atTwoVolts = std::count_if(points.begin(), points.end(),
                                        [](const std::vector<double>& p) { return p[0] == 2.0; });
  EXPECT_EQ(atTwoVolts, 7);  // 2 V x 16 mA stays under 0.05 W
  EXPECT_LT(points.size(), 14u);
  for (const auto& point : points) EXPECT_LE(point[4] * point[5] / 1000, 0.05);
}

TEST(SweepOptionsCliTest, AListingWithNoOptionOnHasNoOptionLine) {
  const Result result = RunCliWith({"measure", "transistor", "--set", "CMptsComboBox=3"});
  ASSERT_EQ(result.status, 0);
  EXPECT_THAT(result.out, ::testing::Not(HasSubstr("Sweep option")));
}

TEST(SweepOptionsCliTest, TheHistoryKeepsTheOptionsWithTheRun) {
  const std::filesystem::path db = std::filesystem::temp_directory_path() /
                                   ("semitest-options-" + std::to_string(getpid()) + ".sqlite");
  std::filesystem::remove(db);
  const Result run =
      RunCliRaw({"measure", "diode-ch2", "--virtual-time", "--history-db", db.string(),
                 "--power-limit", "250mW", "--stop-current", "5mA", "--average", "4", "--double"});
  ASSERT_EQ(run.status, 0) << run.err;
  const Result shown = RunCliRaw({"history", "show", "1", "--history-db", db.string()});
  std::filesystem::remove(db);
  ASSERT_EQ(shown.status, 0) << shown.err;
  EXPECT_THAT(shown.out, HasSubstr("setting sweep.powerLimitW: 0.25\n"));
  EXPECT_THAT(shown.out, HasSubstr("setting sweep.stopCurrentA: 0.005\n"));
  EXPECT_THAT(shown.out, HasSubstr("setting sweep.stopEnds: curve\n"));
  EXPECT_THAT(shown.out, HasSubstr("setting sweep.average: 4\n"));
  EXPECT_THAT(shown.out, HasSubstr("setting sweep.double: yes\n"));
  EXPECT_THAT(shown.out, ::testing::Not(HasSubstr("sweep.logSteps")));
}

TEST(SweepOptionsCliTest, ASetupCarriesItsOptionsAndTheFlagsOverrideThem) {
  const std::filesystem::path setup = std::filesystem::temp_directory_path() /
                                      ("semitest-options-" + std::to_string(getpid()) + ".json");
  {
    std::ofstream file(setup);
    file << R"({"format": 1, "kind": "diode-ch1", "ch1_range": 0, "ch2_range": 0,
                "wait_time": 1, "boxes": {"SDStartComboBox": "0", "SDEndComboBox": "1",
                "MptsComboBox": "3"},
                "sweep_options": {"double": true, "average": 3}})";
  }
  const Result fromSetup = RunCliWith({"measure", "--setup", setup.string()});
  const Result overridden = RunCliWith({"measure", "--setup", setup.string(), "--average", "2"});
  {
    std::ofstream file(setup);
    file << R"({"format": 1, "kind": "diode-ch1", "ch1_range": 0, "ch2_range": 0,
                "wait_time": 1, "boxes": {}, "sweep_options": {"average": "3"}})";
  }
  const Result wrong = RunCliWith({"measure", "--setup", setup.string()});
  std::filesystem::remove(setup);

  ASSERT_EQ(fromSetup.status, 0) << fromSetup.err;
  EXPECT_THAT(fromSetup.out, HasSubstr("! Sweep option: average 3 readings per point"));
  EXPECT_THAT(fromSetup.out, HasSubstr("! Return sweep"));
  ASSERT_EQ(overridden.status, 0) << overridden.err;
  EXPECT_THAT(overridden.out, HasSubstr("! Sweep option: average 2 readings per point"));
  EXPECT_THAT(overridden.out, HasSubstr("! Return sweep"));
  EXPECT_EQ(wrong.status, 2);
  EXPECT_THAT(wrong.err, HasSubstr("sweep_options: \"average\""));
}

}  // namespace
}  // namespace semitest
