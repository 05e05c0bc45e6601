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
  double low = 0;   // the 95 % interval
  double high = 0;  // (both 0 when the value is not determined)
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

}  // namespace semitest::analysis
