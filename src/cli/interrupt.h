#pragma once

namespace semitest {

// Ctrl-C (SIGINT, and SIGTERM or SIGHUP) during a run becomes a STOP request, so the
// sweep's own stop path sets the outputs back before the port is closed. The
// handlers stay installed, so a later signal is one more request, never the
// default death with the outputs live; and they do not restart an interrupted
// system call, so a write blocked on a reader that stopped reading returns
// and the run can stop. A run started with SIGINT or SIGHUP ignored (in the
// background, under nohup) keeps ignoring it.
void InstallInterruptHandler();
bool InterruptRequested();

// Writing to a standard output or error nobody reads any more (a closed pipe)
// or past a file-size limit fails with an error instead of killing the
// program in the middle of a run, with the outputs live and the listing
// unwritten; the run treats it as a full disk.
void IgnoreWriteFailureSignals();

}  // namespace semitest
