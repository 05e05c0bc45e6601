#include "measure/ui/qt_measurement_timer.h"

#include <QTimer>

namespace semitest {

void QtMeasurementTimer::SetEnabled(bool enabled) {
  if (enabled) {
    timer_.start();
  } else {
    timer_.stop();
  }
}

}  // namespace semitest
