#pragma once

#include "link/core/controller.h"
#include "link/core/instrument_state.h"
#include "link/core/range_application.h"

namespace semitest::bench {

// Returns the word it was given and reads 0 on every channel: what a sweep
// costs by itself, without an instrument behind it.
class ImmediateController : public Controller {
 public:
  int32_t RSPortOpen(const char*) override { return 1; }
  void RSBuffClr(int32_t) override {}
  void RSPortClose(int32_t) override {}
  int32_t GetWaitTime(int32_t value) override { return value; }
  void PortDataSet(int32_t, int32_t, uint16_t) override {}
  uint16_t DADataSet(int32_t, int32_t, uint16_t word, int32_t, int32_t) override { return word; }
  uint32_t ADDataGet(int32_t, int32_t, uint16_t word, int32_t) override {
    return static_cast<uint32_t>(word) << 16;
  }
  uint16_t SetCH1PSPol(uint8_t, int32_t, int32_t, uint16_t word) override { return word; }
  uint16_t SetCH2PSPol(uint8_t, int32_t, int32_t, uint16_t word) override { return word; }
};

// The state of an open port with CH1 on its 31.25 mA range and CH2 on
// `ch2Range` (full scale `ch2Max`), both ranges sent: where the family and
// transfer sweeps run.
inline InstrumentState StateOnRanges(Controller& controller, int ch2Range, double ch2Max) {
  InstrumentState state;
  state.PortHandle = controller.RSPortOpen("COM1");
  state.PortOpened = true;
  state.WaitTime = 500;
  state.CH1RangeSent = state.CH1RangeSel = 15;
  state.CH1MaxCurrent = 31.25;
  state.CH2RangeSent = state.CH2RangeSel = static_cast<uint8_t>(ch2Range);
  state.CH2MaxCurrent = ch2Max;
  state.PortData =
      RangeDataSet(controller, state, state.PortHandle, state.WaitTime, 0, 15, ch2Range);
  return state;
}

}  // namespace semitest::bench
