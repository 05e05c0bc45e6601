#include "cli/selfcheck_command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/self_check.h"
#include "cli/cli_options.h"
#include "cli/run_cli.h"
#include "support/temp_folder_test.h"

namespace semitest {
namespace {

using ::testing::HasSubstr;

const std::string kOpenQuestion = std::string("question: ") + kSelfCheckOpenQuestion + "\n";
const std::string kShortQuestion = std::string("question: ") + kSelfCheckShortQuestion + "\n";

struct Result {
  int status;
  std::string out;
  std::string err;
};

std::vector<std::string> SplitLines(const std::string& text, const std::string& end) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(end, start)) != std::string::npos; start = at + end.size())
    lines.push_back(text.substr(start, at - start));
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

class SelfCheckCommandTest : public testing::TempFolderTest {
 protected:
  SelfCheckCommandTest() : TempFolderTest("semitest-selfcheck-") {}

  Result Run(std::vector<std::string> args, const CliHooks& hooks = {}) {
    std::ostringstream out, err;
    const int status = RunCli(args, out, err, hooks);
    return {status, out.str(), err.str()};
  }
  std::string Read(const std::string& name) { return testing::ReadFile(folder_ / name); }
  std::string Path(const std::string& name) { return (folder_ / name).string(); }
};

// A full check into a file: both questions, the 102 lines as Save writes
// them, every controller call in the trace.
TEST_F(SelfCheckCommandTest, FullCheckWritesTheListingAsSaved) {
  const Result r = Run({"selfcheck", "--virtual-time", "--sim-errors", "-o", Path("check.txt"),
                        "--trace", Path("trace.txt")});
  EXPECT_EQ(r.status, kCliFinished);
  EXPECT_EQ(r.err, kOpenQuestion + kShortQuestion);
  EXPECT_EQ(r.out, "");
  const std::vector<std::string> lines = SplitLines(Read("check.txt"), "\r\n");
  ASSERT_EQ(lines.size(), 102u);
  EXPECT_EQ(lines[2], " ");
  EXPECT_EQ(Read("check.txt").substr(Read("check.txt").size() - 3), " \r\n");
  // The simulator's ADC offset of CH1 current: one count, -0.250 mA on range 0.
  EXPECT_THAT(lines[0], HasSubstr("  ,  -0.250            ,    "));
  const std::vector<std::string> trace = SplitLines(Read("trace.txt"), "\n");
  EXPECT_EQ(trace.size(), 8360u + 5);  // + GetWaitTime, Port Open (3 calls), Exit
  EXPECT_EQ(trace.back().rfind("RSPortClose", 0), 0u);
}

struct AnswerCase {
  std::vector<std::string> args;
  int status;
  std::string err;
  bool controllerDriven;
};

TEST_F(SelfCheckCommandTest, AnswersStopsAndStatuses) {
  const AnswerCase cases[] = {
      {{"selfcheck", "--phase1", "no", "--phase2=no"},
       kCliFinished,
       kOpenQuestion + kShortQuestion,
       false},
      {{"selfcheck", "--virtual-time", "--phase1", "no", "--ch1-range", "3", "--ch2-range", "5"},
       kCliFinished,
       kOpenQuestion + kShortQuestion,
       true},
      // A STOP in the first wait ends phase 1; phase 2 still runs in full.
      {{"--virtual-time", "selfcheck", "--stop-at-wait", "1"},
       kCliStopped,
       kOpenQuestion + kShortQuestion,
       true},
      // The 3000 ms wait of CH1's first range in phase 2.
      {{"selfcheck", "--virtual-time", "--phase1", "no", "--stop-at-wait", "20"},
       kCliStopped,
       kOpenQuestion + kShortQuestion,
       true},
      {{"selfcheck", "--port", "COM9"},
       kCliPortNotOpened,
       "message: シリアルポートをオープンできません。RS232Cの設定を確認してください\n",
       false},
  };
  for (const AnswerCase& c : cases) {
    std::string joined;
    for (const std::string& a : c.args) joined += a + " ";
    SCOPED_TRACE(joined);
    std::vector<std::string> args = c.args;
    args.push_back("--trace");
    args.push_back(Path("trace.txt"));
    const Result r = Run(args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, c.err);
    const std::string trace = Read("trace.txt");
    EXPECT_EQ(trace.find("DADataSet") != std::string::npos, c.controllerDriven);
    if (c.status != kCliPortNotOpened) {
      EXPECT_EQ(SplitLines(r.out, "\n").size(), 102u);
    }
  }
}

