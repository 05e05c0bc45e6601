#pragma once

namespace semitest {

// Ctrl-C (SIGINT, and SIGTERM) during a run becomes a STOP request, so the
// sweep's own stop path sets the outputs back before the port is closed. A
// second signal ends the program at once.
void InstallInterruptHandler();
bool InterruptRequested();

}  // namespace semitest
