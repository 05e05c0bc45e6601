#include "measure/core/delay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "recording_host.h"

namespace semitest {
namespace {

using std::chrono::milliseconds;
using testing::RecordingHost;

class SleepRecordingClock : public VirtualClock {
 public:
  std::vector<Duration> sleeps;
  void Sleep(Duration d) override {
    sleeps.push_back(d);
    VirtualClock::Sleep(d);
  }
};

struct DelayTest : ::testing::Test {
  InstrumentState state;
  SleepRecordingClock clock;
  RecordingHost host{state, &clock};
};

TEST_F(DelayTest, NonPositiveWaitReturnsAtOnceWithoutProcessingEvents) {
  for (int32_t ms : {0, -1, -1000}) {
    state.StopRequested = true;
    EXPECT_TRUE(Delay(ms, state, host, clock)) << ms;
    EXPECT_FALSE(state.StopRequested);
  }
  EXPECT_EQ(host.eventPasses, 0);
  EXPECT_EQ(host.waitsStarted, 0);
  EXPECT_EQ(clock.Now(), Clock::Duration::zero());
}

TEST_F(DelayTest, EachRealWaitIsAnnouncedOnceBeforeItsFirstPass) {
  std::vector<int> seenByPasses;
  host.onEvents = [&] { seenByPasses.push_back(host.waitsStarted); };
  Delay(20, state, host, clock);
  Delay(0, state, host, clock);
  Delay(20, state, host, clock);
  EXPECT_EQ(seenByPasses, (std::vector<int>{1, 1, 2, 2}));
}

TEST_F(DelayTest, StopBeforeTheWaitIsForgotten) {
  state.StopRequested = true;
  EXPECT_TRUE(Delay(200, state, host, clock));
  EXPECT_EQ(clock.Now(), milliseconds(200));
  EXPECT_EQ(host.eventPasses, 20);
}

TEST_F(DelayTest, StopDuringTheWaitEndsItWithinOnePass) {
  int passes = 0;
  host.onEvents = [&] {
    if (++passes == 3) state.StopRequested = true;
  };
  EXPECT_FALSE(Delay(1000, state, host, clock));
  // Two sleeps between the passes; none after the pass that saw the STOP.
  EXPECT_EQ(clock.Now(), milliseconds(20));
  EXPECT_TRUE(state.StopRequested);
}

TEST_F(DelayTest, StopInTheLastPassStillReportsTheStop) {
  host.onEvents = [&] {
    if (clock.Now() >= milliseconds(190)) state.StopRequested = true;
  };
  EXPECT_FALSE(Delay(200, state, host, clock));
}

// The deadline is met to within one event pass, whatever the pass costs, and
// no sleep is longer than 10 ms or than the time left.
TEST_F(DelayTest, OvershootIsAtMostOneEventPass) {
  for (int costMs : {0, 1, 3, 7, 12, 250}) {
    SleepRecordingClock c;
    RecordingHost h{state, &c};
    h.eventPassCost = milliseconds(costMs);
    ASSERT_TRUE(Delay(200, state, h, c));
    const auto elapsed = c.Now();
    EXPECT_GE(elapsed, milliseconds(200)) << costMs;
    EXPECT_LE(elapsed, milliseconds(200 + costMs)) << costMs;
    for (auto s : c.sleeps) {
      EXPECT_GT(s, Clock::Duration::zero()) << costMs;
      EXPECT_LE(s, milliseconds(10)) << costMs;
    }
  }
}

TEST_F(DelayTest, RealClockWaitsAtLeastTheTime) {
  SteadyClock steady;
  const auto before = steady.Now();
  EXPECT_TRUE(Delay(30, state, host, steady));
  EXPECT_GE(steady.Now() - before, milliseconds(30));
  EXPECT_GE(host.eventPasses, 1);
}

}  // namespace
}  // namespace semitest
