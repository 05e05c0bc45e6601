#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "measure/core/clock.h"

class QTimer;

namespace semitest {

// When a display fed at every point of a run may be repainted: at most once
// every kInterval. A run may move far faster than a screen can follow
// (thousands of points a second in virtual time), and painting at every point
// would cost more than the measurement. The owner holds what it could not
// show; `showHeld` runs once the interval is over.
class ShowPacer {
 public:
  static constexpr std::chrono::milliseconds kInterval{40};

  // `clock` measures the interval: the wall clock, also when the run itself
  // goes in virtual time, as painting costs real time.
  ShowPacer(Clock& clock, std::function<void()> showHeld);
  ~ShowPacer();
  ShowPacer(const ShowPacer&) = delete;
  ShowPacer& operator=(const ShowPacer&) = delete;

  void SetClock(Clock& clock);
  // Whether the display may be painted now: the last painting is at least
  // kInterval old.
  bool MayShowNow();
  // The display is painted now; no `showHeld` is due.
  void Shown();
  // Something is held: `showHeld` runs when the interval is over.
  void ShowHeldWhenDue();

 private:
  void TimerFired();
  // How long until the display may be painted; zero or less: now.
  Clock::Duration TimeToNextShow();

  Clock* clock_;
  std::function<void()> showHeld_;
  std::optional<Clock::Duration> lastShown_;
  std::unique_ptr<QTimer> timer_;
};

// Flushes a batch when the scope ends, an exception included: a run's last
// state is on the screen before its error box or whatever follows the run.
template <class Batch>
class FlushAtExit {
 public:
  explicit FlushAtExit(Batch& batch) : batch_(batch) {}
  ~FlushAtExit() { batch_.Flush(); }
  FlushAtExit(const FlushAtExit&) = delete;
  FlushAtExit& operator=(const FlushAtExit&) = delete;

 private:
  Batch& batch_;
};

}  // namespace semitest
