// The -o file written as the run measures: the bytes the data window saves,
// the old file kept until the run ends, and every measured line kept when
// the disk or the memory runs out.
#include "cli/listing_file_output.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <new>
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
using testing::ReadFile;

// Japanese text, a character CP932 lacks (written as '?'), and plain lines.
const std::vector<std::string> kLines = {"! 測定データ", "! ×½ ✓", "0.000       ,       2.000", ""};

std::string Joined(const std::vector<std::string>& lines, const std::string& end) {
  std::string text;
  for (const std::string& line : lines) text += line + end;
  return text;
}

class ListingFileOutputTest : public testing::TempFolderTest {
 protected:
  ListingFileOutputTest() : TempFolderTest("semitest-listing-file-output-") {}

  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
  std::size_t Entries() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder_), {}));
  }
};

TEST_F(ListingFileOutputTest, TheFileTakesItsPlaceOnlyWhenTheRunEnds) {
  const std::string path = Path("listing.txt");
  std::ofstream(path) << "an older listing";
  std::ostringstream out, err;
  {
    ListingFileOutput file(path, out, err);
    for (const std::string& line : kLines) file.Append(line);
    EXPECT_EQ(ReadFile(path), "an older listing");
    EXPECT_EQ(Entries(), 2u);  // the old file and the temporary one
    ASSERT_TRUE(file.Finish());
  }
  EXPECT_EQ(ReadFile(path), EncodeListing(kLines, ListingEncoding::Cp932).bytes);
  EXPECT_EQ(Entries(), 1u);
  EXPECT_EQ(out.str() + err.str(), "");

  {
    ListingFileOutput abandoned(path, out, err);  // a run that never measured
    abandoned.Append("! never kept");
  }
  EXPECT_EQ(ReadFile(path), EncodeListing(kLines, ListingEncoding::Cp932).bytes);
  EXPECT_EQ(Entries(), 1u);
}

// A disk that fills half-way: the lines already in the temporary file are
// read back onto standard output, as they were measured, and the rest follow.
TEST_F(ListingFileOutputTest, AFullDiskSendsEveryLineToStandardOutput) {
  const std::string path = Path("listing.txt");
  std::vector<std::string> lines;
  for (int i = 0; i < 40; ++i) lines.push_back(kLines[static_cast<std::size_t>(i) % kLines.size()]);
  const std::optional<std::string> child = testing::WithFileSizeLimit(300, [&] {
    std::ostringstream out, err;
    ListingFileOutput file(path, out, err);
    for (const std::string& line : lines) file.Append(line);
    const bool finished = file.Finish();
    return std::to_string(finished) + "\n" + err.str() + "--\n" + out.str();
  });
  ASSERT_TRUE(child.has_value());
  const std::string& report = *child;
  const std::size_t split = report.find("--\n");
  ASSERT_NE(split, std::string::npos);
  EXPECT_THAT(report.substr(0, split),
              ::testing::StartsWith("0\nsemitest-cli: could not write " + path));
  // The whole lines that fitted come back as the file held them (a character
  // CP932 lacks as '?'); the one that failed and those after go out as made.
  std::string expected;
  std::size_t fileBytes = 0;
  bool full = false;
  for (const std::string& line : lines) {
    const std::string bytes = EncodeListing({line}, ListingEncoding::Cp932).bytes;
    full = full || fileBytes + bytes.size() > 300;
    fileBytes += bytes.size();
    expected += (full ? line : DecodeListing(bytes).value().at(0)) + "\n";
  }
  EXPECT_EQ(report.substr(split + 3), expected);
  EXPECT_NE(expected, Joined(lines, "\n"));  // some lines were read back
  EXPECT_EQ(Entries(), 0u);
}

// A run that cannot allocate ends with the outputs at 0 and keeps every line
// it measured: in the -o file, or on standard output without one.
TEST_F(ListingFileOutputTest, ARunOutOfMemoryKeepsEveryLineItMeasured) {
  struct Result {
    int status;
    std::string out, err;
  };
  // Fails an allocation at event pass `failAt` of the run's waits (0: none);
  // *passes counts them.
  const auto run = [](std::vector<std::string> extra, int failAt, int* passes) {
    std::vector<std::string> args = {"measure",         "transistor", "--virtual-time", "--set",
                                     "CMptsComboBox=4", "--set",      "BMptsComboBox=3"};
    args.insert(args.end(), extra.begin(), extra.end());
    CliHooks hooks;
    hooks.generatedAt = [] { return std::string("2026/12/12  18:30:00"); };
    *passes = 0;
    hooks.interruptRequested = [=]() -> bool {
      if (++*passes == failAt) throw std::bad_alloc();
      return false;
    };
    std::ostringstream out, err;
    const int status = RunCli(args, out, err, hooks);
    return Result{status, out.str(), err.str()};
  };
  int passes = 0;
  const Result whole = run({}, 0, &passes);
  ASSERT_EQ(whole.status, kCliFinished);
  const int failAt = passes / 2;  // half-way through the points
  const Result streamed = run({}, failAt, &passes);
  const Result toFile =
      run({"-o", Path("listing.txt"), "--trace", Path("trace.txt")}, failAt, &passes);
  for (const Result& r : {streamed, toFile}) {
    EXPECT_EQ(r.status, kCliFailed);
    EXPECT_THAT(r.err, HasSubstr("semitest-cli: out of memory; the measurement was ended with the "
                                 "outputs at 0, the lines measured so far are kept\n"));
  }
  // Some points were measured, not all.
  EXPECT_THAT(streamed.out, HasSubstr("CollectorMeasured_I(mA) \n0.000 "));
  EXPECT_LT(streamed.out.size(), whole.out.size());
  EXPECT_EQ(toFile.out, "");
  std::string expected = streamed.out;
  for (std::size_t at = 0; (at = expected.find('\n', at)) != std::string::npos; at += 2)
    expected.replace(at, 1, "\r\n");
  EXPECT_EQ(ReadFile(Path("listing.txt")), expected);

  const std::string trace = ReadFile(Path("trace.txt"));
  const std::size_t close = trace.rfind("RSPortClose");
  ASSERT_NE(close, std::string::npos);
  const std::string end =
      trace.substr(trace.rfind("DADataSet", trace.rfind("DADataSet", close) - 1));
  EXPECT_THAT(end, ::testing::MatchesRegex("DADataSet 1 [0-9]+ 0x[0-9A-F]{4} 0 0 -> [^\n]*\n"
                                           "DADataSet 1 [0-9]+ 0x[0-9A-F]{4} 0 2 -> [^\n]*\n"
                                           "RSPortClose 1\n"));
  EXPECT_EQ(Entries(), 2u);  // the listing and the trace, no temporary file
}

}  // namespace
}  // namespace semitest
