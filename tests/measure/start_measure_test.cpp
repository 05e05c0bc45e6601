#include "measure/core/start_measure.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <vector>

#include "link/core/number_text.h"
#include "link/core/range_application.h"
#include "link/core/ranges.h"
#include "sweep_fixture.h"

namespace semitest {
namespace {

using Lines = std::vector<std::string>;

struct RecordingTimer : MeasurementTimer {
  std::vector<bool> changes;
  void SetEnabled(bool enabled) override { changes.push_back(enabled); }
};

struct StartMeasureTest : testing::SweepFixture {
  RecordingTimer timer;
};

// The widgets DACComboBoxChange rebuilds, reduced to the manual CH2 current text.
struct ManualCurrentText : RangeView {
  std::string ch2Text = "0.01";
  void ClearLists(const SupplyChannel&) override {}
  void SetLabels(const SupplyChannel&, const std::string&, const std::string&) override {}
  std::string CurrentText(const SupplyChannel&) override { return ch2Text; }
  void SetCurrentText(const SupplyChannel&, const std::string& text) override { ch2Text = text; }
  void SetList(const SupplyChannel&, const std::vector<std::string>&) override {}
};

// CH2 was applied at 4.2 uA, then 12.5 mA was selected without SET Range: the
// 2 uA limit must not become 2/4.2 of 12.5 mA. The manual CH2 text is no
// parameter of the run, so a text that is not a number does not stop it.
TEST_F(StartMeasureTest, AppliesTheSelectionBeforeTheLimitsAreComputed) {
  for (const std::string manualText : {"0.01", "abc"}) {
    SCOPED_TRACE(manualText);
    state = InstrumentState{};
    state.PortHandle = 1;
    state.PortOpened = true;
    state.WaitTime = 500;
    state.CH2RangeSel = 7;
    state.CH2MaxCurrent = 4.2;
    host.lines.clear();
    controller.calls.clear();
    ManualCurrentText view;
    view.ch2Text = manualText;
    ASSERT_TRUE(StartMeasure(ctx, DeviceType::SmallDiode, 0, 0, timer, {}, &view));

    EXPECT_EQ(state.CH2RangeSel, 0);
    EXPECT_EQ(state.CH2MaxCurrent, 12.5);
    EXPECT_EQ(host.lines[3], "! Measured Data: Use CH2 0-12.50  mA");
    std::vector<std::string> limitWrites;
    for (const std::string& call : Summary())
      if (call.starts_with("DA3 ") && !call.starts_with("DA3 4095")) limitWrites.push_back(call);
    ASSERT_FALSE(limitWrites.empty());
    EXPECT_TRUE(limitWrites.front().starts_with("DA3 655 "));  // Trunc(2 / 12.5 * 4096)
    EXPECT_TRUE(host.messages.empty());
  }
}

TEST_F(StartMeasureTest, PortClosedRefusesAndTouchesNothing) {
  state.PortOpened = false;
  state.PortData = 0x1234;
  EXPECT_FALSE(StartMeasure(ctx, DeviceType::SmallDiode, 0, 0, timer));
  EXPECT_EQ(host.messages, Lines{kStartPortClosedMessage});
  EXPECT_EQ(host.messages[0],
            "ERROR!  シリアルポートをオープンできません。RS232Cの設定を確認してください");
  EXPECT_TRUE(controller.calls.size() == 1u);  // only the traced message
  EXPECT_TRUE(timer.changes.empty());
  EXPECT_EQ(state.PortData, 0x1234);
  EXPECT_EQ(host.dataWindowShown, 0);
}

TEST_F(StartMeasureTest, SendsTheRangesRunsTheSweepAndStoresTheWord) {
  state.CH2MaxCurrent = 420;  // as applying the 420 uA selection leaves it
  state.PortData = 0x0000;
  ASSERT_TRUE(StartMeasure(ctx, DeviceType::SmallDiode, 0, 3, timer));

  const uint16_t sent = EncodeRanges(0x0000, 0, 3);
  char portLine[16];
  std::snprintf(portLine, sizeof portLine, "PORT 0x%04X", sent);
  const Lines calls = Summary();
  EXPECT_EQ(calls.front(), portLine);
  EXPECT_EQ(state.CH2RangeSent, 3);
  EXPECT_EQ(host.lines[3], "! Measured Data: Use CH2 0-420.00  uA");
  EXPECT_EQ(state.PortData, static_cast<uint16_t>(sent | 0x0080));
  EXPECT_EQ(timer.changes, (std::vector<bool>{false, true}));
  EXPECT_FALSE(state.StopRequested);
}

TEST_F(StartMeasureTest, PowerDiodeRunsOnCH1) {
  ASSERT_TRUE(StartMeasure(ctx, DeviceType::PowerDiode, 1, 0, timer));
  EXPECT_EQ(state.CH1RangeSent, 1);
  EXPECT_EQ(host.lines[3], "! Measured Data: Use CH1 (0-500mA)");
  for (const auto& call : Summary()) {
    EXPECT_NE(call.substr(0, 3), "DA2") << call;
    EXPECT_NE(call.substr(0, 3), "DA3") << call;
  }
}

TEST_F(StartMeasureTest, TimerComesBackOnAfterAConversionError) {
  parameters[diode_box::kMaxCurrent] = "two";
  EXPECT_THROW(StartMeasure(ctx, DeviceType::SmallDiode, 0, 0, timer), ConversionError);
  EXPECT_EQ(timer.changes, (std::vector<bool>{false, true}));
  EXPECT_EQ(Summary().size(), 1u);  // the ranges were sent, nothing else
}

TEST_F(StartMeasureTest, TimerComesBackOnAfterAnyException) {
  host.onEvents = [] { throw std::runtime_error("window gone"); };
  EXPECT_THROW(StartMeasure(ctx, DeviceType::PowerDiode, 0, 0, timer), std::runtime_error);
  EXPECT_EQ(timer.changes, (std::vector<bool>{false, true}));
}

// A failure half-way (here in an event handler during the first wait) leaves
// PortData as the controller left it, not as START found it, and both
// voltages at 0.
TEST_F(StartMeasureTest, AFailureHalfWayLeavesTheControllersWordAndNoVoltage) {
  state.PortData = 0x0000;  // CH2 negative: the sweep's first call turns it positive
  host.onEvents = [] { throw std::runtime_error("window gone"); };
  EXPECT_THROW(StartMeasure(ctx, DeviceType::SmallDiode, 0, 0, timer), std::runtime_error);
  const uint16_t expected = static_cast<uint16_t>(EncodeRanges(0x0000, 0, 0) | 0x0080);
  EXPECT_EQ(state.PortData, expected);
  char ch1Off[24];
  char ch2Off[24];
  std::snprintf(ch1Off, sizeof ch1Off, "DA0 0 0x%04X", expected);
  std::snprintf(ch2Off, sizeof ch2Off, "DA2 0 0x%04X", expected);
  const Lines calls = Summary();
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[calls.size() - 2], ch1Off);
  EXPECT_EQ(calls.back(), ch2Off);
}

TEST_F(StartMeasureTest, StopBeforeStartHasNoEffect) {
  state.StopRequested = true;
  ASSERT_TRUE(StartMeasure(ctx, DeviceType::SmallDiode, 0, 0, timer));
  EXPECT_EQ(DataLines().size(), 2u);
  EXPECT_TRUE(host.messages.empty());
  EXPECT_FALSE(state.StopRequested);
}

TEST_F(StartMeasureTest, StopDuringTheRunIsVisibleAfterIt) {
  host.stopAtWait = 2;
  ASSERT_TRUE(StartMeasure(ctx, DeviceType::SmallDiode, 0, 0, timer));
  EXPECT_TRUE(state.StopRequested);
  EXPECT_EQ(DataLines().size(), 1u);
  EXPECT_EQ(timer.changes, (std::vector<bool>{false, true}));
}

// The caller learns that a sweep starts before anything is sent, and only
// when one really starts.
TEST_F(StartMeasureTest, TellsTheCallerWhenASweepReallyStarts) {
  std::size_t callsAtStart = 99;
  const auto starting = [&] { callsAtStart = controller.calls.size(); };
  ASSERT_TRUE(StartMeasure(ctx, DeviceType::SmallDiode, 0, 0, timer, starting));
  EXPECT_EQ(callsAtStart, 0u);

  callsAtStart = 99;
  state.PortOpened = false;
  EXPECT_FALSE(StartMeasure(ctx, DeviceType::SmallDiode, 0, 0, timer, starting));
  EXPECT_EQ(callsAtStart, 99u);
}

}  // namespace
}  // namespace semitest
