// semitest-cli measure diode-autorange on the simulated junction.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/run_cli.h"
#include "link/core/number_text.h"

namespace semitest {
namespace {

using ::testing::HasSubstr;

struct Result {
  int status;
  std::vector<std::string> lines;
  std::string err;
};

Result RunAutoRange(std::vector<std::string> args) {
  args.insert(args.begin(), {"measure", "diode-autorange", "--virtual-time"});
  std::ostringstream out;
  std::ostringstream err;
  CliHooks hooks;
  hooks.generatedAt = [] { return std::string("2026/12/12  18:30:00"); };
  const int status = RunCli(args, out, err, hooks);
  Result result{status, {}, err.str()};
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) result.lines.push_back(line);
  return result;
}

// The stop voltage of each range measured, from the "! RangeN Stop V" lines.
std::vector<double> StopVoltages(const std::vector<std::string>& lines) {
  std::vector<double> stops;
  for (const std::string& line : lines) {
    const auto at = line.find(" Stop V :  ");
    if (line.rfind("! Range", 0) == 0 && at != std::string::npos)
      stops.push_back(static_cast<double>(ParseFloatText(line.substr(at + 11))));
  }
  return stops;
}

// With the defaults the simulated junction uses every range: a few hundred
// millivolts at 4 uA, rising by some 50 mV per range to about 0.74 V at
// 12 mA, so no probe comes near 1 V and all eight probes run.
TEST(RunCliAutoRange, DefaultRunUsesEveryRangeOfTheJunction) {
  const Result r = RunAutoRange({});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  const std::vector<double> stops = StopVoltages(r.lines);
  ASSERT_EQ(stops.size(), 8u);
  EXPECT_GT(stops.front(), 0.3);
  EXPECT_LT(stops.front(), 0.45);
  EXPECT_GT(stops.back(), 0.7);
  EXPECT_LT(stops.back(), 0.8);
  for (std::size_t n = 1; n < stops.size(); ++n) EXPECT_GT(stops[n], stops[n - 1]) << n;
  ASSERT_EQ(r.lines.size(), 6u + 8 * 3 + 1 + 8 * 20);
  EXPECT_EQ(r.lines[2], "! PN Junction parameter measure ");
  EXPECT_THAT(r.lines[31], HasSubstr("  Range0   ,  "));
  EXPECT_THAT(r.lines.back(), HasSubstr("  Range7   ,  "));
}

TEST(RunCliAutoRange, BoxesAreSetByName) {
  const Result r = RunAutoRange(
      {"--set", "MaxIComboBox=0.5", "--set", "MptsComboBox=2", "--set", "SDStartComboBox=0.4"});
  EXPECT_EQ(r.status, 0);
  // Probing ends at Range 5, the first whose test current is above 0.5 mA;
  // Range 0 ends below the start voltage.
  const std::vector<double> stops = StopVoltages(r.lines);
  EXPECT_EQ(stops.size(), 5u);
  EXPECT_THAT(r.lines.back(), HasSubstr("Range5"));
  EXPECT_EQ(r.lines[6], "! Range1 StartV :  0.400");

  // The range display is what the run writes, not a setting.
  const Result refused = RunAutoRange({"--set", "Memo0=1"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_THAT(refused.err, HasSubstr("no box 'Memo0'"));
}

TEST(RunCliAutoRange, StopWhileProbingEndsWithStatus1AndTheHeaderOnly) {
  const Result r = RunAutoRange({"--stop-at-wait", "4"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "message: ユーザーによって測定が中止されました\n");
  EXPECT_EQ(r.lines.size(), 6u);
}

// A start voltage above what the junction reaches at 12 mA leaves no range to
// measure: the run says so and fails, its header kept.
TEST(RunCliAutoRange, NoRangeToMeasureIsAFailureWithAMessage) {
  const Result r = RunAutoRange({"--set", "SDStartComboBox=0.9", "--set", "SDEndComboBox=1.0"});
  EXPECT_EQ(r.status, 5);
  EXPECT_EQ(r.err,
            "semitest-cli: no range to measure: every probe stayed at or below the start voltage "
            "(SDStartComboBox), so the listing holds its header only\n");
  EXPECT_TRUE(StopVoltages(r.lines).empty());
  EXPECT_EQ(r.lines.size(), 7u);  // the header and the column line
}

}  // namespace
}  // namespace semitest
