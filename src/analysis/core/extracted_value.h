#pragma once

#include <optional>
#include <string>
#include <utility>

namespace semitest::analysis {

// One extracted parameter: its value with a 95 % interval and how it was
// found, or, when the sweep cannot determine it, the reason.
struct ExtractedValue {
  std::string name;  // "Is", "n", "Rs", "Vf"
  std::string unit;  // "A", "", "Ω", "V"
  std::optional<double> value;
  // False for a value read off the curves without a fit. An undetermined
  // value can still state its interval (an Rs whose interval reaches 0).
  bool hasInterval = false;
  double low = 0;   // the 95 % interval
  double high = 0;  // (both 0 without one)
  std::string method;
  std::string reason;  // why there is no value; empty when there is one
};

inline ExtractedValue Undetermined(std::string name, std::string unit, std::string reason) {
  ExtractedValue value;
  value.name = std::move(name);
  value.unit = std::move(unit);
  value.reason = std::move(reason);
  return value;
}

inline ExtractedValue Determined(std::string name, std::string unit, double value, double low,
                                 double high, std::string method) {
  ExtractedValue result;
  result.name = std::move(name);
  result.unit = std::move(unit);
  result.value = value;
  result.hasInterval = true;
  result.low = low;
  result.high = high;
  result.method = std::move(method);
  return result;
}

// A value read off the curves (interpolated), which no fit gives an interval.
inline ExtractedValue ReadOff(std::string name, std::string unit, double value,
                              std::string method) {
  ExtractedValue result =
      Determined(std::move(name), std::move(unit), value, 0, 0, std::move(method));
  result.hasInterval = false;
  return result;
}

}  // namespace semitest::analysis
