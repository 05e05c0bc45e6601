#include "cli/live_output.h"

#include <gtest/gtest.h>

#include <sstream>

namespace semitest {
namespace {

using std::chrono::seconds;

TEST(ProgressText, PointsElapsedAndTimeLeft) {
  struct Case {
    int done;
    int total;
    long elapsed;
    const char* expected;
  };
  const Case cases[] = {
      {0, 20, 0, "0/20 points, 0:00 elapsed, --:-- left"},
      {1, 20, 3, "1/20 points, 0:03 elapsed, 0:57 left"},
      {10, 20, 75, "10/20 points, 1:15 elapsed, 1:15 left"},
      {20, 20, 150, "20/20 points, 2:30 elapsed, 0:00 left"},
      {1, 100, 40, "1/100 points, 0:40 elapsed, 1:06:00 left"},
      {3, 4, 2, "3/4 points, 0:02 elapsed, 0:00 left"},  // 0.67 s left
      {0, 0, 0, "0/0 points, 0:00 elapsed, --:-- left"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ProgressText(c.done, c.total, seconds(c.elapsed)), c.expected);
  // Whole seconds shown, the time left reckoned from the exact time.
  EXPECT_EQ(ProgressText(1, 3, std::chrono::milliseconds(1900)),
            "1/3 points, 0:01 elapsed, 0:03 left");
}

class LiveOutputTest : public ::testing::Test {
 protected:
  std::chrono::steady_clock::time_point now_{};
  LiveOutput::Now clock_ = [this] { return now_; };
  std::ostringstream listing_;
  std::ostringstream err_;
};

// On a terminal the progress line is redrawn in place, moved out of the way
// of every listing line and message, and cleared at the end.
TEST_F(LiveOutputTest, OnATerminalTheProgressLineIsRedrawnInPlace) {
  LiveOutput live(&listing_, err_, true, clock_);
  const std::string first = "0/2 points, 0:00 elapsed, --:-- left";
  const std::string blank(first.size(), ' ');
  live.LineAppended("! header");
  EXPECT_EQ(err_.str(), "");  // no progress before the run sets its total
  live.ProgressChanged(0, 2);
  EXPECT_EQ(err_.str(), "\r" + first);

  now_ += seconds(4);
  live.ProgressChanged(1, 2);
  live.LineAppended("data 1");
  live.MessageComing();
  EXPECT_EQ(listing_.str(), "! header\ndata 1\n");
  // The shorter line blanks out the rest of the longer one before it.
  const std::string second = "1/2 points, 0:04 elapsed, 0:04 left";
  ASSERT_EQ(second.size() + 1, first.size());
  EXPECT_EQ(err_.str(), "\r" + first + "\r" + second + " " + "\r" + blank + "\r" + "\r" + second +
                            "\r" + std::string(second.size(), ' ') + "\r");

  err_.str("");
  live.Tick();  // less than a second since the last drawing
  EXPECT_EQ(err_.str(), "");
  now_ += seconds(1);
  live.Tick();
  const std::string third = "1/2 points, 0:05 elapsed, 0:05 left";
  EXPECT_EQ(err_.str(), "\r" + third);
  live.Finish();
  EXPECT_EQ(err_.str(), "\r" + third + "\r" + std::string(third.size(), ' ') + "\r");
}

TEST_F(LiveOutputTest, OffATerminalOnlyTheListingIsWritten) {
  LiveOutput live(&listing_, err_, false, clock_);
  live.ProgressChanged(0, 2);
  live.LineAppended("! header");
  now_ += seconds(2);
  live.Tick();
  live.MessageComing();
  live.Finish();
  EXPECT_EQ(listing_.str(), "! header\n");
  EXPECT_EQ(err_.str(), "");
  EXPECT_FALSE(live.ListingFailed());
}

TEST_F(LiveOutputTest, ListingThatCannotBeWrittenIsReported) {
  LiveOutput live(&listing_, err_, false, clock_);
  listing_.setstate(std::ios::badbit);
  live.LineAppended("! header");
  EXPECT_TRUE(live.ListingFailed());
}

}  // namespace
}  // namespace semitest
