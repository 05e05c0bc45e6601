#pragma once

#include <cstdint>

namespace semitest {

// One swept quantity, from its start to its end in equal steps, and the
// polarity of the supply that drives it: the polarity carries the sign, the
// DAC the magnitude. Extended precision for every step of the arithmetic,
// each result stored as a double: the listing's last digits depend on it.
class SteppedValue {
 public:
  SteppedValue(double start, double end, int32_t points);

  double Value() const { return value_; }
  // The polarity the supply needs for Value().
  bool Positive() const { return positive_; }
  // Positive when the start is above zero, or zero with an end of zero or
  // above.
  bool StartsPositive() const { return startsPositive_; }

  // Back to the start and its polarity.
  void Restart();

  // Moves to the next value. True when the supply's polarity changes for it:
  // to positive when the value is above zero on a negative supply, to
  // negative when it is zero or below and the value before it (taken as the
  // new value - step) was above zero.
  bool Advance();

 private:
  double start_;
  double step_;
  bool startsPositive_;
  double value_;
  bool positive_;
};

}  // namespace semitest