// A stop signal ends the whole check: phase 2 is not started (its question
// is answered with Cancel), as if its answer had been no.
TEST_F(SelfCheckCommandTest, AStopSignalEndsTheWholeCheck) {
  // The signal comes after the first question was answered, in phase 1's
  // first wait.
  CliHooks signalled;
  int asked = 0;
  signalled.interruptRequested = [&] { return ++asked > 1; };
  const Result stopped =
      Run({"selfcheck", "--virtual-time", "--trace", Path("signal.txt")}, signalled);
  const Result declined = Run({"selfcheck", "--virtual-time", "--stop-at-wait", "1", "--phase2",
                               "no", "--trace", Path("declined.txt")});
  EXPECT_EQ(stopped.status, kCliStopped);
  EXPECT_EQ(stopped.err, kOpenQuestion + kShortQuestion);
  EXPECT_EQ(Read("signal.txt"), Read("declined.txt"));
  EXPECT_EQ(stopped.out, declined.out);
}

// --sim-errors serves measure too: the same run reads differently.
TEST_F(SelfCheckCommandTest, SimulatorErrorsChangeAMeasurement) {
  const std::vector<std::string> args = {"measure", "diode-ch1", "--virtual-time"};
  std::vector<std::string> withErrors = args;
  withErrors.push_back("--sim-errors");
  const Result exact = Run(args);
  const Result skewed = Run(withErrors);
  EXPECT_EQ(exact.status, kCliFinished);
  EXPECT_EQ(skewed.status, kCliFinished);
  const auto dataOf = [](const std::string& out) {
    return out.substr(out.find("\n", out.find("! Generate at")));
  };
  EXPECT_NE(dataOf(exact.out), dataOf(skewed.out));
  EXPECT_EQ(Run({"measure", "diode-ch1", "--sim-errors=1"}).status, kCliUsageError);
}

TEST_F(SelfCheckCommandTest, UsageErrors) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"selfcheck", "--phase1", "maybe"},
                                             {"selfcheck", "--ch1-range", "16"},
                                             {"selfcheck", "--set", "A=1"},
                                             {"selfcheck", "extra"},
                                             {"selfcheck", "--instrument", "sim:nothing-like-it"},
                                             {"selfcheck", "--stop-at-wait", "0"},
                                             {"selfcheck", "-o", "/no/such/folder/x.txt"},
                                             {"selfcheck", "--wait-time", "12.5"}}) {
    SCOPED_TRACE(args[1]);
    const Result r = Run(args);
    EXPECT_EQ(r.status, kCliUsageError);
    EXPECT_EQ(r.err.rfind("semitest-cli: ", 0), 0u);
    EXPECT_EQ(r.out, "");
  }
  const Result help = Run({"selfcheck", "--help"});
  EXPECT_EQ(help.status, kCliFinished);
  EXPECT_THAT(help.out, HasSubstr("semitest-cli selfcheck [--phase1 yes|no]"));
  const Result version = Run({"selfcheck", "--version"});
  EXPECT_EQ(version.status, kCliFinished);
  EXPECT_EQ(version.out, Run({"--version"}).out);
}

// Each command refuses the other's options, wherever the command word stands.
TEST_F(SelfCheckCommandTest, OptionsOfTheOtherCommandAreRefused) {
  const Result set = Run({"--set", "A=1", "selfcheck"});
  EXPECT_EQ(set.status, kCliUsageError);
  EXPECT_EQ(set.err,
            "semitest-cli: --set is an option of measure, not selfcheck\n"
            "see semitest-cli --help\n");
  const Result phase = Run({"measure", "diode-ch2", "--phase2=no"});
  EXPECT_EQ(phase.status, kCliUsageError);
  EXPECT_EQ(phase.err,
            "semitest-cli: --phase2 is an option of selfcheck, not measure\n"
            "see semitest-cli --help\n");
}

TEST(CliOptionsTest, TheCommandWordIsTheFirstThatIsNotAnOptionsValue) {
  const CliOptions selfCheck =
      ParseCliOptions({"--port", "selfcheck", "--phase1", "no", "selfcheck"});
  EXPECT_EQ(selfCheck.command, CliCommand::SelfCheck);
  EXPECT_EQ(selfCheck.port, "selfcheck");
  EXPECT_FALSE(selfCheck.phase1);
  const CliOptions measure = ParseCliOptions({"--port", "selfcheck", "measure", "diode-ch2"});
  EXPECT_EQ(measure.command, CliCommand::Measure);
  EXPECT_EQ(measure.kind, "diode-ch2");
}

}  // namespace
}  // namespace semitest
