#include "app/ui/termination_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

namespace semitest {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
volatile std::sig_atomic_t writeFd = -1;

extern "C" void OnTerminationSignal(int signalNumber) {
  const int savedErrno = errno;
  const auto byte = static_cast<unsigned char>(signalNumber);
  // A full pipe already holds a signal the loop has not read yet.
  [[maybe_unused]] const ssize_t written = write(writeFd, &byte, 1);
  errno = savedErrno;
}

bool IgnoredAtStart(int signalNumber) {
  struct sigaction current {};
  return sigaction(signalNumber, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
  int fds[2];
  if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) return;
  readFd_ = fds[0];
  writeFd = fds[1];
  notifier_ = new QSocketNotifier(readFd_, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::Drain);
  struct sigaction action {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  // The event loop and the file writes retry what a signal interrupts.
  action.sa_flags = SA_RESTART;
  for (const int signalNumber : kSignals) {
    if (signalNumber != SIGTERM && IgnoredAtStart(signalNumber)) continue;
    sigaction(signalNumber, &action, nullptr);
  }
}

TerminationSignals::~TerminationSignals() {
  if (readFd_ < 0) return;
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  for (const int signalNumber : kSignals) {
    struct sigaction current {};
    if (sigaction(signalNumber, nullptr, &current) == 0 &&
        current.sa_handler == OnTerminationSignal)
      sigaction(signalNumber, &standard, nullptr);
  }
  close(writeFd);
  writeFd = -1;
  close(readFd_);
}

void TerminationSignals::Drain() {
  unsigned char bytes[16];
  ssize_t got = 0;
  while ((got = read(readFd_, bytes, sizeof bytes)) > 0) {
    for (ssize_t i = 0; i < got; ++i) emit received(bytes[i]);
  }
}

void IgnoreFileSizeLimitSignal() {
  std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace semitest
