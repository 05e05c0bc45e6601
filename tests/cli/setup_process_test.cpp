// Setups and named options with units, through the built runner: each must
// give the run the equivalent --set options give.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/process_test.h"

namespace semitest {
namespace {

using ::testing::HasSubstr;
using testing::ReadFile;

class SetupProcessTest : public testing::ProcessTest {
 protected:
  SetupProcessTest() : ProcessTest("semitest-cli-setup-") {}

  struct Run {
    int status;
    std::string listing;  // without the line of the time it was made
    std::string trace;
    std::string err;
  };

  // A virtual-time run of `arguments` after `measure`, with its trace.
  Run Measure(const std::string& arguments) {
    const std::string trace = (folder_ / "trace.txt").string();
    std::filesystem::remove(trace);
    const int status = RunCommand(std::string("'") + SEMITEST_CLI_PATH + "' measure " + arguments +
                                  " --virtual-time --no-history --trace '" + trace + "'");
    std::istringstream lines(Out());
    std::string listing;
    for (std::string line; std::getline(lines, line);) {
      if (line.find("Generate") == std::string::npos) listing += line + "\n";
    }
    return {status, listing, ReadFile(trace), Err()};
  }

  // Runs both and expects the same listing and the same controller calls.
  void ExpectSameRun(const std::string& given, const std::string& equivalent) {
    const Run a = Measure(given);
    const Run b = Measure(equivalent);
    SCOPED_TRACE(given + "\n  against " + equivalent);
    EXPECT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(b.status, 0) << b.err;
    EXPECT_GT(a.listing.size(), 200u);
    EXPECT_EQ(a.listing, b.listing);
    EXPECT_FALSE(a.trace.empty());
    EXPECT_EQ(a.trace, b.trace);
  }
};

struct KindCase {
  const char* kind;
  std::vector<std::pair<const char*, const char*>> boxes;
  int ch1Range;
  int ch2Range;
};

std::string SetupText(const KindCase& c, int waitTime) {
  std::string boxes;
  for (const auto& [name, text] : c.boxes)
    boxes += std::string(boxes.empty() ? "" : ", ") + "\"" + name + "\": \"" + text + "\"";
  return "{\"format\": 1, \"kind\": \"" + std::string(c.kind) + "\", \"boxes\": {" + boxes +
         "}, \"ch1_range\": " + std::to_string(c.ch1Range) +
         ", \"ch2_range\": " + std::to_string(c.ch2Range) +
         ", \"wait_time\": " + std::to_string(waitTime) + "}\n";
}

std::string SetOptions(const KindCase& c) {
  std::string options = c.kind;
  for (const auto& [name, text] : c.boxes) options += std::string(" --set ") + name + "=" + text;
  return options + " --ch1-range " + std::to_string(c.ch1Range) + " --ch2-range " +
         std::to_string(c.ch2Range);
}

const std::vector<KindCase>& KindCases() {
  static const std::vector<KindCase> cases = {
      {"diode-ch2",
       {{"SDStartComboBox", "-0.5"},
        {"SDEndComboBox", "0.8"},
        {"MptsComboBox", "5"},
        {"MaxIComboBox", "2.0"},
        {"MeasTimeComboBox", "0.3"}},
       0,
       1},
      {"diode-autorange", {{"MptsComboBox", "3"}, {"SDEndComboBox", "0.9"}}, 0, 0},
      {"diode-ch1", {{"MptsComboBox", "4"}, {"MaxIComboBox", "50"}}, 3, 0},
      {"transistor",
       {{"CStartComboBox", "0.5"},
        {"CEndComboBox", "3.0"},
        {"CMptsComboBox", "4"},
        {"BStartComboBox", "20"},
        {"BEndComboBox", "60"},
        {"BMptsComboBox", "3"},
        {"MaxVComboBox", "1.0"}},
       15,
       4},
      {"power-fet", {{"DMptsComboBox", "4"}, {"GMptsComboBox", "3"}}, 15, 0},
      {"small-fet",
       {{"DMptsComboBox", "4"}, {"GMptsComboBox", "3"}, {"MaxDIComboBox", "5"}},
       15,
       0},
      {"fet-transfer-power",
       {{"GMptsComboBox", "4"}, {"DCountComboBox", "2"}, {"DEndComboBox", "6"}},
       15,
       4},
      {"fet-transfer-small", {{"GMptsComboBox", "3"}, {"MaxGIComboBox", "5"}}, 15, 0},
      {"bjt-gummel", {{"BMptsComboBox", "4"}, {"CVoltComboBox", "3"}}, 15, 4},
  };
  return cases;
}

TEST_F(SetupProcessTest, EveryKindFromASetupRunsAsWithSet) {
  for (const KindCase& c : KindCases()) {
    const std::string setup = WriteInFolder(std::string(c.kind) + ".json", SetupText(c, 2));
    ExpectSameRun("--setup '" + setup + "'", SetOptions(c) + " --wait-time 2");
  }
}

TEST_F(SetupProcessTest, CommandLineOverridesTheSetupInItsOrder) {
  const KindCase& diode = KindCases()[0];
  const std::string setup = WriteInFolder("diode.json", SetupText(diode, 2));
  // Named options and --set apply in command-line order, after the setup;
  // ranges and wait time given replace the setup's.
  ExpectSameRun("--setup '" + setup +
                    "' --set MptsComboBox=3 --points 4 --end 600mV --ch2-range 12.5mA "
                    "--wait-time 3",
                "diode-ch2 --set SDStartComboBox=-0.5 --set SDEndComboBox=0.6 "
                "--set MptsComboBox=4 --set MaxIComboBox=2.0 --set MeasTimeComboBox=0.3 "
                "--ch1-range 0 --ch2-range 0 --wait-time 3");
  ExpectSameRun("--setup '" + setup + "' --points 4 --set MptsComboBox=3",
                SetOptions(diode) + " --set MptsComboBox=3 --wait-time 2");
  // Another KIND keeps the setup's ranges and wait time, not its boxes.
  ExpectSameRun("diode-ch1 --setup '" + setup + "'",
                "diode-ch1 --ch1-range 0 --ch2-range 1 --wait-time 2");
  ExpectSameRun("--kind diode-ch1 --setup '" + setup + "'",
                "diode-ch1 --ch1-range 0 --ch2-range 1 --wait-time 2");
}

TEST_F(SetupProcessTest, UnusableSetupsAreRefusedBeforeTheInstrument) {
  const KindCase& diode = KindCases()[0];
  std::string future = SetupText(diode, 2);
  future.replace(future.find("\"format\": 1"), 11, "\"format\": 2");
  const std::string whole = SetupText(diode, 2);
  const struct {
    std::string path;
    std::string why;
  } cases[] = {
      {WriteInFolder("future.json", future),
       "written by a newer version of semitest (format 2; this version reads format 1)"},
      {WriteInFolder("damaged.json", whole.substr(0, whole.size() / 2)), "not JSON"},
      {WriteInFolder("box.json", SetupText({"diode-ch2", {{"CEndComboBox", "1"}}, 0, 0}, 2)),
       "the diode-ch2 dialog has no box 'CEndComboBox'"},
      {(folder_ / "missing.json").string(), "no such file"},
  };
  for (const auto& c : cases) {
    const Run run = Measure("--setup '" + c.path + "'");
    EXPECT_EQ(run.status, 2) << c.path;
    EXPECT_THAT(run.err, ::testing::StartsWith("semitest-cli: setup '" + c.path + "': " + c.why))
        << run.err;
    EXPECT_EQ(run.trace, "") << "the instrument was touched";
  }
}

TEST_F(SetupProcessTest, NamedOptionsWithUnitsRunAsTheirTexts) {
  ExpectSameRun(
      "diode-ch2 --start -500mV --end 0.8V --limit 20uA --ch2-range 125uA --points 4 "
      "--point-wait 250ms",
      "diode-ch2 --set SDStartComboBox=-0.5 --set SDEndComboBox=0.8 "
      "--set MaxIComboBox=20 --ch2-range 4 --set MptsComboBox=4 "
      "--set MeasTimeComboBox=0.25");
  ExpectSameRun(
      "transistor --start 0.5 --end 3V --points 4 --limit 0.02A --ch1-range 31.25mA "
      "--base-start 20\xC2\xB5"
      "A --base-end 0.06mA --base-points 3 --ch2-range 4 "
      "--base-max-voltage 1000mV",
      "transistor --set CStartComboBox=0.5 --set CEndComboBox=3 --set CMptsComboBox=4 "
      "--set MaxIComboBox=20 --ch1-range 15 --set BStartComboBox=20 "
      "--set BEndComboBox=60 --set BMptsComboBox=3 --ch2-range 4 "
      "--set MaxVComboBox=1");
  ExpectSameRun(
      "small-fet --gate-start -2V --gate-end 0V --gate-points 3 --gate-limit 5mA "
      "--limit 5mA --points 4 --ch1-range 15",
      "small-fet --set GStartComboBox=-2 --set GEndComboBox=0 --set GMptsComboBox=3 "
      "--set MaxGIComboBox=5 --set MaxDIComboBox=5 --set DMptsComboBox=4 "
      "--ch1-range 15");
}

TEST_F(SetupProcessTest, TransferCurvesByNamedOptionsRunAsWithSet) {
  ExpectSameRun(
      "fet-transfer-power --gate-start -2V --gate-end 0V --gate-points 4 --gate-limit 100uA "
      "--start 2V --end 5000mV --drain-count 2 --limit 25mA --point-wait 300ms --ch1-range 15 "
      "--ch2-range 4",
      "fet-transfer-power --set GStartComboBox=-2 --set GEndComboBox=0 --set GMptsComboBox=4 "
      "--set MaxGIComboBox=100 --set DStartComboBox=2 --set DEndComboBox=5 "
      "--set DCountComboBox=2 --set MaxDIComboBox=25 --set MeasTimeComboBox=0.3 "
      "--ch1-range 15 --ch2-range 4");
  ExpectSameRun(
      "fet-transfer-small --gate-points 3 --gate-limit 5mA --start 1V --limit 2mA "
      "--ch1-range 15",
      "fet-transfer-small --set GMptsComboBox=3 --set MaxGIComboBox=5 --set DStartComboBox=1 "
      "--set MaxDIComboBox=2 --ch1-range 15");
  ExpectSameRun(
      "bjt-gummel --base-start 500mV --base-end 0.7V --base-points 5 --base-limit 100uA "
      "--collector-voltage 3V --limit 20mA --ch1-range 15 --ch2-range 4",
      "bjt-gummel --set BStartComboBox=0.5 --set BEndComboBox=0.7 --set BMptsComboBox=5 "
      "--set MaxBIComboBox=100 --set CVoltComboBox=3 --set MaxIComboBox=20 "
      "--ch1-range 15 --ch2-range 4");
}

TEST_F(SetupProcessTest, ValuesTheBoxCannotTakeAreUsageErrors) {
  const struct {
    const char* arguments;
    const char* message;
  } cases[] = {
      {"diode-ch2 --limit 20mA --ch2-range 7",
       "semitest-cli: --limit: '20mA' is beyond the full scale of the CH2 range 4.2 uA "
       "(--ch2-range 7)\n"},
      {"diode-ch2 --start 2mA",
       "semitest-cli: --start needs a voltage (V), not '2mA' (a current)\n"},
      {"diode-ch2 --base-start 20uA",
       "semitest-cli: --base-start is not an option of diode-ch2; its options: --start, --end, "
       "--points, --limit, --point-wait\n"},
      {"diode-ch2 --ch2-range 100uA", "semitest-cli: --ch2-range: no CH2 range has a full scale"},
      {"selfcheck --setup x.json",
       "semitest-cli: --setup is an option of measure, not selfcheck\n"},
  };
  for (const auto& c : cases) {
    const std::string arguments = c.arguments;
    const bool selfcheck = arguments.rfind("selfcheck", 0) == 0;
    const int status =
        selfcheck
            ? RunCommand(std::string("'") + SEMITEST_CLI_PATH + "' " + arguments + " --no-history")
            : Measure(arguments).status;
    EXPECT_EQ(status, 2) << c.arguments;
    EXPECT_THAT(Err(), ::testing::StartsWith(c.message));
  }
}

TEST_F(SetupProcessTest, HelpListsTheNamedOptionsOfEachKind) {
  ASSERT_EQ(RunCommand(std::string("'") + SEMITEST_CLI_PATH + "' --help"), 0);
  EXPECT_THAT(Out(),
              HasSubstr("  transistor:\n    --start VOLTAGE             CStartComboBox     V\n"));
  EXPECT_THAT(Out(), HasSubstr("    --base-start CURRENT        BStartComboBox     mA; uA with "
                               "--ch2-range 3 to 7\n"));
  EXPECT_THAT(Out(), HasSubstr("    --gate-limit CURRENT        MaxGIComboBox      mA\n"));
  for (const char* kind : {"  fet-transfer-power:\n", "  fet-transfer-small:\n", "  bjt-gummel:\n"})
    EXPECT_THAT(Out(), HasSubstr(kind));
  EXPECT_THAT(Out(), HasSubstr("    --drain-count N             DCountComboBox\n"));
  EXPECT_THAT(Out(), HasSubstr("    --collector-voltage VOLTAGE"));
  EXPECT_THAT(Out(), HasSubstr("  --setup FILE "));
}

}  // namespace
}  // namespace semitest
