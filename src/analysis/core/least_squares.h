#pragma once

#include <gsl/gsl_multifit_nlinear.h>

#include <array>
#include <optional>
#include <vector>

namespace semitest::analysis {

// The models fitted here all have three parameters.
inline constexpr std::size_t kFitParameters = 3;
using Covariance = std::array<std::array<double, kFitParameters>, kFitParameters>;

// What GSL's trust-region solver found: the parameters, the residuals at
// them, their sum of squares, and the unscaled covariance (J^T J)^-1.
struct LeastSquaresSolution {
  std::array<double, kFitParameters> parameters{};
  std::vector<double> residuals;
  double sumSquares = 0;
  Covariance covariance{};
};

struct LeastSquaresSettings {
  // Cholesky on the normal equations instead of QR of J: far quicker for
  // three parameters over thousands of points, and well conditioned there.
  bool cholesky = false;
  // A fit that reached the iteration limit is kept as it stands.
  bool keepAtIterationLimit = false;
};

// Solves `fdf` (n residuals, kFitParameters parameters) from `start` with
// GSL's error handler off; nullopt with the GSL status in *status when the
// solver or the covariance fails.
std::optional<LeastSquaresSolution> SolveLeastSquares(
    gsl_multifit_nlinear_fdf& fdf, const std::array<double, kFitParameters>& start,
    const LeastSquaresSettings& settings, int* status);

}  // namespace semitest::analysis
