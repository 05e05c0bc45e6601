#include "measure/core/sweep_parameters.h"

#include "link/core/number_text.h"

namespace semitest {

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
