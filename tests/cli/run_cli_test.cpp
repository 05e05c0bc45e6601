#include "cli/run_cli.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "measure/core/listing.h"
#include "semitest_version.h"

namespace semitest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::StartsWith;

constexpr char kPortMessage[] =
    "message: シリアルポートをオープンできません。RS232Cの設定を確認してください\n";

struct Result {
  int status;
  std::string out;
  std::string err;
};

std::vector<std::string> SplitLines(const std::string& text, const std::string& end = "\n") {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(end, start)) != std::string::npos; start = at + end.size()) {
    lines.push_back(text.substr(start, at - start));
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The operation names of a trace, one per call.
std::vector<std::string> Operations(const std::string& trace) {
  std::vector<std::string> names;
  for (const std::string& line : SplitLines(trace)) names.push_back(line.substr(0, line.find(' ')));
  return names;
}

class RunCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        std::filesystem::temp_directory_path() /
        ("semitest-cli-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  Result Run(std::vector<std::string> args, std::function<bool()> interrupt = {}) {
    std::ostringstream out;
    std::ostringstream err;
    CliHooks hooks;
    hooks.interruptRequested = std::move(interrupt);
    hooks.generatedAt = [] { return std::string("2026/12/12  18:30:00"); };
    const int status = RunCli(args, out, err, hooks);
    return {status, out.str(), err.str()};
  }

  std::string Path(const std::string& name) const { return (folder_ / name).string(); }

  std::filesystem::path folder_;
};

TEST_F(RunCliTest, HelpGoesToStandardOutput) {
  const Result r = Run({"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_THAT(r.out, StartsWith("usage: semitest-cli measure KIND"));
  EXPECT_THAT(r.out, HasSubstr("diode-ch2, diode-autorange, diode-ch1"));
  // What to pass to --set and sim:DEVICE, taken from the dialogs and the simulator.
  EXPECT_THAT(r.out, HasSubstr("  diode-ch1:\n    SDStartComboBox    \"0.0\" "));
  EXPECT_THAT(r.out, HasSubstr("    MaxIComboBox       \"100\"   Maximum current (mA)\n"));
  EXPECT_THAT(r.out, HasSubstr("  power-diode-ch1    Power diode (1 A) on CH1\n"));
  EXPECT_EQ(r.err, "");
}

TEST_F(RunCliTest, VersionGoesToStandardOutput) {
  const Result r = Run({"--version"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, std::string("semitest-cli ") + kVersion + "\n");
  EXPECT_THAT(r.out, MatchesRegex("semitest-cli [0-9]+\\.[0-9]+.*\n"));
  EXPECT_EQ(r.err, "");
}

TEST_F(RunCliTest, UsageErrorsEndWithStatus2BeforeAnyInstrumentCall) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"measure"},
      {"run", "diode-ch2"},
      {"measure", "diode-ch2", "extra"},
      {"measure", "diode"},
      {"measure", "diode-ch2", "--bogus"},
      {"measure", "diode-ch2", "--ch1-range", "16"},
      {"measure", "diode-ch2", "--ch2-range", "8"},
      {"measure", "diode-ch2", "--ch2-range", "x"},
      {"measure", "diode-ch2", "--stop-at-wait", "0"},
      {"measure", "diode-ch2", "--set", "MaxIComboBox"},
      {"measure", "diode-ch2", "--set", "MaxIComboBox=2.0\r"},
      {"measure", "diode-ch2", "--set", "SDEndComboBox=1\n2"},
      {"measure", "diode-ch2", "--port", "COM1\n"},
      {"measure", "diode-ch2", "--wait-time", "12.5"},
      {"measure", "diode-ch2", "--virtual-time=yes"},
      {"--version=2"},
      {"measure", "diode-ch2", "-o"},
      {"measure", "diode-ch2", "--instrument", "hardware"},
      {"measure", "diode-ch2", "--instrument", "sim:no-such-device"},
      // The listing would replace the trace at the end of the run.
      {"measure", "diode-ch2", "-o", Path("trace.txt")},
      {"measure", "diode-ch2", "-o", Path(".") + "/./trace.txt"},
  };
  for (std::vector<std::string> args : cases) {
    const std::string trace = Path("trace.txt");
    std::filesystem::remove(trace);
    args.insert(args.end(), {"--trace", trace});
    const Result r = Run(args);
    SCOPED_TRACE(::testing::PrintToString(args));
    EXPECT_EQ(r.status, 2);
    // The reason in one line and where to read more, not the whole help.
    EXPECT_THAT(r.err, StartsWith("semitest-cli: "));
    EXPECT_THAT(r.err, ::testing::EndsWith("\nsee semitest-cli --help\n"));
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(ReadFile(trace), "");
  }
}

