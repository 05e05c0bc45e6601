#include "measure/core/sweep_host.h"

#include <algorithm>
#include <stdexcept>

namespace semitest {

void EventPump::ProcessEventsAndWait(Clock::Duration pass, Clock::Duration deadline, Clock& clock,
                                     const bool& stopRequested) {
  ProcessEvents();
  // A STOP the events just delivered ends the wait now, not a pass later.
  if (stopRequested) return;
  const Clock::Duration left = deadline - clock.Now();
  if (left > Clock::Duration::zero()) clock.Sleep(std::min(pass, left));
}

RangeDisplay& SweepHost::Ranges() const {
  if (ranges == nullptr) throw std::logic_error("this host shows no range selection");
  return *ranges;
}

}  // namespace semitest
