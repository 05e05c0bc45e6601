// semitest-cli measure --extract, analyse, and the simulator's reading noise.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run_cli.h"
#include "support/temp_folder_test.h"

namespace semitest {
namespace {

using ::testing::HasSubstr;

struct Result {
  int status;
  std::string out;
  std::string err;
};

Result RunCliWith(std::vector<std::string> args) {
  std::ostringstream out, err;
  CliHooks hooks;
  hooks.generatedAt = [] { return std::string("2026/12/13  09:00:00"); };
  const int status = RunCli(args, out, err, hooks);
  return {status, out.str(), err.str()};
}

std::vector<std::string> Measure(const std::string& kind, std::vector<std::string> more = {}) {
  std::vector<std::string> args = {"measure", kind, "--virtual-time", "--no-history"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

class AnalyseCommand : public testing::TempFolderTest {
 protected:
  AnalyseCommand() : TempFolderTest("semitest-analyse-") {}
  std::string File(const char* name) const { return (folder_ / name).string(); }
};

// The values of a saved listing are those of the run that wrote it, whether
// the listing is the CP932 file of -o or the UTF-8 lines of standard output.
TEST_F(AnalyseCommand, SavedListingGivesTheValuesOfItsRun) {
  const Result run =
      RunCliWith(Measure("diode-autorange", {"-o", File("junction.txt"), "--extract", "-"}));
  ASSERT_EQ(run.status, kCliFinished) << run.err;
  const nlohmann::json extracted = nlohmann::json::parse(run.out);
  EXPECT_EQ(extracted["kind"], "diode-autorange");
  ASSERT_EQ(extracted["values"].size(), 4u);
  EXPECT_EQ(extracted["values"][1]["name"], "n");
  EXPECT_TRUE(extracted["values"][1]["value"].is_number());
  EXPECT_EQ(extracted["values"][1]["interval95"].size(), 2u);

  const Result analysed = RunCliWith({"analyse", File("junction.txt"), "--json"});
  ASSERT_EQ(analysed.status, kCliFinished) << analysed.err;
  EXPECT_EQ(analysed.out, run.out);

  const Result utf8 = RunCliWith(Measure("diode-autorange"));
  std::ofstream(File("junction-utf8.txt"), std::ios::binary) << utf8.out;
  EXPECT_EQ(RunCliWith({"analyse", File("junction-utf8.txt"), "--json"}).out, run.out);

  const Result text = RunCliWith({"analyse", File("junction.txt"), "--at", "If=1e-4"});
  EXPECT_EQ(text.status, kCliFinished);
  EXPECT_THAT(text.out, HasSubstr("n = 1.75"));
  EXPECT_THAT(text.out, HasSubstr("fitted curve at I = 100 uA"));
}

TEST_F(AnalyseCommand, ExtractWritesAFileBesideTheListing) {
  const Result run = RunCliWith(Measure("diode-ch2", {"--extract", File("diode.json")}));
  ASSERT_EQ(run.status, kCliFinished) << run.err;
  EXPECT_THAT(run.out, HasSubstr("Measured_V(V)"));
  const nlohmann::json json = nlohmann::json::parse(testing::ReadFile(File("diode.json")));
  EXPECT_EQ(json["kind"], "diode-ch2");
  EXPECT_GT(json["points"]["used"].get<int>(), 0);
}

// A value the sweep cannot determine is null in the JSON, with its reason.
TEST_F(AnalyseCommand, UndeterminedValuesAreNullWithTheirReason) {
  const Result run = RunCliWith(
      Measure("diode-ch2", {"--set", "SDEndComboBox=0.3", "--extract", File("below.json")}));
  ASSERT_EQ(run.status, kCliFinished) << run.err;
  const nlohmann::json json = nlohmann::json::parse(testing::ReadFile(File("below.json")));
  EXPECT_TRUE(json["residual_rms_ln_i"].is_null());
  for (const nlohmann::json& value : json["values"]) {
    EXPECT_TRUE(value["value"].is_null()) << value;
    EXPECT_THAT(value["reason"].get<std::string>(), HasSubstr("0 forward points")) << value;
    EXPECT_FALSE(value.contains("interval95")) << value;
  }
}

// A transistor or small-FET listing does not name its CH2 current unit:
// analyse refuses it without --ch2-range, and with it gives the run's values.
TEST_F(AnalyseCommand, FamilyListingsNeedTheirCH2Range) {
  // The NPN and N-ch FET presets' boxes and ranges.
  const std::vector<std::pair<std::string, std::vector<std::string>>> runs = {
      {"transistor",
       {"--set", "CStartComboBox=0.5", "--set", "CEndComboBox=3.0", "--set", "BStartComboBox=20",
        "--set", "BEndComboBox=100", "--set", "MaxVComboBox=1.0", "--set", "BMptsComboBox=5",
        "--ch1-range", "15", "--ch2-range", "4"}},
      {"small-fet",
       {"--set", "GStartComboBox=-2.5", "--set", "DStartComboBox=0.5", "--set", "DEndComboBox=3.0",
        "--ch1-range", "15", "--ch2-range", "0"}}};
  for (const auto& [kind, settings] : runs) {
    const std::string listing = File((kind + ".txt").c_str());
    std::vector<std::string> more = settings;
    more.insert(more.end(), {"-o", listing, "--extract", "-"});
    const Result run = RunCliWith(Measure(kind, more));
    ASSERT_EQ(run.status, kCliFinished) << run.err;
    const nlohmann::json extracted = nlohmann::json::parse(run.out);
    EXPECT_EQ(extracted["kind"], kind);
    EXPECT_TRUE(extracted["values"][0]["value"].is_number()) << extracted["values"][0];
    EXPECT_EQ(extracted["series"].size(), 1u);

    const Result refused = RunCliWith({"analyse", listing});
    EXPECT_EQ(refused.status, kCliUsageError);
    EXPECT_THAT(refused.err, HasSubstr("give --ch2-range N"));
    EXPECT_EQ(refused.out, "");

    const Result analysed = RunCliWith(
        {"analyse", listing, "--json", "--ch1-range", "15", "--ch2-range", settings.back()});
    ASSERT_EQ(analysed.status, kCliFinished) << analysed.err;
    EXPECT_EQ(analysed.out, run.out) << kind;
  }
  // The power FET's listing names its drain current's unit.
  const Result fet = RunCliWith(Measure("power-fet", {"-o", File("fet.txt")}));
  ASSERT_EQ(fet.status, kCliFinished) << fet.err;
  const Result text = RunCliWith({"analyse", File("fet.txt"), "--at", "Vgs=-1"});
  EXPECT_EQ(text.status, kCliFinished) << text.err;
  EXPECT_THAT(text.out, HasSubstr("derivative of the fitted square law at Vgs = -1 V"));
}

// The ranges may be named by their full scales, as for measure.
TEST_F(AnalyseCommand, RangesByFullScale) {
  const std::string listing = File("npn.txt");
  const Result run = RunCliWith(
      Measure("transistor", {"--start", "0.5", "--end", "3", "--base-start", "20uA", "--base-end",
                             "0.1mA", "--base-max-voltage", "1V", "--ch1-range", "31.25mA",
                             "--ch2-range", "125uA", "-o", listing, "--extract", "-"}));
  ASSERT_EQ(run.status, kCliFinished) << run.err;
  const Result analysed =
      RunCliWith({"analyse", listing, "--json", "--ch1-range", "31.25mA", "--ch2-range",
                  "125\xC2\xB5"
                  "A"});
  ASSERT_EQ(analysed.status, kCliFinished) << analysed.err;
  EXPECT_EQ(analysed.out, run.out);
}

TEST_F(AnalyseCommand, RefusesWhatItCannotRead) {
  std::ofstream(File("notes.txt")) << "not a listing\n";
  const struct {
    std::vector<std::string> args;
    int status;
    const char* message;
  } cases[] = {
      {{"analyse"}, kCliUsageError, "analyse needs a LISTING file"},
      {{"analyse", File("missing.txt")}, kCliFailed, "missing.txt"},
      {{"analyse", File("notes.txt")}, kCliFailed, "is not a measurement listing"},
      {{"analyse", File("notes.txt"), "--at", "Vf=1"}, kCliUsageError, "--at needs If=AMPS"},
      {{"analyse", File("notes.txt"), "--at", "If=-1"}, kCliUsageError, "above 0"},
      {Measure("diode-ch2", {"--extract", "-"}), kCliUsageError, "name a file for it with -o"},
  };
  for (const auto& c : cases) {
    const Result result = RunCliWith(c.args);
    EXPECT_EQ(result.status, c.status) << c.message;
    EXPECT_THAT(result.err, HasSubstr(c.message));
  }
}

// One seed, one listing; another seed, another; without noise the option
// changes nothing.
TEST(SimulatorNoiseOption, SeedReproducesTheListing) {
  auto listing = [](std::vector<std::string> more) {
    return RunCliWith(Measure("diode-ch2", std::move(more))).out;
  };
  const std::string noisy = listing({"--sim-noise", "0.6", "--sim-seed", "5"});
  EXPECT_EQ(listing({"--sim-noise", "0.6", "--sim-seed", "5"}), noisy);
  EXPECT_NE(listing({"--sim-noise", "0.6", "--sim-seed", "6"}), noisy);
  EXPECT_NE(listing({}), noisy);
  EXPECT_EQ(listing({"--sim-noise", "0", "--sim-seed", "6"}), listing({}));

  const Result refused = RunCliWith(Measure("diode-ch2", {"--sim-noise", "-1"}));
  EXPECT_EQ(refused.status, kCliUsageError);
  EXPECT_THAT(refused.err, HasSubstr("--sim-noise needs a number from 0 to 1000"));
}

}  // namespace
}  // namespace semitest
