#include "link/core/failure_safety.h"

namespace semitest {

uint16_t SetVoltagesToZero(Controller& controller, int32_t handle, int32_t wait,
                           uint16_t portWord) {
  for (const int32_t dac : {channel::kCH1VoltageDac, channel::kCH2VoltageDac}) {
    try {
      portWord = controller.DADataSet(handle, wait, portWord, 0, dac);
    } catch (...) {
      // The failure on its way is the one to report; the other DAC may still answer.
    }
  }
  return portWord;
}

OutputsOffOnFailure::~OutputsOffOnFailure() {
  if (std::uncaught_exceptions() <= failuresAtStart_) return;
  try {
    if (beforeOff_) beforeOff_();
    uint16_t word = word_;
    for (const int32_t dac : dacs_)
      word = controller_.DADataSet(handle_, state_.WaitTime, word, 0, dac);
  } catch (...) {
    // The failure already on its way is the one to report.
  }
}

void SetVoltagesToZero(Controller& controller, InstrumentState& state) {
  state.PortData = SetVoltagesToZero(controller, state.PortHandle, state.WaitTime, state.PortData);
}

}  // namespace semitest
