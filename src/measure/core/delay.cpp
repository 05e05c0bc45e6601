#include "measure/core/delay.h"

#include <chrono>

namespace semitest {

bool Delay(int32_t ms, InstrumentState& state, EventPump& events, Clock& clock) {
  constexpr Clock::Duration kPass = std::chrono::milliseconds(10);
  state.StopRequested = false;
  if (ms <= 0) return true;
  events.WaitStarted();

  const Clock::Duration deadline = clock.Now() + std::chrono::milliseconds(ms);
  while (clock.Now() < deadline && !state.StopRequested) {
    events.ProcessEventsAndWait(kPass, deadline, clock, state.StopRequested);
  }
  return !state.StopRequested;
}

}  // namespace semitest
