// The runner and the program on a controller library (--instrument lib:PATH).
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/process_test.h"

namespace semitest {
namespace {

namespace fs = std::filesystem;

using testing::ReadFile;

class PluginProcessTest : public testing::ProcessTest {
 protected:
  PluginProcessTest() : ProcessTest("semitest-plugin-") {}

  int Run(const std::string& command) { return RunCommand(command); }
};

const char kPlugin[] = SIM_PLUGIN_PATH;

// The same run, once on the simulator in the runner and once on the
// simulator library, makes the same calls with the same answers.
TEST_F(PluginProcessTest, ASweepThroughTheLibraryMakesTheSimulatorsCalls) {
  struct Case {
    const char* kind;
    const char* device;
    const char* sets;
  };
  for (const Case& run : {Case{"diode-ch2", "diode-ch2", "--set MptsComboBox=6"},
                          Case{"diode-ch1", "power-diode-ch1", "--set MptsComboBox=6"}}) {
    SCOPED_TRACE(run.kind);
    const std::string common = std::string(" measure ") + run.kind + " " + run.sets +
                               " --virtual-time --stop-at-wait 5 --trace '";
    const fs::path inProcess = folder_ / "in-process.trace";
    const fs::path library = folder_ / "library.trace";
    ASSERT_EQ(Run(std::string("'") + SEMITEST_CLI_PATH + "'" + common + inProcess.string() +
                  "' --instrument sim:" + run.device),
              1)
        << Err();
    ASSERT_EQ(Run(std::string("SEMITEST_SIM_DEVICE=") + run.device + " '" + SEMITEST_CLI_PATH +
                  "'" + common + library.string() + "' --instrument 'lib:" + kPlugin + "'"),
              1)
        << Err();
    const std::string expected = ReadFile(inProcess);
    EXPECT_THAT(expected, ::testing::HasSubstr("ADDataGet"));
    EXPECT_EQ(ReadFile(library), expected);
  }
}

// A library that cannot serve ends the runner at once: one message naming
// what is missing, status 4, no trace, no listing, nothing on stdout.
TEST_F(PluginProcessTest, ALibraryThatCannotServeStopsTheRunnerBeforeAnything) {
  const fs::path trace = folder_ / "trace.txt";
  const fs::path listing = folder_ / "listing.txt";
  const std::string files = " --trace '" + trace.string() + "' -o '" + listing.string() + "'";
  struct Case {
    std::string library;
    std::string named;
  };
  for (const Case& bad : {Case{(folder_ / "missing.so").string(), "will not load"},
                          Case{LACKING_PLUGIN_PATH, "lacks the operations RSBuffClr, ADDataGet"}}) {
    SCOPED_TRACE(bad.library);
    EXPECT_EQ(Run(std::string("'") + SEMITEST_CLI_PATH + "' measure diode-ch2 --virtual-time" +
                  files + " --instrument 'lib:" + bad.library + "'"),
              4);
    EXPECT_EQ(Out(), "");
    const std::string message = Err();
    EXPECT_THAT(message,
                ::testing::StartsWith("semitest-cli: the controller library " + bad.library));
    EXPECT_THAT(message, ::testing::HasSubstr(bad.named));
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
    EXPECT_FALSE(fs::exists(trace));
    EXPECT_FALSE(fs::exists(listing));
  }
#ifdef SEMITEST_APP_PATH
  EXPECT_EQ(Run(std::string("QT_QPA_PLATFORM=offscreen '") + SEMITEST_APP_PATH +
                "' --instrument 'lib:" + LACKING_PLUGIN_PATH + "'"),
            4);
  EXPECT_THAT(Err(), ::testing::StartsWith("semitest: the controller library "));
  EXPECT_THAT(Err(), ::testing::HasSubstr("lacks the operations RSBuffClr, ADDataGet"));
#endif
}

// A device name the simulator library does not know is refused, as
// --instrument sim:NAME refuses it, instead of measuring another device.
TEST_F(PluginProcessTest, AnUnknownDeviceInTheEnvironmentIsRefused) {
  EXPECT_EQ(Run(std::string("SEMITEST_SIM_DEVICE=bogus '") + SEMITEST_CLI_PATH +
                "' measure diode-ch2 --virtual-time --instrument 'lib:" + kPlugin + "'"),
            4);
  EXPECT_EQ(Out(), "");
  EXPECT_THAT(Err(),
              ::testing::HasSubstr("semitest_sim_plugin: SEMITEST_SIM_DEVICE: unknown "
                                   "simulated device \"bogus\"; known devices: open, short, "));
}

}  // namespace
}  // namespace semitest
