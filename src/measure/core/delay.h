#pragma once

#include <cstdint>

#include "link/core/instrument_state.h"
#include "measure/core/clock.h"
#include "measure/core/sweep_host.h"

namespace semitest {

// Waits ms milliseconds on a monotonic clock while the host keeps processing
// window events (this is where STOP is handled during a measurement).
// Clears StopRequested on entry; returns true when the wait ran out, false
// when a stop was requested during it. A wait of 0 ms or less returns true at
// once without processing events. Between passes it waits for events for
// 10 ms, or the time left when that is shorter (SweepHost::WaitForEvents), so
// a wait ends at most one event-processing pass after its deadline; a STOP
// ends it in the pass, or the wait for events, that delivered it.
bool Delay(int32_t ms, InstrumentState& state, SweepHost& host, Clock& clock);

}  // namespace semitest
