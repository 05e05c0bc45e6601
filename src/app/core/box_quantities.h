#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "measure/core/sweep.h"

namespace semitest {

// The runner's named options for the boxes of a parameter dialog (--start,
// --limit, --base-start...), taking a value with or without a unit.

struct BoxOption {
  const char* option;    // "--start"
  std::string_view box;  // the box's control name
};

// The named options of a device type's dialog, in the dialog's order.
std::vector<BoxOption> BoxOptionsOf(DeviceType type);
// Whether some device type has an option of that name.
bool IsBoxOptionName(std::string_view option);

// The text `box` of `type` gets from `value`, given with `option`: a number
// without a unit as written; one with a unit converted into the unit the
// box reads in with these ranges (V, s, mA, or the CH2 range's mA or uA),
// as exact decimal digits. Throws UsageError naming the option, the value
// and, for a current, the range, when the value is not a number, has a unit
// of another dimension, or a current lies beyond the range's full scale.
std::string BoxTextOfValue(DeviceType type, std::string_view box, std::string_view option,
                           const std::string& value, int ch1Range, int ch2Range);

// --ch1-range and --ch2-range: a range index (a whole number, as before) or
// a full scale with its unit ("166.7mA", "125uA"), which picks the range
// whose full scale is within 1 % of it. Throws UsageError.
int ParseCH1RangeOption(std::string_view option, const std::string& text);
int ParseCH2RangeOption(std::string_view option, const std::string& text);

}  // namespace semitest
