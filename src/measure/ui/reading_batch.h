#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "link/core/readback.h"
#include "measure/core/clock.h"
#include "measure/ui/show_pacer.h"

namespace semitest {

class FrontPanel;

// The read-back panel as a run feeds it, paced by ShowPacer: a reading is
// shown at once when the last one shown is at least kInterval old; otherwise
// it is held (a newer one replaces it) and shown when the interval is over.
// Flush shows the held reading at once.
class ReadingBatch {
 public:
  static constexpr std::chrono::milliseconds kInterval = ShowPacer::kInterval;

  // `clock` measures the interval (see ShowPacer).
  ReadingBatch(FrontPanel& panel, Clock& clock);

  void SetClock(Clock& clock) { pacer_.SetClock(clock); }
  void Show(const VIReading& reading, const std::string& ch2Unit);
  void Flush();

 private:
  struct Held {
    VIReading reading;
    std::string ch2Unit;
  };

  void ShowNow(const VIReading& reading, const std::string& ch2Unit);

  FrontPanel& panel_;
  std::optional<Held> held_;
  ShowPacer pacer_;
};

using ReadingBatchFlushAtExit = FlushAtExit<ReadingBatch>;

}  // namespace semitest
