#include "link/core/failure_safety.h"

namespace semitest {

void SetVoltagesToZero(Controller& controller, InstrumentState& state) {
  for (const int32_t dac : {channel::kCH1VoltageDac, channel::kCH2VoltageDac}) {
    try {
      state.PortData =
          controller.DADataSet(state.PortHandle, state.WaitTime, state.PortData, 0, dac);
    } catch (...) {
      // The failure on its way is the one to report; the other DAC may still answer.
    }
  }
}

}  // namespace semitest
