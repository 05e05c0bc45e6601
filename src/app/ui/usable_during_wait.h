#pragma once

#include <QString>

namespace semitest {

// Whether the action or button `control` of the window `window` (both by
// objectName) stays usable while a measurement or the offset check runs.
// The run's waits process every window's events: whatever is not listed here
// is disabled for the run, since it would open a modal window (which halts
// the run in the middle of a point with its outputs driven) or change what
// the run relies on.
bool UsableDuringWait(const QString& window, const QString& control);

}  // namespace semitest
