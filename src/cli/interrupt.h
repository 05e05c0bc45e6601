#pragma once

namespace semitest {

// Ctrl-C (SIGINT, and SIGTERM or SIGHUP) during a run becomes a STOP request, so the
// sweep's own stop path sets the outputs back before the port is closed. A
// second signal ends the program at once.
void InstallInterruptHandler();
bool InterruptRequested();

// Writing to a standard output or error nobody reads any more (a closed pipe)
// fails quietly instead of killing the program in the middle of a run, with
// the outputs live and the listing unwritten.
void IgnoreBrokenPipes();

}  // namespace semitest
