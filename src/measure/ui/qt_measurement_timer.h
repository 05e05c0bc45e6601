#pragma once

#include "measure/core/start_measure.h"

class QTimer;

namespace semitest {

// The main window's periodic read-back timer as START switches it.
class QtMeasurementTimer : public MeasurementTimer {
 public:
  explicit QtMeasurementTimer(QTimer& timer) : timer_(timer) {}
  void SetEnabled(bool enabled) override;

 private:
  QTimer& timer_;
};

}  // namespace semitest
