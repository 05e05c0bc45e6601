#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "analysis/core/family_points.h"

namespace semitest::analysis {

// A saturated FET point: gate and drain voltage, drain current (N-channel
// polarity, SI units).
struct SaturatedPoint {
  double gateVolts = 0;
  double drainVolts = 0;
  double amps = 0;
};

// Id = k (Vgs - Vp)^2 (1 + λ Vds) fitted by least squares to saturated points.
struct SquareLawFit {
  double k = 0;  // A/V^2
  double pinchOffVolts = 0;
  double lambda = 0;  // 1/V
  // Covariance of (k, Vp, λ), scaled by the residuals.
  std::array<std::array<double, 3>, 3> covariance{};
  double studentT95 = 0;
  double residualRms = 0;  // A
};

// The fit started from `start` (k, Vp; λ starts at 0); nullopt with `why` when
// it cannot be made.
std::optional<SquareLawFit> FitSquareLaw(const std::vector<SaturatedPoint>& points, double startK,
                                         double startPinchOff, std::string* why);

}  // namespace semitest::analysis
