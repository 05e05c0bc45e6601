// Which files a run may write, and where "-" (standard output), a FIFO or a
// device takes an output.
#include "cli/output_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/run_cli.h"
#include "support/process_test.h"

namespace semitest {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing::ReadFile;
using ::testing::StartsWith;

class OutputFilesTest : public testing::ProcessTest {
 protected:
  OutputFilesTest() : ProcessTest("semitest-output-files-") {}

  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
  // Runs the executable in the test's folder.
  int Run(const std::string& arguments) {
    return RunCommand("cd '" + folder_.string() + "' && '" + SEMITEST_CLI_PATH + "' " + arguments);
  }
};

TEST_F(OutputFilesTest, ProblemsWithTheFilesARunWouldWrite) {
  std::ofstream(Path("drv.so")) << "a controller library";
  fs::create_symlink(Path("drv.so"), Path("alias.so"));
  struct Case {
    const char* what;
    CliOptions options;
    std::optional<std::string> problem;
  };
  auto with = [](auto set) {
    CliOptions options;
    set(options);
    return options;
  };
  const std::string library = "lib:" + Path("drv.so");
  const Case cases[] = {
      {"csv to standard output beside a listing file",
       with([&](CliOptions& o) { o.outputFile = Path("l.txt"), o.csvFile = "-"; }), std::nullopt},
      {"standard output without -o", with([](CliOptions& o) { o.csvFile = "-"; }),
       "--csv -: standard output takes the listing; name a file for it with -o"},
      {"two outputs to standard output",
       with([&](CliOptions& o) { o.outputFile = Path("l.txt"), o.plotFile = o.csvFile = "-"; }),
       "--plot - and --csv -: only one output can go to standard output"},
      {"the listing file as standard output", with([](CliOptions& o) { o.outputFile = "-"; }),
       "-o -: without -o the listing goes to standard output"},
      {"the trace as standard output", with([](CliOptions& o) { o.traceFile = "-"; }),
       "--trace -: only --plot, --csv and --extract can write to standard output"},
      {"one file twice", with([&](CliOptions& o) { o.outputFile = o.traceFile = Path("t.txt"); }),
       "--trace and -o name the same file, " + Path("t.txt")},
      {"the listing onto the library",
       with([&](CliOptions& o) { o.instrument = library, o.outputFile = Path("drv.so"); }),
       "-o and --instrument name the same file, " + Path("drv.so")},
      {"the trace onto the library through a link",
       with([&](CliOptions& o) { o.instrument = library, o.traceFile = Path("alias.so"); }),
       "--trace and --instrument name the same file, " + Path("alias.so")},
      {"a picture onto a library not made yet, by its resolved name", with([&](CliOptions& o) {
         o.instrument = "lib:" + Path("sub/../new.so"), o.plotFile = Path("new.so");
       }),
       "--plot and --instrument name the same file, " + Path("new.so")},
      {"a library named without a folder is in the current one",
       with([](CliOptions& o) { o.instrument = "lib:here.so", o.csvFile = "./here.so"; }),
       "--csv and --instrument name the same file, ./here.so"},
  };
  fs::create_directory(Path("sub"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(OutputFilesProblem(c.options), c.problem);
  }
}

// A listing onto the library it was measured with would replace the driver,
// a trace onto it would truncate the code the runner is executing.
TEST_F(OutputFilesTest, TheLoadedLibraryIsNeverWritten) {
  fs::copy_file(SIM_PLUGIN_PATH, Path("drv.so"));
  const std::string library = ReadFile(Path("drv.so"));
  for (const char* option : {"-o", "--trace", "--csv"}) {
    SCOPED_TRACE(option);
    EXPECT_EQ(Run(std::string("measure diode-ch2 --virtual-time --instrument lib:drv.so ") +
                  option + " drv.so"),
              2);
    EXPECT_THAT(Err(), StartsWith("semitest-cli: "));
    EXPECT_THAT(Err(), HasSubstr("--instrument name the same file, drv.so"));
    EXPECT_EQ(ReadFile(Path("drv.so")), library);
  }
}

// A FIFO or a device is written straight, not replaced by a plain file.
TEST_F(OutputFilesTest, AFifoOrADeviceTakesTheOutputStraight) {
  ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
  const std::string cli = std::string("'") + SEMITEST_CLI_PATH + "'";
  EXPECT_EQ(Run("measure diode-ch2 --virtual-time -o /dev/null --csv /dev/null"), 0);
  EXPECT_EQ(Out(), "");
  EXPECT_EQ(Err(), "");
  // The reader gives up after a minute, so a runner that never opens the
  // FIFO fails the test instead of hanging it.
  EXPECT_EQ(RunCommand("cd '" + folder_.string() + "' && { timeout 60 cat fifo > got & " + cli +
                       " measure diode-ch2 --virtual-time --set MptsComboBox=2 -o fifo; s=$?; "
                       "wait; exit $s; }"),
            0);
  EXPECT_EQ(Err(), "");
  EXPECT_TRUE(fs::is_fifo(Path("fifo")));
  const std::string got = ReadFile(Path("got"));
  EXPECT_THAT(got, StartsWith("! "));
  EXPECT_THAT(got, HasSubstr("\r\n! Number of the Points :  2 pts\r\n"));
}

#ifdef SEMITEST_CLI_DRAWS
// PNG stores its width and height big-endian at bytes 16 and 20.
int PngSide(const std::string& png, std::size_t at) {
  int side = 0;
  for (std::size_t i = at; i < at + 4; ++i) side = side * 256 + static_cast<unsigned char>(png[i]);
  return side;
}
#endif

TEST_F(OutputFilesTest, PlotOrCsvOnStandardOutput) {
  EXPECT_EQ(Run("measure diode-ch2 --virtual-time --set MptsComboBox=2 -o l.txt --csv -"), 0);
  EXPECT_EQ(Err(), "");
  EXPECT_THAT(Out(), StartsWith("Set voltage (V),Set current (mA),"));
  EXPECT_THAT(ReadFile(Path("l.txt")), StartsWith("! "));

#ifdef SEMITEST_CLI_DRAWS
  EXPECT_EQ(Run("measure diode-ch2 --virtual-time -o l.txt --plot - --plot-size 320x200"), 0);
  EXPECT_EQ(Err(), "");
  const std::string png = Out();
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_EQ(PngSide(png, 16), 320);
  EXPECT_EQ(PngSide(png, 20), 200);
#endif

  // A listing file that cannot be written takes standard output; the CSV
  // meant for it is left out rather than mixed in.
  const std::string tooLong(256, 'n');
  EXPECT_EQ(Run("measure diode-ch2 --virtual-time --set MptsComboBox=2 -o " + tooLong + " --csv -"),
            5);
  EXPECT_THAT(Out(), StartsWith("! "));
  EXPECT_THAT(Out(), ::testing::Not(HasSubstr("Set voltage")));
  EXPECT_THAT(Err(), HasSubstr("semitest-cli: could not write the CSV: standard output holds the "
                               "listing instead\n"));
}

TEST_F(OutputFilesTest, PlotSizesThatAreRefused) {
  for (const char* size :
       {"0x200", "320", "320x", "x200", "15x200", "320x8193", "3e2x200", "320x200x1", "-320x200"}) {
    SCOPED_TRACE(size);
    std::ostringstream out, err;
    EXPECT_EQ(
        RunCli({"measure", "diode-ch2", "--plot", Path("p.png"), "--plot-size", size}, out, err),
        kCliUsageError);
    EXPECT_THAT(err.str(), StartsWith("semitest-cli: --plot-size needs WIDTHxHEIGHT, each a whole "
                                      "number from 16 to 8192, not '"));
  }
  std::ostringstream out, err;
  EXPECT_EQ(RunCli({"measure", "diode-ch2", "--plot-size", "320x200"}, out, err), kCliUsageError);
  EXPECT_THAT(err.str(), StartsWith("semitest-cli: --plot-size: it is the size of --plot's"));
}

}  // namespace
}  // namespace semitest
