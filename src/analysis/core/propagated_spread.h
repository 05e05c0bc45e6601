#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace semitest::analysis {

// The 95 % half-width of a value computed from three fitted parameters:
// t * sqrt(g' C g) for the value's gradient g and the parameters' covariance C.
inline double PropagatedSpread(const std::array<std::array<double, 3>, 3>& covariance,
                               double studentT95, const std::array<double, 3>& gradient) {
  double variance = 0;
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j) variance += gradient[i] * covariance[i][j] * gradient[j];
  return studentT95 * std::sqrt(std::max(0.0, variance));
}

}  // namespace semitest::analysis
