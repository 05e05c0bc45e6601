#include "cli/interrupt.h"

#include <csignal>

namespace semitest {
namespace {

volatile std::sig_atomic_t interrupted = 0;

extern "C" void OnInterrupt(int signal) {
  interrupted = 1;
  std::signal(signal, SIG_DFL);
}

}  // namespace

void InstallInterruptHandler() {
  // A run started in the background with SIGINT ignored keeps ignoring it.
  if (std::signal(SIGINT, OnInterrupt) == SIG_IGN) std::signal(SIGINT, SIG_IGN);
  std::signal(SIGTERM, OnInterrupt);
  // A closed terminal or a dropped remote session: stop as for Ctrl-C rather
  // than die with the outputs live. Under nohup SIGHUP stays ignored.
  if (std::signal(SIGHUP, OnInterrupt) == SIG_IGN) std::signal(SIGHUP, SIG_IGN);
}

void IgnoreBrokenPipes() {
  std::signal(SIGPIPE, SIG_IGN);
}

bool InterruptRequested() {
  return interrupted != 0;
}

}  // namespace semitest
