#pragma once

#include <cstdint>

#include "link/core/instrument_state.h"
#include "measure/core/clock.h"
#include "measure/core/sweep_host.h"

namespace semitest {

// Waits ms milliseconds on a monotonic clock while the event pump keeps processing
// window events (this is where STOP is handled during a measurement).
// Clears StopRequested on entry; returns true when the wait ran out, false
// when a stop was requested during it. A wait of 0 ms or less returns true at
// once without processing events. An event pass comes every 10 ms, or when
// the time is up if that is sooner (EventPump::ProcessEventsAndWait), so a
// wait ends at most one event-processing pass after its deadline; a STOP
// ends it as soon as the event that delivered it has been handled.
bool Delay(int32_t ms, InstrumentState& state, EventPump& events, Clock& clock);

}  // namespace semitest
