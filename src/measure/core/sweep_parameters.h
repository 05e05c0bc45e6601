#pragma once

#include <cstdint>
#include <string_view>

#include "measure/core/parameter_view.h"

namespace semitest {

// Reading the texts of a parameter dialog when a sweep starts. Each throws
// ConversionError for a text that is not a number.

// The number in a box, stored as a double.
double ReadParameter(const ParameterView& parameters, std::string_view box);

// A count: the number truncated toward zero. Values beyond the 32-bit range
// (and NaN, as 0) are clamped first, so the limit check that follows sees a
// value it can correct instead of an undefined conversion.
int32_t ReadCountParameter(const ParameterView& parameters, std::string_view box);

// The wait per point: seconds x 1000, at least 200 ms, truncated to whole
// milliseconds and capped at the largest 32-bit wait.
int32_t ReadWaitParameter(const ParameterView& parameters, std::string_view box);

}  // namespace semitest
