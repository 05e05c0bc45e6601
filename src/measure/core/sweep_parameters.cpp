#include "measure/core/sweep_parameters.h"

#include <cmath>
#include <limits>

#include "link/core/number_text.h"

namespace semitest {

int32_t TruncToInt32(long double value) {
  constexpr auto kMin = std::numeric_limits<int32_t>::min();
  constexpr auto kMax = std::numeric_limits<int32_t>::max();
  if (std::isnan(value)) return 0;
  if (value <= static_cast<long double>(kMin)) return kMin;
  if (value >= static_cast<long double>(kMax)) return kMax;
  return static_cast<int32_t>(value);  // truncates toward zero
}

double ReadParameter(const ParameterView& parameters, std::string_view box) {
  return static_cast<double>(ParseFloatText(parameters.Text(box)));
}

int32_t ReadCountParameter(const ParameterView& parameters, std::string_view box) {
  return TruncToInt32(ParseFloatText(parameters.Text(box)));
}

int32_t ReadWaitParameter(const ParameterView& parameters, std::string_view box) {
  long double wait = ParseFloatText(parameters.Text(box)) * 1000;
  if (!(wait >= 200)) wait = 200;  // also catches NaN
  return TruncToInt32(wait);
}

}  // namespace semitest
