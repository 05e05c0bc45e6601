#pragma once

#include <QObject>

class QSocketNotifier;

namespace semitest {

// SIGTERM, SIGHUP and SIGINT, delivered as `received` on the GUI thread: the
// handler only writes the signal's number into a pipe the event loop
// watches, so the program ends through its own stop path, in a wait as
// anywhere else. SIGHUP and SIGINT that were ignored when the program started
// (nohup, a background job) stay ignored. One object at a time.
class TerminationSignals : public QObject {
  Q_OBJECT

 public:
  explicit TerminationSignals(QObject* parent = nullptr);
  ~TerminationSignals() override;  // the default handling comes back
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

 signals:
  void received(int signalNumber);

 private:
  void Drain();

  int readFd_ = -1;
  QSocketNotifier* notifier_ = nullptr;
};

// A file that passes the size limit (ulimit -f) then fails its write, which
// the program reports, instead of killing the program with its outputs driven.
void IgnoreFileSizeLimitSignal();

}  // namespace semitest
