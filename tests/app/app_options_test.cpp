#include "app/core/app_options.h"

#include <gtest/gtest.h>

namespace semitest {
namespace {

TEST(AppOptionsTest, DefaultsToTheSimulator) {
  const AppOptions options = ParseAppOptions({});
  EXPECT_EQ(options.instrument, "sim");
  EXPECT_TRUE(options.screenshotFile.empty());
  EXPECT_FALSE(options.help);
}

TEST(AppOptionsTest, AcceptsSeparateAndJoinedValues) {
  EXPECT_EQ(ParseAppOptions({"--instrument", "sim:diode-ch2"}).instrument, "sim:diode-ch2");
  EXPECT_EQ(ParseAppOptions({"--instrument=sim"}).instrument, "sim");
  EXPECT_EQ(ParseAppOptions({"--screenshot", "a.png"}).screenshotFile, "a.png");
  EXPECT_TRUE(ParseAppOptions({"--help"}).help);
}

TEST(AppOptionsTest, RefusesUnknownArgumentsAndMissingValues) {
  EXPECT_THROW(ParseAppOptions({"--port", "COM1"}), UsageError);
  EXPECT_THROW(ParseAppOptions({"--instrument"}), UsageError);
  EXPECT_THROW(ParseAppOptions({"--instrument="}), UsageError);
  EXPECT_THROW(ParseAppOptions({"sim"}), UsageError);
  EXPECT_THROW(ParseAppOptions({"--help=yes"}), UsageError);  // a flag takes no value
  EXPECT_THROW(ParseAppOptions({"--start-measure=yes"}), UsageError);
}

}  // namespace
}  // namespace semitest

namespace semitest {
namespace {

TEST(AppOptionsTest, ReadsTheStartSettingsAsTheRunnerDoes) {
  const AppOptions options = ParseAppOptions(
      {"--virtual-time", "--start-measure", "--exit-after-run", "--kind", "transistor", "--set",
       "CMptsComboBox=200", "--set=BMptsComboBox=a=b", "--ch1-range=15", "--ch2-range", "7"});
  EXPECT_TRUE(options.virtualTime);
  EXPECT_TRUE(options.exitAfterRun);
  EXPECT_EQ(options.kind, "transistor");
  EXPECT_EQ(options.sets,
            (std::vector<BoxSetting>{{"CMptsComboBox", "200"}, {"BMptsComboBox", "a=b"}}));
  EXPECT_EQ(options.ch1Range, 15);
  EXPECT_EQ(options.ch2Range, 7);
  EXPECT_TRUE(options.kindGiven && options.ch1RangeGiven && options.ch2RangeGiven);

  const AppOptions noisy = ParseAppOptions({"--sim-noise", "0.6", "--sim-seed=3"});
  EXPECT_EQ(noisy.simNoise, 0.6);
  EXPECT_EQ(noisy.simSeed, 3u);

  const AppOptions defaults = ParseAppOptions({});
  // Remembered settings stay where the command line gives nothing.
  EXPECT_FALSE(defaults.kindGiven || defaults.ch1RangeGiven || defaults.ch2RangeGiven);
  EXPECT_EQ(defaults.simNoise, 0);  // no noise: the program as it always was
  EXPECT_EQ(defaults.simSeed, 1u);
  EXPECT_EQ(defaults.kind, "diode-ch2");  // the Device Type menu's first item
  EXPECT_FALSE(defaults.virtualTime);
  EXPECT_EQ(defaults.ch1Range, 0);
  EXPECT_EQ(defaults.ch2Range, 0);
  // The diode dialog is the default kind's.
  EXPECT_EQ(ParseAppOptions({"--set", "MptsComboBox=3"}).sets.size(), 1u);
}

// Refused before any window opens, with the runner's own messages.
TEST(AppOptionsTest, RefusesBadStartSettingsWithTheRunnersMessages) {
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--ch1-range", "16"}, "--ch1-range needs a whole number from 0 to 15, not '16'"},
      {{"--ch2-range=-1"}, "--ch2-range needs a whole number from 0 to 7, not '-1'"},
      {{"--ch2-range", "2x"}, "--ch2-range needs a whole number from 0 to 7, not '2x'"},
      {{"--ch1-range"}, "--ch1-range needs a value"},
      {{"--set", "MptsComboBox"}, "--set needs NAME=TEXT, not 'MptsComboBox'"},
      {{"--set", "=5"}, "--set needs NAME=TEXT, not '=5'"},
      {{"--set", "MptsComboBox=5\r"},
       "--set MptsComboBox: the TEXT holds a line break; a dialog box holds one line"},
      {{"--kind", "triode"},
       "unknown KIND 'triode'; one of: diode-ch2, diode-autorange, diode-ch1, transistor, "
       "power-fet, small-fet"},
      {{"--kind", "transistor", "--set", "MptsComboBox=5"},
       "the transistor dialog has no box 'MptsComboBox'; valid names: "},
      {{"--exit-after-run"}, "--exit-after-run needs --start-measure"},
      {{"--virtual-time=yes"}, "--virtual-time takes no value"},
      {{"--sim-noise", "1001"}, "--sim-noise needs a number from 0 to 1000, not '1001'"},
      {{"--sim-noise", "nan"}, "--sim-noise needs a number from 0 to 1000, not 'nan'"},
      {{"--sim-seed", "-2"}, "--sim-seed needs a whole number from 0 to 2147483647, not '-2'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.front());
    try {
      ParseAppOptions(c.args);
      ADD_FAILURE() << "accepted";
    } catch (const UsageError& error) {
      EXPECT_EQ(std::string(error.what()).substr(0, c.message.size()), c.message);
    }
  }
}

}  // namespace
}  // namespace semitest

namespace semitest {
namespace {

TEST(AppOptionsTest, LanguageIsJaOrEnAndOtherwiseTheRememberedOne) {
  EXPECT_FALSE(ParseAppOptions({}).language);
  EXPECT_EQ(ParseAppOptions({"--language", "en"}).language, Language::English);
  EXPECT_EQ(ParseAppOptions({"--language=ja"}).language, Language::Japanese);
  for (const char* bad : {"--language=fr", "--language=", "--language"}) {
    EXPECT_THROW(ParseAppOptions({bad}), UsageError) << bad;
  }
}

}  // namespace
}  // namespace semitest