TEST_F(RunCliTest, UnknownBoxNameIsRefusedWithTheValidNames) {
  const Result r = Run({"measure", "diode-ch1", "--set", "SDStartComboBox=-1", "--set",
                        "StartComboBox=1", "--virtual-time"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err,
            "semitest-cli: the diode-ch1 dialog has no box 'StartComboBox'; valid names: "
            "SDStartComboBox, SDEndComboBox, MptsComboBox, MaxIComboBox, MeasTimeComboBox\n"
            "see semitest-cli --help\n");
}

TEST_F(RunCliTest, ShortRunListsHeaderAndOneLinePerPoint) {
  const std::string trace = Path("trace.txt");
  const Result r = Run({"measure", "diode-ch2", "--virtual-time", "--set", "MptsComboBox=2",
                        "--set=SDEndComboBox=1", "--trace", trace});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  const std::vector<std::string> lines = SplitLines(r.out);
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], kListingCreditLine1);
  EXPECT_EQ(lines[1], kListingCreditLine2);
  EXPECT_THAT(std::vector<std::string>(lines.begin() + 2, lines.begin() + 8),
              ElementsAre("! Generate at 2026/12/12  18:30:00",
                          "! Measured Data: Use CH2 0-12.50  mA", "! Number of the Points :  2 pts",
                          "! Initial voltage      :  0.000", "! End of the setting V :  1.000",
                          "Set_V(V)     , Set_I(mA)   ,Measured_V(V), Measured_I(mA)"));
  const std::string number = "-?[0-9]+\\.[0-9]{3}";
  const std::string sep = "       ,       ";
  EXPECT_THAT(lines[8], MatchesRegex("0\\.000" + sep + "2\\.000" + sep + number + sep + number));
  EXPECT_THAT(lines[9], MatchesRegex("1\\.000" + sep + "2\\.000" + sep + number + sep + number));

  // Program start, Port Open, the ranges, the sweep, Exit.
  const std::vector<std::string> ops = Operations(ReadFile(trace));
  ASSERT_GE(ops.size(), 6u);
  EXPECT_THAT(std::vector<std::string>(ops.begin(), ops.begin() + 5),
              ElementsAre("GetWaitTime", "RSPortOpen", "RSBuffClr", "PortDataSet", "PortDataSet"));
  EXPECT_EQ(ops.back(), "RSPortClose");
  EXPECT_EQ(std::count(ops.begin(), ops.end(), "ADDataGet"), 8);
}

TEST_F(RunCliTest, OutputFileHoldsTheListingInCp932WithCrLf) {
  const std::vector<std::string> args = {"measure", "diode-ch1", "--virtual-time", "--set",
                                         "MptsComboBox=3"};
  const Result toStdout = Run(args);
  ASSERT_EQ(toStdout.status, 0);

  std::vector<std::string> withFile = args;
  withFile.insert(withFile.end(), {"-o", Path("listing.txt")});
  const Result toFile = Run(withFile);
  EXPECT_EQ(toFile.status, 0);
  EXPECT_EQ(toFile.out, "");
  const std::string bytes = ReadFile(Path("listing.txt"));
  const std::vector<std::string> lines = SplitLines(bytes, "\r\n");
  EXPECT_EQ(lines, SplitLines(toStdout.out));
  EXPECT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[3], "! Measured Data: Use CH1 (0-500mA)");
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 11);
}

