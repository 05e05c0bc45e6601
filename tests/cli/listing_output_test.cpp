#include "cli/listing_output.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "cli/run_cli.h"

namespace semitest {
namespace {

const std::vector<std::string> kLines = {"! head", "0.000       ,       2.000"};

// A system without the Japanese code page must not cost the measured lines.
TEST(ListingOutputTest, EncodingFailureSendsTheListingToStandardOutput) {
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("semitest-listing-output-test-" + std::to_string(getpid()) + ".txt"))
                               .string();
  std::filesystem::remove(path);
  std::ostringstream out;
  std::ostringstream err;
  const int status = WriteListing(kLines, path, out, err, kCliStopped,
                                  [](const std::vector<std::string>&) -> EncodedListing {
                                    throw std::runtime_error("no CP932 here");
                                  });
  EXPECT_EQ(status, kCliFailed);
  EXPECT_EQ(out.str(), "! head\n0.000       ,       2.000\n");
  EXPECT_THAT(err.str(), ::testing::HasSubstr("no CP932 here"));
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(ListingOutputTest, StandardOutputThatCannotTakeTheListingIsAFailure) {
  std::ostream out(nullptr);  // every write fails
  std::ostringstream err;
  EXPECT_EQ(WriteListing(kLines, "", out, err, kCliFinished), kCliFailed);
  EXPECT_THAT(err.str(), ::testing::HasSubstr("standard output"));
}

}  // namespace
}  // namespace semitest
