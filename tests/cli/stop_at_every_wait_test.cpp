// STOP at every wait of every kind: each run ends with status 1, the voltage
// DACs last written to 0 before the port closes, and (for the sweeps) the stop
// message and the points measured before the STOP listed. A kind is one row of kKinds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run_cli.h"

namespace semitest {
namespace {

struct Kind {
  const char* name;
  std::vector<std::string> args;  // the command and its options
  bool stopMessage;               // a STOP is reported in a message box
  int pointsPerWait;              // listed points per wait done (0: not one point per wait)
  int waits;                      // in a run without STOP
};

const Kind kKinds[] = {
    {"diode_ch2",
     {"measure", "diode-ch2", "--set", "MptsComboBox=4", "--set", "MeasTimeComboBox=0.2"},
     true,
     1,
     4},
    {"diode_ch1",
     {"measure", "diode-ch1", "--set", "MptsComboBox=4", "--set", "MeasTimeComboBox=0.2"},
     true,
     1,
     4},
    // Three points on each range it reaches, and the waits of its range changes.
    {"diode_autorange",
     {"measure", "diode-autorange", "--set", "MptsComboBox=3", "--set", "MeasTimeComboBox=0.2"},
     true,
     0,
     40},
    // The families: two curves of three points.
    {"transistor",
     {"measure", "transistor", "--set", "CMptsComboBox=3", "--set", "BMptsComboBox=2"},
     true,
     0,
     6},
    {"power_fet",
     {"measure", "power-fet", "--set", "DMptsComboBox=3", "--set", "GMptsComboBox=2"},
     true,
     0,
     7},
    {"small_fet",
     {"measure", "small-fet", "--set", "DMptsComboBox=3", "--set", "GMptsComboBox=2"},
     true,
     0,
     7},
    // The transfer curves: two drain voltages of three gate points; three base points.
    {"fet_transfer_power",
     {"measure", "fet-transfer-power", "--set", "GMptsComboBox=3", "--set", "DCountComboBox=2"},
     true,
     0,
     6},
    {"fet_transfer_small",
     {"measure", "fet-transfer-small", "--set", "GMptsComboBox=3", "--set", "DCountComboBox=2"},
     true,
     0,
     6},
    {"bjt_gummel", {"measure", "bjt-gummel", "--set", "BMptsComboBox=3"}, true, 0, 3},
    // With the sweep options that add calls to each point (a read right after
    // setting, repeated readings) and the way back: 4 points there, 3 back.
    {"diode_ch1_options",
     {"measure", "diode-ch1", "--set", "MptsComboBox=4", "--set", "MeasTimeComboBox=0.2",
      "--power-limit", "1W", "--average", "3", "--double"},
     true,
     0,
     7},
    // Two curves of 3 points there and 2 back.
    {"transistor_options",
     {"measure", "transistor", "--set", "CMptsComboBox=3", "--set", "BMptsComboBox=2",
      "--power-limit", "1W", "--average", "2", "--stop-current", "400mA", "--double"},
     true,
     0,
     10},
    {"diode_ch2_log_steps",
     {"measure", "diode-ch2", "--set", "SDStartComboBox=0.1", "--log-steps", "3"},
     true,
     1,
     4},
    // The transfer curves with options: two drain voltages of 3 gate points
    // there and 2 back; log steps on the base from 0.5 to 0.72 V.
    {"fet_transfer_power_options",
     {"measure", "fet-transfer-power", "--set", "GMptsComboBox=3", "--set", "DCountComboBox=2",
      "--power-limit", "1W", "--average", "2", "--stop-current", "400mA", "--double"},
     true,
     0,
     10},
    {"fet_transfer_small_options",
     {"measure", "fet-transfer-small", "--set", "GMptsComboBox=3", "--set", "DCountComboBox=2",
      "--power-limit", "0.1W", "--average", "3", "--double"},
     true,
     0,
     10},
    {"bjt_gummel_log_steps",
     {"measure", "bjt-gummel", "--log-steps", "20", "--double"},
     true,
     0,
     9},
    {"selfcheck_phase1", {"selfcheck", "--phase2", "no"}, false, 0, 864},
    {"selfcheck_phase2", {"selfcheck", "--phase1", "no"}, false, 0, 880},
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The code of the last DADataSet to `dac` in a trace ("DADataSet H W WORD CODE DAC -> WORD"),
// -1 when there is none.
int LastCode(const std::vector<std::string>& trace, int dac) {
  for (auto line = trace.rbegin(); line != trace.rend(); ++line) {
    if (!line->starts_with("DADataSet ")) continue;
    std::istringstream fields(line->substr(10));
    std::string handle, wait, word;
    int code = 0;
    int channel = 0;
    fields >> handle >> wait >> word >> code >> channel;
    if (channel == dac) return code;
  }
  return -1;
}

class StopAtEveryWaitTest : public ::testing::TestWithParam<Kind> {};

TEST_P(StopAtEveryWaitTest, EndsStoppedWithTheVoltagesBackBeforeThePortCloses) {
  const Kind& kind = GetParam();
  // The process id keeps test runs of several checkouts at once apart.
  const std::string trace = ::testing::TempDir() + "semitest-stop-" + std::to_string(getpid()) +
                            "-" + kind.name + ".trace";
  int tried = 0;
  for (int wait = 1;; ++wait) {
    std::vector<std::string> args = kind.args;
    args.insert(args.end(),
                {"--virtual-time", "--trace", trace, "--stop-at-wait", std::to_string(wait)});
    std::ostringstream out;
    std::ostringstream err;
    CliHooks hooks;
    hooks.generatedAt = [] { return std::string("2026/12/12  18:30:00"); };
    const int status = RunCli(args, out, err, hooks);
    if (status == 0) break;  // past the last wait: the run finished
    SCOPED_TRACE("STOP at wait " + std::to_string(wait));
    ++tried;
    ASSERT_EQ(status, 1) << err.str();
    const std::vector<std::string> calls = Lines(ReadFile(trace));
    ASSERT_FALSE(calls.empty());
    EXPECT_THAT(calls.back(), ::testing::StartsWith("RSPortClose "));
    EXPECT_LE(LastCode(calls, 0), 0) << "CH1 voltage left driven";
    EXPECT_LE(LastCode(calls, 2), 0) << "CH2 voltage left driven";
    if (kind.stopMessage) {
      EXPECT_THAT(err.str(), ::testing::HasSubstr("message: "));
    }
    if (kind.pointsPerWait > 0) {
      const std::vector<std::string> listing = Lines(out.str());
      const auto title = std::find_if(listing.begin(), listing.end(), [](const std::string& line) {
        return line.starts_with("Set_V");
      });
      ASSERT_NE(title, listing.end());
      EXPECT_EQ(listing.end() - title - 1, (wait - 1) * kind.pointsPerWait);
    }
    ASSERT_LE(wait, kind.waits) << "more waits than a run has";
  }
  std::remove(trace.c_str());
  EXPECT_EQ(tried, kind.waits);
  std::printf("%s: STOP tried at each of %d waits, each ended stopped and safe\n", kind.name,
              tried);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, StopAtEveryWaitTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& row) {
                           return std::string(row.param.name);
                         });

}  // namespace
}  // namespace semitest
