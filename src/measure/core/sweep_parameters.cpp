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

double ReadParameter(SweepHost& host, std::string_view controlName) {
  return static_cast<double>(ParseFloatText(host.ParameterText(controlName)));
}

int32_t ReadCountParameter(SweepHost& host, std::string_view controlName) {
  return TruncToInt32(ParseFloatText(host.ParameterText(controlName)));
}

int32_t ReadWaitParameter(SweepHost& host, std::string_view controlName) {
  long double wait = ParseFloatText(host.ParameterText(controlName)) * 1000;
  if (!(wait >= 200)) wait = 200;  // also catches NaN
  return TruncToInt32(wait);
}

}  // namespace semitest
