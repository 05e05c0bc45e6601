// semitest-cli --plot and --csv, run as scripts run them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/process_test.h"

namespace semitest {
namespace {

using testing::ReadFile;

class PlotCliTest : public testing::ProcessTest {
 protected:
  PlotCliTest() : ProcessTest("semitest-plot-cli-") {}

  // Runs the executable without a display and with a platform that would
  // need one: the runner picks the offscreen platform itself.
  int Run(const std::string& arguments) {
    return RunCommand(std::string("env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb '") +
                      SEMITEST_CLI_PATH + "' " + arguments);
  }
  std::string File(const char* name) const { return (folder_ / name).string(); }
};

TEST_F(PlotCliTest, WritesEachPictureFormat) {
  struct Case {
    const char* file;
    const char* kind;
    std::string start;  // the format's magic bytes or header
  };
  const Case cases[] = {
      {"diode.png", "diode-ch2", std::string("\x89PNG\r\n\x1a\n", 8)},
      {"diode.SVG", "diode-ch1", "<?xml"},
      {"diode.pdf", "diode-ch2", "%PDF-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(Run(std::string("measure ") + c.kind + " --virtual-time -o '" + File("l.txt") +
                  "' --plot '" + File(c.file) + "'"),
              0);
    EXPECT_EQ(Err(), "");
    const std::string bytes = ReadFile(File(c.file));
    ASSERT_GT(bytes.size(), 1000u);
    EXPECT_EQ(bytes.substr(0, c.start.size()), c.start);
  }
  EXPECT_NE(ReadFile(File("diode.SVG")).find("</svg>"), std::string::npos);
  EXPECT_NE(ReadFile(File("diode.pdf")).find("%%EOF"), std::string::npos);
}

TEST_F(PlotCliTest, WritesTheCsvBesideTheListing) {
  EXPECT_EQ(
      Run("measure diode-ch2 --virtual-time --set MptsComboBox=5 --csv '" + File("d.csv") + "'"),
      0);
  const std::string csv = ReadFile(File("d.csv"));
  EXPECT_EQ(csv.rfind("Set voltage (V),Set current (mA),Measured voltage (V),", 0), 0u);
  // Five points, each a row of five values.
  std::size_t rows = 0;
  std::istringstream lines(csv);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && line[0] != '#' && line[0] != 'S') ++rows;
  EXPECT_EQ(rows, 5u);
}

TEST_F(PlotCliTest, RefusesBadPlotNamesBeforeTheRun) {
  EXPECT_EQ(Run("measure diode-ch2 --virtual-time --plot '" + File("d.jpg") + "'"), 2);
  EXPECT_NE(Err().find("--plot: name a .png, .svg or .pdf file"), std::string::npos);
  EXPECT_EQ(Run("measure diode-ch2 --virtual-time --plot '" + File("none/d.png") + "'"), 2);
  EXPECT_EQ(Run("measure diode-ch2 --virtual-time -o '" + File("d.png") + "' --plot '" +
                File("d.png") + "'"),
            2);
  EXPECT_FALSE(std::filesystem::exists(File("d.png")));
}

}  // namespace
}  // namespace semitest
