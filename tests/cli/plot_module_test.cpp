// The runner loads Qt only for --plot: the drawing module it loads then, and
// what it says when the module is missing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/process_test.h"

namespace semitest {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using testing::ReadFile;

class PlotModuleTest : public testing::ProcessTest {
 protected:
  PlotModuleTest() : ProcessTest("semitest-plot-module-") {}

  // Runs the runner with the dynamic loader reporting every file it loads
  // (dlopen included) into the test's folder; returns the exit status.
  int RunLogged(const std::string& environment, const std::string& arguments) {
    return RunCommand("cd '" + folder_.string() + "' && env LD_DEBUG=files LD_DEBUG_OUTPUT=" +
                      (folder_ / "loaded").string() + " " + environment + " '" + SEMITEST_CLI_PATH +
                      "' measure diode-ch2 --virtual-time " + arguments);
  }
  // What the loader reported (one file per process).
  std::string Loaded() const {
    std::string text;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
      if (entry.path().filename().string().rfind("loaded", 0) == 0) {
        text += ReadFile(entry.path());
        fs::remove(entry.path());
      }
    }
    return text;
  }
};

TEST_F(PlotModuleTest, QtIsLoadedOnlyForAPicture) {
  EXPECT_EQ(RunLogged("", "-o l.txt --csv c.csv"), 0);
  const std::string headless = Loaded();
  EXPECT_THAT(headless, HasSubstr("libc.so"));  // the report is there
  EXPECT_THAT(headless, Not(HasSubstr("libQt6")));
  EXPECT_THAT(headless, Not(HasSubstr("semitest-cli-plot")));

  EXPECT_EQ(RunLogged("", "-o l.txt --plot p.png"), 0);
  EXPECT_EQ(Err(), "");
  const std::string drawn = Loaded();
  EXPECT_THAT(drawn, HasSubstr("semitest-cli-plot.so"));
  EXPECT_THAT(drawn, HasSubstr("libQt6Gui"));
  EXPECT_EQ(ReadFile(folder_ / "p.png").substr(0, 4), "\x89PNG");
}

// A missing module is found before the run: nothing is measured or written.
TEST_F(PlotModuleTest, AMissingModuleIsRefusedBeforeTheRun) {
  for (const char* module : {"/no/such/module.so", "/bin/sh"}) {
    SCOPED_TRACE(module);
    EXPECT_EQ(RunLogged(std::string("SEMITEST_CLI_PLOT_MODULE=") + module,
                        "-o l.txt --trace t.txt --plot p.png"),
              2);
    EXPECT_THAT(Err(), ::testing::StartsWith(std::string("semitest-cli: --plot: ")));
    EXPECT_THAT(Err(), HasSubstr(module));
    EXPECT_EQ(Out(), "");
    Loaded();
    EXPECT_FALSE(fs::exists(folder_ / "l.txt"));
    EXPECT_FALSE(fs::exists(folder_ / "t.txt"));
    EXPECT_FALSE(fs::exists(folder_ / "p.png"));
  }
}

}  // namespace
}  // namespace semitest
