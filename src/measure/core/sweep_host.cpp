#include "measure/core/sweep_host.h"

#include <algorithm>

namespace semitest {

void SweepHost::ProcessEventsAndWait(Clock::Duration pass, Clock::Duration deadline, Clock& clock,
                                     const bool& stopRequested) {
  ProcessEvents();
  // A STOP the events just delivered ends the wait now, not a pass later.
  if (stopRequested) return;
  const Clock::Duration left = deadline - clock.Now();
  if (left > Clock::Duration::zero()) clock.Sleep(std::min(pass, left));
}

}  // namespace semitest
