#include "measure/core/stepped_value.h"

namespace semitest {

SteppedValue::SteppedValue(double start, double end, int32_t points)
    : start_(start),
      step_(static_cast<double>((static_cast<long double>(end) - start) / (points - 1))),
      startsPositive_(start > 0 || (start == 0 && end >= 0)),
      value_(start),
      positive_(startsPositive_) {}

void SteppedValue::Restart() {
  value_ = start_;
  positive_ = startsPositive_;
}

bool SteppedValue::Advance() {
  value_ = static_cast<double>(static_cast<long double>(value_) + step_);
  const bool up = value_ > 0 && !positive_;
  const bool down = value_ <= 0 && static_cast<long double>(value_) - step_ > 0;
  if (!up && !down) return false;
  positive_ = up;
  return true;
}

}  // namespace semitest
