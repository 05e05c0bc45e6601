#pragma once

#include <chrono>

namespace semitest {

// Time as the measurements see it: a monotonic clock and a sleep. Tests and
// the headless runner's --virtual-time use VirtualClock, where sleeping
// advances the time instantly.
class Clock {
 public:
  using Duration = std::chrono::nanoseconds;
  virtual ~Clock() = default;
  virtual Duration Now() = 0;
  virtual void Sleep(Duration d) = 0;
  // True when the clock's time is the wall's: only then may a wait block
  // for events from outside (a virtual run never waits for the window system).
  virtual bool RunsInRealTime() const = 0;
};

class SteadyClock : public Clock {
 public:
  Duration Now() override;
  void Sleep(Duration d) override;
  bool RunsInRealTime() const override { return true; }
};

class VirtualClock : public Clock {
 public:
  Duration Now() override { return now_; }
  void Sleep(Duration d) override { now_ += d; }
  bool RunsInRealTime() const override { return false; }
  void Advance(Duration d) { now_ += d; }

 private:
  Duration now_{0};
};

}  // namespace semitest
