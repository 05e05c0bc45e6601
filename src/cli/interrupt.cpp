#include "cli/interrupt.h"

#include <signal.h>

#include <csignal>

namespace semitest {
namespace {

volatile std::sig_atomic_t interrupted = 0;

extern "C" void OnInterrupt(int) {
  interrupted = 1;
}

void RequestStopOn(int signal, bool unlessIgnored) {
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART, no SA_RESETHAND
  if (unlessIgnored) {
    struct sigaction previous {};
    if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) return;
  }
  sigaction(signal, &action, nullptr);
}

void Ignore(int signal) {
  struct sigaction action {};
  action.sa_handler = SIG_IGN;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

}  // namespace

void InstallInterruptHandler() {
  RequestStopOn(SIGINT, true);
  RequestStopOn(SIGTERM, false);
  // A closed terminal or a dropped remote session: stop as for Ctrl-C.
  RequestStopOn(SIGHUP, true);
}

void IgnoreWriteFailureSignals() {
  Ignore(SIGPIPE);
  Ignore(SIGXFSZ);
}

bool InterruptRequested() {
  return interrupted != 0;
}

}  // namespace semitest
