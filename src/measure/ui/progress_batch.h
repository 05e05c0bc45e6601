#pragma once

#include <optional>

#include "measure/core/clock.h"
#include "measure/ui/show_pacer.h"

class QProgressBar;

namespace semitest {

// A progress bar as a run moves it at every point, paced by ShowPacer like
// the read-back panel: a position is set at once when the bar was last set at
// least kInterval ago; otherwise it is held (a newer one replaces it) and set
// when the interval is over. Flush sets the held position at once; whoever
// reads the bar or ends a run flushes first.
class ProgressBatch {
 public:
  // `clock` measures the interval (see ShowPacer).
  ProgressBatch(QProgressBar& bar, Clock& clock);

  void SetClock(Clock& clock) { pacer_.SetClock(clock); }
  void SetPosition(int position);
  void Flush();

 private:
  void SetNow(int position);

  QProgressBar& bar_;
  std::optional<int> held_;
  ShowPacer pacer_;
};

}  // namespace semitest