TEST_F(RunCliTest, StopAtWaitEndsWithStatus1AndThePointsDoneSoFar) {
  struct Case {
    const char* kind;
    const char* wait;
    int status;
    std::size_t lines;
    const char* message;
  } cases[] = {
      {"diode-ch2", "1", 1, 8, "message: ユーザーによって測定が中止されました\n"},
      {"diode-ch2", "3", 1, 10, "message: ユーザーによって測定が中止されました\n"},
      {"diode-ch1", "4", 1, 11, "message: STOP this Measumement by User\n"},
      {"diode-ch1", "5", 0, 12, ""},  // four points: no fifth wait
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " stop at wait " + c.wait);
    const std::string trace = Path("trace.txt");
    const Result r = Run({"measure", c.kind, "--virtual-time", "--set", "MptsComboBox=4",
                          "--stop-at-wait", c.wait, "--trace", trace});
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, c.message);
    EXPECT_EQ(SplitLines(r.out).size(), c.lines);
    // The voltage DAC is set back to 0 and the port closed last.
    const std::vector<std::string> traceLines = SplitLines(ReadFile(trace));
    ASSERT_GE(traceLines.size(), 2u);
    const std::string voltageDac = std::string(c.kind) == "diode-ch2" ? "2" : "0";
    EXPECT_THAT(traceLines[traceLines.size() - 2],
                MatchesRegex("DADataSet 1 [0-9]+ 0x[0-9A-F]{4} 0 " + voltageDac + " -> .*"));
    EXPECT_EQ(traceLines.back(), "RSPortClose 1");
  }
}

// Ctrl-C during a wait takes the sweep's stop path like STOP does.
TEST_F(RunCliTest, InterruptDuringAWaitStopsTheMeasurement) {
  int passes = 0;
  const Result r = Run({"measure", "diode-ch1", "--virtual-time", "--set", "MptsComboBox=4"},
                       [&] { return ++passes > 150; });
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "message: STOP this Measumement by User\n");
  // About 100 passes of 10 ms per 1 s wait: the STOP comes in the second wait.
  EXPECT_EQ(SplitLines(r.out).size(), 8u + 1u);
}

TEST_F(RunCliTest, RangesAndWaitTimeReachTheInstrument) {
  const std::string trace = Path("trace.txt");
  const Result ch2 = Run({"measure", "diode-ch2", "--virtual-time", "--ch2-range", "3", "--set",
                          "MptsComboBox=2", "--wait-time", "3000", "--trace", trace});
  EXPECT_EQ(ch2.status, 0);
  const std::vector<std::string> lines = SplitLines(ch2.out);
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[3], "! Measured Data: Use CH2 0-420.00  uA");
  EXPECT_EQ(lines[7], "Set_V(V)     , Set_I(uA)   ,Measured_V(V), Measured_I(uA)");
  // Port Open sends word 0, START the word with CH1 code 1111 and CH2 code 0101.
  const std::vector<std::string> traceLines = SplitLines(ReadFile(trace));
  ASSERT_GE(traceLines.size(), 5u);
  EXPECT_EQ(traceLines[3], "PortDataSet 1 3000 0x0000");
  EXPECT_EQ(traceLines[4], "PortDataSet 1 3000 0xF500");

  // The CH1 limit code follows the applied range: 100 mA of 250 mA full scale.
  const Result ch1 = Run({"measure", "diode-ch1", "--virtual-time", "--ch1-range", "1", "--set",
                          "MptsComboBox=2", "--trace", trace});
  EXPECT_EQ(ch1.status, 0);
  EXPECT_THAT(ReadFile(trace), HasSubstr(" 1638 1 -> "));
}

TEST_F(RunCliTest, PortThatWillNotOpenEndsWithStatus4AndTheMessage) {
  const Result r =
      Run({"measure", "diode-ch2", "--virtual-time", "--port", "COM9", "-o", Path("listing.txt")});
  EXPECT_EQ(r.status, 4);
  EXPECT_EQ(r.err, kPortMessage);
  EXPECT_EQ(r.out, "");
  EXPECT_FALSE(std::filesystem::exists(Path("listing.txt")));
}

TEST_F(RunCliTest, TextThatIsNotANumberEndsWithStatus3AndThePortClosed) {
  const std::string trace = Path("trace.txt");
  std::ofstream(Path("old.txt")) << "an earlier listing\r\n";
  const Result r = Run({"measure", "diode-ch2", "--virtual-time", "--set", "MaxIComboBox=2,0",
                        "--trace", trace, "-o", Path("old.txt")});
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err, "message: '2,0' は浮動小数点数ではありません\n");
  EXPECT_EQ(r.out, "");
  // Nothing was sent to the outputs, the port is closed, the old file kept.
  const std::vector<std::string> ops = Operations(ReadFile(trace));
  EXPECT_EQ(std::count(ops.begin(), ops.end(), "DADataSet"), 0);
  EXPECT_EQ(ops.back(), "RSPortClose");
  EXPECT_EQ(ReadFile(Path("old.txt")), "an earlier listing\r\n");

  // A wait text that is not a number ends the run after the limit is set.
  const Result wait = Run(
      {"measure", "diode-ch1", "--virtual-time", "--set", "MeasTimeComboBox=1s", "--trace", trace});
  EXPECT_EQ(wait.status, 3);
  EXPECT_EQ(wait.err, "message: '1s' は浮動小数点数ではありません\n");
  EXPECT_EQ(Operations(ReadFile(trace)).back(), "RSPortClose");
}

