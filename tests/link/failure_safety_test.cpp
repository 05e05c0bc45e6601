#include "link/core/failure_safety.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/fault_injecting_controller.h"
#include "support/recording_controller.h"

namespace semitest {
namespace {

using testing::Fault;
using testing::FaultInjectingController;
using testing::RecordingController;

constexpr int32_t kDacs[] = {channel::kCH1VoltageDac, channel::kCH2VoltageDac};

struct OutputsOffOnFailureTest : ::testing::Test {
  RecordingController recorder;
  InstrumentState state;
  uint16_t word = 0x0040;
  std::vector<std::string> order;

  OutputsOffOnFailureTest() {
    state.WaitTime = 500;
    recorder.advanceLowBits = true;  // each write returns a new word
  }

  // Runs `body` under the guard over `controller`, noting when the clean-up
  // starts; returns the message of what ended it, empty when nothing did.
  template <class Body>
  std::string Run(Controller& controller, Body body) {
    try {
      const OutputsOffOnFailure guard(controller, state, 1, word, kDacs, [&] {
        order.push_back("before off, DA writes so far: " +
                        std::to_string(recorder.CallsStartingWith("DA").size()));
      });
      body();
    } catch (const std::exception& e) {
      return e.what();
    }
    return {};
  }
};

TEST_F(OutputsOffOnFailureTest, SetsTheOutputsBackOnlyWhenAFailureEndsTheOperation) {
  EXPECT_EQ(Run(recorder, [&] { word = recorder.DADataSet(1, 500, word, 100, 0); }), "");
  EXPECT_EQ(recorder.CallsStartingWith("DA").size(), 1u);
  EXPECT_TRUE(order.empty());

  recorder.calls.clear();
  EXPECT_EQ(Run(recorder,
                [&] {
                  word = 0x0041;
                  throw std::runtime_error("event handler failed");
                }),
            "event handler failed");
  EXPECT_EQ(order, std::vector<std::string>{"before off, DA writes so far: 0"});
  // Both voltages go to 0 in order, from the word the operation reached, each
  // write from the word the last one returned.
  EXPECT_EQ(recorder.CallsStartingWith("DA"),
            (std::vector<std::string>{"DADataSet 1 500 0x0041 0 0 -> 0x0042",
                                      "DADataSet 1 500 0x0042 0 2 -> 0x0043"}));
}

TEST_F(OutputsOffOnFailureTest, AFailingCleanUpEndsItAndTheFirstFailureIsTheOneReported) {
  FaultInjectingController failing(recorder);
  failing.Arm(Fault::kLinkFailure, 1);
  EXPECT_EQ(Run(failing, [] { throw std::runtime_error("run failed"); }), "run failed");
  EXPECT_TRUE(failing.Injected());
  EXPECT_TRUE(recorder.CallsStartingWith("DA").empty());
  EXPECT_EQ(failing.CallsSinceArm(), 1);
}

}  // namespace
}  // namespace semitest
