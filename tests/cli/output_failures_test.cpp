// The runner's -o and --trace files failing in ways that bind every user,
// root included: a plain file where a folder should be, a name longer than
// the system allows, a full disk (a file-size limit).
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/run_cli.h"
#include "support/file_size_limit.h"
#include "support/temp_folder_test.h"

namespace semitest {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using testing::WithFileSizeLimit;

constexpr std::size_t kListingLines = 10;  // header and two points

class OutputFailuresTest : public testing::TempFolderTest {
 protected:
  OutputFailuresTest() : TempFolderTest("semitest-output-failures-") {}

  void SetUp() override {
    TempFolderTest::SetUp();
    std::ofstream(folder_ / "plain") << "a plain file";
  }

  struct Result {
    int status;
    std::string out;
    std::string err;
  };
  static Result Run(const std::vector<std::string>& extra) {
    std::vector<std::string> args = {"measure", "diode-ch2", "--virtual-time", "--set",
                                     "MptsComboBox=2"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::ostringstream out;
    std::ostringstream err;
    CliHooks hooks;
    hooks.generatedAt = [] { return std::string("2026/12/12  18:30:00"); };
    const int status = RunCli(args, out, err, hooks);
    return {status, out.str(), err.str()};
  }
  static std::size_t Lines(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  }
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
};

TEST_F(OutputFailuresTest, FilesThatCannotBeMadeAreReportedForEveryUser) {
  const std::string tooLong = Path(std::string(256, 'n') + ".txt");
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* message;
    std::size_t listingLinesOnStdout;
  } cases[] = {
      // Refused before the run.
      {{"-o", Path("plain/listing.txt")}, 2, "semitest-cli: -o: the folder of ", 0},
      {{"--trace", Path("plain/trace.txt")}, 2, "semitest-cli: --trace: cannot write ", 0},
      {{"--trace", tooLong}, 2, "semitest-cli: --trace: cannot write ", 0},
      // Found when the listing is written: it goes to standard output.
      {{"-o", tooLong}, 5, "semitest-cli: could not write ", kListingLines},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const Result r = Run(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_THAT(r.err, StartsWith(c.message));
    EXPECT_EQ(Lines(r.out), c.listingLinesOnStdout);
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), {}), 1);  // only "plain"
}

// A full disk: the run goes on, ends with status 5 and keeps its listing.
TEST_F(OutputFailuresTest, AFullDiskEndsTheRunWithItsListingKept) {
  const std::string listing = Path("listing.txt");
  const std::string trace = Path("trace.txt");
  std::ofstream(listing) << "an older listing";
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"-o", listing}, "semitest-cli: could not write "},
      {{"--trace", trace}, "semitest-cli: could not write the trace to "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const std::optional<std::string> report = WithFileSizeLimit(64, [&] {
      const Result r = Run(c.args);
      return "status " + std::to_string(r.status) + "\n" + r.err + "\n--\n" +
             std::to_string(Lines(r.out));
    });
    ASSERT_TRUE(report.has_value());
    EXPECT_THAT(*report, StartsWith("status 5\n"));
    EXPECT_THAT(*report, HasSubstr(c.message));
    EXPECT_THAT(*report, ::testing::EndsWith("\n--\n" + std::to_string(kListingLines)));
  }
  std::ifstream in(listing);
  std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, "an older listing");
}

// The runner itself under a file-size limit (ulimit -f, which binds root):
// the signal the system sends at the limit does not end it half-way with the
// outputs driven and a temporary file left; the writes fail as on a full
// disk, the listing goes to standard output (a pipe, not limited) and the
// status is 5.
TEST_F(OutputFailuresTest, AFileSizeLimitIsAFullDiskForTheRunner) {
  const std::string status = Path("status");
  const std::string command = "( ulimit -f 2; '" + std::string(SEMITEST_CLI_PATH) +
                              "' measure diode-ch2 --virtual-time -o '" + Path("listing.txt") +
                              "' --trace '" + Path("trace.txt") + "' 2>'" + Path("err") +
                              "'; echo $? >&3 ) 3>'" + status + "' | cat >'" + Path("out") + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream statusIn(status);
  int runnerStatus = -1;
  statusIn >> runnerStatus;
  EXPECT_EQ(runnerStatus, 5);
  std::ifstream errIn(Path("err"));
  const std::string err((std::istreambuf_iterator<char>(errIn)), std::istreambuf_iterator<char>());
  EXPECT_THAT(err, HasSubstr("semitest-cli: could not write the trace to "));
  EXPECT_THAT(err, HasSubstr("semitest-cli: could not write " + Path("listing.txt")));
  std::ifstream outIn(Path("out"));
  const std::string out((std::istreambuf_iterator<char>(outIn)), std::istreambuf_iterator<char>());
  EXPECT_EQ(Lines(out), 28u);  // header and 20 points
  // No listing file, no temporary one: the trace and the captured streams.
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder_))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"err", "out", "plain", "status", "trace.txt"}));
}

}  // namespace
}  // namespace semitest
