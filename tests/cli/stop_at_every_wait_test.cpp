// STOP at every wait of every kind: each run ends with status 1, one message,
// the voltage of the sweep's channel set back to 0 before the port closes,
// and the points measured before the STOP listed. A kind is one row.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
  const char* voltageDac;  // " CODE CHANNEL" tail of its DADataSet call
  std::vector<std::string> sets;
};

const Kind kKinds[] = {
    {"diode-ch2", " 0 2 -> ", {"MptsComboBox=4", "MeasTimeComboBox=0.2"}},
    {"diode-ch1", " 0 0 -> ", {"MptsComboBox=4", "MeasTimeComboBox=0.2"}},
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class StopAtEveryWaitTest : public ::testing::TestWithParam<Kind> {};

TEST_P(StopAtEveryWaitTest, EndsStoppedWithTheVoltageBackBeforeThePortCloses) {
  const Kind& kind = GetParam();
  const std::string trace = ::testing::TempDir() + "semitest-stop-" + kind.name + ".trace";
  int tried = 0;
  for (int wait = 1;; ++wait) {
    std::vector<std::string> args = {"measure", kind.name,        "--virtual-time",    "--trace",
                                     trace,     "--stop-at-wait", std::to_string(wait)};
    for (const std::string& set : kind.sets) args.insert(args.end(), {"--set", set});
    std::ostringstream out;
    std::ostringstream err;
    CliHooks hooks;
    hooks.generatedAt = [] { return std::string("2026/12/12  18:30:00"); };
    const int status = RunCli(args, out, err, hooks);
    if (status == 0) break;  // past the last wait: the run finished
    SCOPED_TRACE("STOP at wait " + std::to_string(wait));
    ++tried;
    ASSERT_EQ(status, 1) << err.str();
    const std::vector<std::string> messages = Lines(err.str());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_THAT(messages[0], ::testing::StartsWith("message: "));
    std::ifstream in(trace);
    std::ostringstream calls;
    calls << in.rdbuf();
    const std::vector<std::string> traced = Lines(calls.str());
    ASSERT_GE(traced.size(), 2u);
    EXPECT_THAT(traced[traced.size() - 2], ::testing::StartsWith("DADataSet "));
    EXPECT_THAT(traced[traced.size() - 2], ::testing::HasSubstr(kind.voltageDac));
    EXPECT_THAT(traced.back(), ::testing::StartsWith("RSPortClose "));
    // The points before the STOP are listed: one line each after the title.
    const std::vector<std::string> listing = Lines(out.str());
    const auto title = std::find_if(listing.begin(), listing.end(), [](const std::string& line) {
      return line.starts_with("Set_V");
    });
    ASSERT_NE(title, listing.end());
    EXPECT_EQ(listing.end() - title - 1, wait - 1);
    ASSERT_LT(wait, 1000) << "no end of the waits";
  }
  std::remove(trace.c_str());
  EXPECT_EQ(tried, 4);  // every point waits once
  std::printf("%s: STOP tried at each of %d waits\n", kind.name, tried);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, StopAtEveryWaitTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                           std::string name = info.param.name;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
}  // namespace semitest
