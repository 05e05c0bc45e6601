#include "analysis/core/square_law_fit.h"

#include <gsl/gsl_blas.h>
#include <gsl/gsl_errno.h>
#include <gsl/gsl_matrix.h>
#include <gsl/gsl_multifit_nlinear.h>
#include <gsl/gsl_vector.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "analysis/core/line_fit.h"

namespace semitest::analysis {

namespace {

constexpr std::size_t kParameters = 3;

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

struct WorkspaceFree {
  void operator()(gsl_multifit_nlinear_workspace* w) const { gsl_multifit_nlinear_free(w); }
};
struct MatrixFree {
  void operator()(gsl_matrix* m) const { gsl_matrix_free(m); }
};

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
  fdf.p = kParameters;
  fdf.params = &data;
  gsl_multifit_nlinear_parameters settings = gsl_multifit_nlinear_default_parameters();
  // Three parameters over thousands of points: the normal equations are
  // small and well conditioned, and far quicker to solve than a QR of J.
  settings.solver = gsl_multifit_nlinear_solver_cholesky;
  std::unique_ptr<gsl_multifit_nlinear_workspace, WorkspaceFree> workspace(
      gsl_multifit_nlinear_alloc(gsl_multifit_nlinear_trust, &settings, data.size(), kParameters));
  double start[kParameters] = {startK, startPinchOff, 0};
  gsl_vector_view startView = gsl_vector_view_array(start, kParameters);
  gsl_multifit_nlinear_init(&startView.vector, &fdf, workspace.get());
  int info = 0;
  gsl_error_handler_t* previous = gsl_set_error_handler_off();
  const int status = gsl_multifit_nlinear_driver(200, 1e-10, 1e-10, 1e-12, nullptr, nullptr, &info,
                                                 workspace.get());
  gsl_set_error_handler(previous);
  if (status != GSL_SUCCESS) {
    *why = std::string("the square-law fit did not converge: ") + gsl_strerror(status);
    return std::nullopt;
  }
  const gsl_vector* best = gsl_multifit_nlinear_position(workspace.get());
  const gsl_vector* residuals = gsl_multifit_nlinear_residual(workspace.get());
  std::unique_ptr<gsl_matrix, MatrixFree> covariance(gsl_matrix_alloc(kParameters, kParameters));
  gsl_multifit_nlinear_covar(gsl_multifit_nlinear_jac(workspace.get()), 0.0, covariance.get());
  double sumSquares = 0;
  gsl_blas_ddot(residuals, residuals, &sumSquares);
  const std::size_t freedom = data.size() - kParameters;
  const double scale = sumSquares / static_cast<double>(freedom);
  SquareLawFit fit;
  fit.k = gsl_vector_get(best, 0);
  fit.pinchOffVolts = gsl_vector_get(best, 1);
  fit.lambda = gsl_vector_get(best, 2);
  for (std::size_t i = 0; i < kParameters; ++i)
    for (std::size_t j = 0; j < kParameters; ++j)
      fit.covariance[i][j] = gsl_matrix_get(covariance.get(), i, j) * scale;
  fit.studentT95 = StudentT95(freedom);
  fit.residualRms = std::sqrt(sumSquares / static_cast<double>(data.size()));
  if (!(fit.k > 0) || !std::isfinite(fit.pinchOffVolts)) {
    *why = "the square-law fit found no positive k";
    return std::nullopt;
  }
  return fit;
}

}  // namespace semitest::analysis
