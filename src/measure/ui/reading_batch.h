#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "link/core/readback.h"
#include "measure/core/clock.h"

class QTimer;

namespace semitest {

class FrontPanel;

// The read-back panel as a run feeds it. A run may read back far faster than
// a screen can follow (thousands of points a second in virtual time), and
// repainting the four boxes at every point would cost more than the
// measurement: a reading is shown at once when the last one shown is at least
// kInterval old; otherwise it is held (a newer one replaces it) and shown when
// the interval is over. Flush shows the held reading at once.
class ReadingBatch {
 public:
  static constexpr std::chrono::milliseconds kInterval{40};

  // `clock` measures the interval: the wall clock, also when the run itself
  // goes in virtual time, as painting costs real time.
  ReadingBatch(FrontPanel& panel, Clock& clock);
  ~ReadingBatch();
  ReadingBatch(const ReadingBatch&) = delete;
  ReadingBatch& operator=(const ReadingBatch&) = delete;

  void SetClock(Clock& clock);
  void Show(const VIReading& reading, const std::string& ch2Unit);
  void Flush();

 private:
  struct Held {
    VIReading reading;
    std::string ch2Unit;
  };

  void ShowNow(const VIReading& reading, const std::string& ch2Unit);
  void ShowHeldWhenDue();
  // How long until a reading may be shown; zero or less: now.
  Clock::Duration TimeToNextShow();

  FrontPanel& panel_;
  Clock* clock_;
  std::optional<Held> held_;
  std::optional<Clock::Duration> lastShown_;
  std::unique_ptr<QTimer> timer_;
};

// Flushes a batch when the scope ends, an exception included: a run's last
// reading is on the panel before its error box or whatever follows the run.
class ReadingBatchFlushAtExit {
 public:
  explicit ReadingBatchFlushAtExit(ReadingBatch& batch) : batch_(batch) {}
  ~ReadingBatchFlushAtExit() { batch_.Flush(); }
  ReadingBatchFlushAtExit(const ReadingBatchFlushAtExit&) = delete;
  ReadingBatchFlushAtExit& operator=(const ReadingBatchFlushAtExit&) = delete;

 private:
  ReadingBatch& batch_;
};

}  // namespace semitest
