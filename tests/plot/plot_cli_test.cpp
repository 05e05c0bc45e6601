// semitest-cli --plot and --csv, run as scripts run them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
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

// Failures that bind every user, root included: a plain file where the folder
// should be is refused before the run; a name longer than the system allows
// is found when the file is written, after the listing went to standard
// output, and ends the run with status 5.
TEST_F(PlotCliTest, PictureAndCsvFilesThatCannotBeMadeAreReportedForEveryUser) {
  std::ofstream(folder_ / "plain") << "a plain file";
  const std::string tooLong = std::string(256, 'n');
  struct Case {
    std::string option;
    std::string file;
    int status;
    const char* message;
  } cases[] = {
      {"--plot", "plain/d.png", 2, "semitest-cli: --plot: the folder of "},
      {"--csv", "plain/d.csv", 2, "semitest-cli: --csv: the folder of "},
      {"--plot", tooLong + ".png", 5, "semitest-cli: could not write the plot: "},
      {"--csv", tooLong + ".csv", 5, "semitest-cli: could not write the CSV: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option + " " + c.file);
    EXPECT_EQ(Run("measure diode-ch2 --virtual-time --set MptsComboBox=2 " + c.option + " '" +
                  (folder_ / c.file).string() + "'"),
              c.status);
    EXPECT_EQ(Err().rfind(c.message, 0), 0u) << Err();
    const std::string out = ReadFile(folder_ / "out");
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), c.status == 5 ? 10 : 0);
  }
  // Nothing but the plain file and the captured streams.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 3);
}

}  // namespace
}  // namespace semitest
