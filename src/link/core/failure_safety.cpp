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

void SetVoltagesToZero(Controller& controller, InstrumentState& state) {
  state.PortData = SetVoltagesToZero(controller, state.PortHandle, state.WaitTime, state.PortData);
}

}  // namespace semitest
