#include "analysis/core/square_law_fit.h"

#include <gsl/gsl_errno.h>
#include <gsl/gsl_matrix.h>
#include <gsl/gsl_multifit_nlinear.h>
#include <gsl/gsl_vector.h>

#include <algorithm>
#include <cmath>

#include "analysis/core/least_squares.h"
#include "analysis/core/line_fit.h"

namespace semitest::analysis {

namespace {

constexpr std::size_t kParameters = kFitParameters;

int Residuals(const gsl_vector* parameters, void* data, gsl_vector* residuals) {
  const auto& points = *static_cast<const std::vector<SaturatedPoint>*>(data);
  const double k = gsl_vector_get(parameters, 0);
  const double pinchOff = gsl_vector_get(parameters, 1);
  const double lambda = gsl_vector_get(parameters, 2);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const double overdrive = std::max(0.0, points[i].gateVolts - pinchOff);
    const double model = k * overdrive * overdrive * (1 + lambda * points[i].drainVolts);
    gsl_vector_set(residuals, i, model - points[i].amps);
  }
  return GSL_SUCCESS;
}

int Jacobian(const gsl_vector* parameters, void* data, gsl_matrix* jacobian) {
  const auto& points = *static_cast<const std::vector<SaturatedPoint>*>(data);
  const double k = gsl_vector_get(parameters, 0);
  const double pinchOff = gsl_vector_get(parameters, 1);
  const double lambda = gsl_vector_get(parameters, 2);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const double overdrive = std::max(0.0, points[i].gateVolts - pinchOff);
    const double modulation = 1 + lambda * points[i].drainVolts;
    gsl_matrix_set(jacobian, i, 0, overdrive * overdrive * modulation);
    gsl_matrix_set(jacobian, i, 1, -2 * k * overdrive * modulation);
    gsl_matrix_set(jacobian, i, 2, k * overdrive * overdrive * points[i].drainVolts);
  }
  return GSL_SUCCESS;
}

}  // namespace

std::optional<SquareLawFit> FitSquareLaw(const std::vector<SaturatedPoint>& points, double startK,
                                         double startPinchOff, std::string* why) {
  if (points.size() < kParameters + 1) {
    *why = "fewer than " + std::to_string(kParameters + 1) + " saturated points";
    return std::nullopt;
  }
  std::vector<SaturatedPoint> data = points;
  gsl_multifit_nlinear_fdf fdf{};
  fdf.f = Residuals;
  fdf.df = Jacobian;
  fdf.n = data.size();
  fdf.params = &data;
  int status = GSL_SUCCESS;
  const std::optional<LeastSquaresSolution> solution =
      SolveLeastSquares(fdf, {startK, startPinchOff, 0}, {.cholesky = true}, &status);
  if (!solution) {
    *why = std::string("the square-law fit did not converge: ") + gsl_strerror(status);
    return std::nullopt;
  }
  const std::size_t freedom = data.size() - kParameters;
  const double scale = solution->sumSquares / static_cast<double>(freedom);
  SquareLawFit fit;
  fit.k = solution->parameters[0];
  fit.pinchOffVolts = solution->parameters[1];
  fit.lambda = solution->parameters[2];
  for (std::size_t i = 0; i < kParameters; ++i)
    for (std::size_t j = 0; j < kParameters; ++j)
      fit.covariance[i][j] = solution->covariance[i][j] * scale;
  fit.studentT95 = StudentT95(freedom);
  fit.residualRms = std::sqrt(solution->sumSquares / static_cast<double>(data.size()));
  if (!(fit.k > 0) || !std::isfinite(fit.pinchOffVolts)) {
    *why = "the square-law fit found no positive k";
    return std::nullopt;
  }
  return fit;
}

}  // namespace semitest::analysis
