#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "measure/core/stepped_value.h"

namespace semitest {

// The set values of one swept voltage curve, as SteppedValue walks them: in
// equal steps (exactly SteppedValue's values and polarity changes), or in log
// steps, and either way optionally there and back. The polarity follows
// SteppedValue's rule on every path: positive when a value rises above zero
// on a negative supply, negative when it falls to zero or below from above.
class SweepPath {
 public:
  // Equal steps from start to end; with `back`, then the same values in
  // reverse order down to the start, the end not repeated.
  SweepPath(double start, double end, int32_t points, bool back);

  // `perDecade` points per decade of |V| from start to end, both of one sign
  // (see LogStepsProblem), the end included; values that fall on the DAC code
  // of the value before them are left out, so each code is measured once.
  static SweepPath Logarithmic(double start, double end, int32_t perDecade, bool back);

  int32_t Count() const;
  // Points on the way there.
  int32_t ThereCount() const { return thereCount_; }

  double Value() const;
  bool Positive() const;
  bool StartsPositive() const { return startsPositive_; }
  // Whether Value() is the first point of the way back.
  bool ReturnStartsHere() const;

  void Restart();
  // As SteppedValue::Advance. Past the last value of a list path, false.
  bool Advance();

 private:
  struct Point {
    double value;
    bool positive;
  };
  SweepPath(std::vector<Point> points, bool startsPositive, int32_t thereCount);
  void AddReturn();

  // Equal steps one way: the SteppedValue itself, which also knows the
  // polarity one step beyond the end.
  std::optional<SteppedValue> stepped_;
  std::vector<Point> points_;  // otherwise every value in order
  bool startsPositive_ = true;
  int32_t thereCount_ = 0;
  std::size_t at_ = 0;
};

}  // namespace semitest
