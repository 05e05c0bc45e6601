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