TEST_F(RunCliTest, LimitMessagesGoToStandardErrorAndTheRunGoesOn) {
  const Result r = Run({"measure", "diode-ch2", "--virtual-time", "--set", "MptsComboBox=1",
                        "--set", "MaxIComboBox=20"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(
      r.err,
      "message: ２ポイント以下の測定ポイントは設定できません。\n"
      "message: 電流値 12.5  を超えた値を設定することはできません\n"
      "message: 設定電流値が設定可能範囲を超えているので自動的に設定可能な最大値を設定します\n");
  EXPECT_EQ(SplitLines(r.out).size(), 10u);
}

TEST_F(RunCliTest, InstrumentChoiceSelectsTheSimulatedDevice) {
  const Result own = Run({"measure", "diode-ch2", "--virtual-time", "--set", "MptsComboBox=2"});
  const Result other = Run({"measure", "diode-ch2", "--virtual-time", "--set", "MptsComboBox=2",
                            "--instrument", "sim:diode-ch1"});
  EXPECT_EQ(own.status, 0);
  EXPECT_EQ(other.status, 0);
  EXPECT_NE(own.out, other.out);
}

TEST_F(RunCliTest, ListingThatCannotBeWrittenGoesToStandardOutput) {
  std::filesystem::create_directories(Path("taken"));
  const Result r = Run(
      {"measure", "diode-ch2", "--virtual-time", "--set", "MptsComboBox=2", "-o", Path("taken")});
  EXPECT_EQ(r.status, 5);
  EXPECT_THAT(r.err, StartsWith("semitest-cli: could not write "));
  EXPECT_EQ(SplitLines(r.out).size(), 10u);

  const Result missingFolder =
      Run({"measure", "diode-ch2", "--virtual-time", "-o", Path("no/such/folder/x.txt")});
  EXPECT_EQ(missingFolder.status, 2);
}

// A trace that could not be written in full is reported; a run that would
// otherwise have finished or stopped ends with status 5, the listing kept.
TEST_F(RunCliTest, TraceThatCannotBeWrittenIsAFailure) {
  struct Case {
    std::vector<std::string> extra;
    int status;
    std::size_t listingLines;
  } cases[] = {
      {{"--set", "MptsComboBox=2"}, 5, 10},
      {{"--set", "MptsComboBox=2", "--stop-at-wait", "2"}, 5, 9},
      {{"--set", "MaxIComboBox=x"}, 3, 0},
      {{"--port", "COM9"}, 4, 0},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"measure", "diode-ch2", "--virtual-time", "--trace",
                                     "/dev/full"};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    SCOPED_TRACE(::testing::PrintToString(args));
    const Result r = Run(args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_THAT(r.err, HasSubstr("semitest-cli: could not write the trace to /dev/full\n"));
    EXPECT_EQ(SplitLines(r.out).size(), c.listingLines);
  }
}

// A string buffer that counts its flushes.
class FlushCountingBuffer : public std::stringbuf {
 public:
  int flushes = 0;

 protected:
  int sync() override {
    ++flushes;
    return std::stringbuf::sync();
  }
};

std::size_t LineCount(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Without -o a script reading standard output sees the header at once and
// each data line as its point is measured.
TEST_F(RunCliTest, ListingLinesGoOutAsTheyAreMeasured) {
  FlushCountingBuffer buffer;
  std::ostream out(&buffer);
  std::ostringstream err;
  std::vector<std::size_t> linesSeenInWaits;
  CliHooks hooks;
  hooks.generatedAt = [] { return std::string("2026/12/12  18:30:00"); };
  hooks.interruptRequested = [&] {
    const std::size_t lines = LineCount(buffer.str());
    if (linesSeenInWaits.empty() || linesSeenInWaits.back() != lines)
      linesSeenInWaits.push_back(lines);
    return false;
  };
  const int status = RunCli({"measure", "diode-ch2", "--virtual-time", "--set", "MptsComboBox=4"},
                            out, err, hooks);
  EXPECT_EQ(status, 0);
  // Eight header lines before the first wait, one more line after each point.
  EXPECT_EQ(linesSeenInWaits, (std::vector<std::size_t>{8, 9, 10, 11}));
  EXPECT_EQ(LineCount(buffer.str()), 12u);
  EXPECT_GE(buffer.flushes, 12);
  EXPECT_EQ(err.str(), "");  // no progress line off a terminal
}

// A standard output that stops taking lines (the reader went away) stops the
// run: the outputs are set back, the port closed, the failure reported.
TEST_F(RunCliTest, StandardOutputThatFailsStopsTheRun) {
  std::ostringstream out;
  std::ostringstream err;
  const std::string trace = Path("trace.txt");
  CliHooks hooks;
  hooks.interruptRequested = [&] {
    if (LineCount(out.str()) >= 9) out.setstate(std::ios::badbit);
    return false;
  };
  const int status = RunCli(
      {"measure", "diode-ch2", "--virtual-time", "--set", "MptsComboBox=6", "--trace", trace}, out,
      err, hooks);
  EXPECT_EQ(status, 5);
  // Not the user's STOP: the runner says what happened.
  EXPECT_EQ(err.str(),
            "semitest-cli: could not write the listing to standard output; the measurement was "
            "stopped\n");
  const std::vector<std::string> ops = Operations(ReadFile(trace));
  EXPECT_EQ(std::count(ops.begin(), ops.end(), "ADDataGet"), 2 * 4);  // two points read back
  EXPECT_EQ(ops.back(), "RSPortClose");
}

TEST_F(RunCliTest, WithoutVirtualTimeTheWaitsAreReal) {
  const auto start = std::chrono::steady_clock::now();
  const Result r =
      Run({"measure", "diode-ch2", "--set", "MptsComboBox=2", "--set", "MeasTimeComboBox=0.1"});
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(r.status, 0);
  // Two points, each waiting the 200 ms minimum.
  EXPECT_GE(elapsed, std::chrono::milliseconds(400));
}

}  // namespace
}  // namespace semitest

namespace semitest {
namespace {

std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::stringstream in(line);
  for (std::string cell; std::getline(in, cell, ',');) {
    const std::size_t first = cell.find_first_not_of(' ');
    cells.push_back(first == std::string::npos
                        ? ""
                        : cell.substr(first, cell.find_last_not_of(' ') - first + 1));
  }
  return cells;
}

// Each two-level kind with its presets on the simulator's matching device:
// the table's shape, and currents that grow with the base current or the
// gate voltage (and flow the other way for the P types).
TEST_F(RunCliTest, TransistorAndFetKindsMeasureTheirDevices) {
  const std::vector<std::string> npn = {"--set",       "CStartComboBox=0.5",
                                        "--set",       "CEndComboBox=3.0",
                                        "--set",       "MaxIComboBox=20.0",
                                        "--set",       "BStartComboBox=20",
                                        "--set",       "BEndComboBox=100",
                                        "--set",       "MaxVComboBox=1.0",
                                        "--set",       "BMptsComboBox=5",
                                        "--ch1-range", "15",
                                        "--ch2-range", "4"};
  std::vector<std::string> pnp = {"--set",        "CStartComboBox=-0.5",
                                  "--set",        "CEndComboBox=-3.0",
                                  "--set",        "MaxIComboBox=20.0",
                                  "--set",        "BStartComboBox=-20",
                                  "--set",        "BEndComboBox=-100",
                                  "--set",        "MaxVComboBox=-1.0",
                                  "--set",        "BMptsComboBox=5",
                                  "--ch1-range",  "15",
                                  "--ch2-range",  "4",
                                  "--instrument", "sim:pnp"};
  const std::vector<std::string> pChannel = {"--set",       "GStartComboBox=2.5",
                                             "--set",       "GEndComboBox=0.0",
                                             "--set",       "DStartComboBox=-0.5",
                                             "--set",       "DEndComboBox=-3.0",
                                             "--ch1-range", "15"};
  struct Case {
    const char* kind;
    std::vector<std::string> options;
    std::size_t outerPoints;
    double sign;
  };
  std::vector<std::string> pPower = pChannel;
  pPower.insert(pPower.end(), {"--instrument", "sim:pfet-power"});
  std::vector<std::string> pSmall = pChannel;
  pSmall.insert(pSmall.end(), {"--instrument", "sim:pfet-small"});
  const Case cases[] = {
      {"transistor", npn, 5, 1},
      {"transistor", pnp, 5, -1},
      {"power-fet", {"--ch1-range", "15"}, 6, 1},
      {"power-fet", pPower, 6, -1},
      {"small-fet", {"--ch1-range", "15"}, 6, 1},
      {"small-fet", pSmall, 6, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + (c.sign < 0 ? " P" : " N"));
    std::vector<std::string> args = {"measure", c.kind, "--virtual-time"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const Result r = Run(args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> lines = SplitLines(r.out);
    ASSERT_GT(lines.size(), c.outerPoints + 1);
    const std::vector<std::string> table(lines.end() - static_cast<long>(c.outerPoints + 1),
                                         lines.end());
    EXPECT_EQ(Cells(table[0]).size(), 7u);
    double previous = 0;
    for (std::size_t o = 1; o <= c.outerPoints; ++o) {
      const std::vector<std::string> row = Cells(table[o]);
      ASSERT_EQ(row.size(), 7u);
      const double current = c.sign * std::stod(row.back());
      EXPECT_GT(current, previous) << table[o];
      previous = current;
    }
  }
}

// Without a named device the simulator attaches the polarity the collector or
// drain end text asks for: the dialog's PNP start-up texts measure a PNP.
TEST_F(RunCliTest, TheDefaultDeviceFollowsTheSignOfTheEndVoltage) {
  struct Case {
    const char* kind;
    std::vector<std::string> options;
    double sign;
  };
  const std::vector<std::string> pChannel = {"--set",       "GStartComboBox=2.5",
                                             "--set",       "GEndComboBox=0.0",
                                             "--set",       "DStartComboBox=-0.5",
                                             "--set",       "DEndComboBox=-3.0",
                                             "--ch1-range", "15"};
  const Case cases[] = {
      {"transistor", {"--ch1-range", "15", "--ch2-range", "2"}, -1},
      {"transistor",
       {"--set", "CEndComboBox=abc", "--ch1-range", "15", "--ch2-range", "2"},
       0},  // not a number: reported, nothing measured
      {"power-fet", pChannel, -1},
      {"small-fet", pChannel, -1},
      {"power-fet", {"--ch1-range", "15"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.options[1]);
    std::vector<std::string> args = {"measure", c.kind, "--virtual-time"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const Result r = Run(args);
    if (c.sign == 0) {
      EXPECT_EQ(r.status, 3);
      continue;
    }
    EXPECT_EQ(r.status, 0);
    const std::vector<std::string> lines = SplitLines(r.out);
    ASSERT_FALSE(lines.empty());
    const std::vector<std::string> last = Cells(lines.back());
    ASSERT_EQ(last.size(), 7u) << lines.back();
    // The last curve's end: well into conduction, in the expected direction.
    EXPECT_GT(c.sign * std::stod(last.back()), 1.0) << lines.back();
  }
}

// A STOP in the last gate step of the N-channel preset is followed by the
// gate's settling wait, which clears the stop request: the run still ends as
// stopped.
TEST_F(RunCliTest, StopBeforeAGateCrossingWaitStillEndsAsStopped) {
  const Result r = Run({"measure", "power-fet", "--virtual-time", "--stop-at-wait", "31"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "message: ユーザーによって測定が中止されました\n");
}

TEST_F(RunCliTest, HelpListsTheTransistorAndFetBoxes) {
  const Result r = Run({"--help"});
  EXPECT_THAT(r.out, HasSubstr("  transistor:\n    CStartComboBox     \"-0.5\""));
  EXPECT_THAT(r.out,
              HasSubstr("    BStartComboBox     \"-0.0\"  Base (CH2) Start Current (mA; uA with "));
  EXPECT_THAT(
      r.out,
      HasSubstr("    MaxGIComboBox      \"2.0\"   Gate (CH2) Maximum current (mA; uA with "));
  EXPECT_THAT(r.out, HasSubstr("  small-fet:\n    GStartComboBox     \"-2.5\""));
}

}  // namespace
}  // namespace semitest
