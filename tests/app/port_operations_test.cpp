#include "app/core/port_operations.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/recording_controller.h"

namespace semitest {
namespace {

using ::testing::ElementsAre;

class PortOperationsTest : public ::testing::Test {
 protected:
  testing::RecordingController controller;
  InstrumentState state;
};

TEST_F(PortOperationsTest, OpenSendsWordZeroAndSecondOpenDoesNothing) {
  state.WaitTime = 700;
  state.PortData = 0x1234;
  EXPECT_EQ(OpenPort(controller, state, "COM2"), PortOpenOutcome::Opened);
  EXPECT_EQ(OpenPort(controller, state, "COM2"), PortOpenOutcome::AlreadyOpen);
  EXPECT_THAT(controller.calls,
              ElementsAre("RSPortOpen COM2 -> 1", "RSBuffClr 1", "PortDataSet 1 700 0x0000"));
  EXPECT_TRUE(state.PortOpened);
  EXPECT_EQ(state.PortData, 0);
}

// Word 0 selects CH1 index 15, both polarities negative and no CH2 range:
// that is what the program records as sent, whatever was sent before.
TEST_F(PortOperationsTest, OpenRecordsWhatWordZeroSelects) {
  state.CH1RangeSent = 3;
  state.CH2RangeSent = 2;
  state.CH1PolChanged = state.CH2PolChanged = false;
  ASSERT_EQ(OpenPort(controller, state, "COM1"), PortOpenOutcome::Opened);
  EXPECT_EQ(state.CH1RangeSent, 15);
  EXPECT_EQ(state.CH2RangeSent, kRangeUnknown);
  EXPECT_TRUE(state.CH1PolChanged);
  EXPECT_TRUE(state.CH2PolChanged);

  // Already open: nothing is written, so nothing recorded changes.
  state.CH1RangeSent = 0;
  state.CH2RangeSent = 0;
  state.CH1PolChanged = state.CH2PolChanged = false;
  OpenPort(controller, state, "COM1");
  EXPECT_EQ(state.CH1RangeSent, 0);
  EXPECT_EQ(state.CH2RangeSent, 0);
  EXPECT_FALSE(state.CH1PolChanged);
}

TEST_F(PortOperationsTest, FailedOpenLeavesPortClosedWithHandleMinusOne) {
  controller.openResult = -1;
  state.PortData = 0x00C0;
  EXPECT_EQ(OpenPort(controller, state, "COM3"), PortOpenOutcome::Failed);
  EXPECT_THAT(controller.calls, ElementsAre("RSPortOpen COM3 -> -1"));
  EXPECT_FALSE(state.PortOpened);
  EXPECT_EQ(state.PortHandle, -1);
  EXPECT_EQ(state.PortData, 0x00C0);
  // A later attempt tries again.
  controller.openResult = 5;
  EXPECT_EQ(OpenPort(controller, state, "COM3"), PortOpenOutcome::Opened);
  EXPECT_EQ(state.PortHandle, 5);
}

TEST_F(PortOperationsTest, CloseWithNoPortOpenStillClosesAndRequestsStop) {
  state.PortData = 0x00C0;
  ClosePort(controller, state);
  EXPECT_THAT(controller.calls, ElementsAre("RSPortClose 0"));
  EXPECT_TRUE(state.StopRequested);
  EXPECT_EQ(state.PortData, 0);
  EXPECT_FALSE(state.PortOpened);
}

TEST_F(PortOperationsTest, ExitClosesOnlyAnOpenPort) {
  EXPECT_FALSE(ClosePortIfOpen(controller, state));
  EXPECT_TRUE(controller.calls.empty());
  OpenPort(controller, state, "COM1");
  controller.Clear();
  EXPECT_TRUE(ClosePortIfOpen(controller, state));
  EXPECT_THAT(controller.calls, ElementsAre("RSPortClose 1"));
  EXPECT_FALSE(state.PortOpened);
}

}  // namespace
}  // namespace semitest
