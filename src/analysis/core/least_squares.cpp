#include "analysis/core/least_squares.h"

#include <gsl/gsl_blas.h>
#include <gsl/gsl_errno.h>
#include <gsl/gsl_matrix.h>
#include <gsl/gsl_vector.h>

#include <memory>

namespace semitest::analysis {
namespace {

using MatrixPtr = std::unique_ptr<gsl_matrix, decltype(&gsl_matrix_free)>;
using WorkspacePtr =
    std::unique_ptr<gsl_multifit_nlinear_workspace, decltype(&gsl_multifit_nlinear_free)>;

}  // namespace

std::optional<LeastSquaresSolution> SolveLeastSquares(
    gsl_multifit_nlinear_fdf& fdf, const std::array<double, kFitParameters>& start,
    const LeastSquaresSettings& settings, int* status) {
  fdf.p = kFitParameters;
  gsl_multifit_nlinear_parameters parameters = gsl_multifit_nlinear_default_parameters();
  if (settings.cholesky) parameters.solver = gsl_multifit_nlinear_solver_cholesky;
  WorkspacePtr workspace(
      gsl_multifit_nlinear_alloc(gsl_multifit_nlinear_trust, &parameters, fdf.n, kFitParameters),
      &gsl_multifit_nlinear_free);
  std::array<double, kFitParameters> initial = start;
  gsl_vector_view initialView = gsl_vector_view_array(initial.data(), kFitParameters);
  MatrixPtr covariance(gsl_matrix_alloc(kFitParameters, kFitParameters), &gsl_matrix_free);

  gsl_error_handler_t* previous = gsl_set_error_handler_off();
  int info = 0;
  *status = gsl_multifit_nlinear_init(&initialView.vector, &fdf, workspace.get());
  if (*status == GSL_SUCCESS)
    *status = gsl_multifit_nlinear_driver(200, 1e-10, 1e-10, 1e-12, nullptr, nullptr, &info,
                                          workspace.get());
  if (*status == GSL_SUCCESS || (*status == GSL_EMAXITER && settings.keepAtIterationLimit))
    *status = gsl_multifit_nlinear_covar(gsl_multifit_nlinear_jac(workspace.get()), 0.0,
                                         covariance.get());
  gsl_set_error_handler(previous);
  if (*status != GSL_SUCCESS) return std::nullopt;

  LeastSquaresSolution solution;
  const gsl_vector* best = gsl_multifit_nlinear_position(workspace.get());
  for (std::size_t i = 0; i < kFitParameters; ++i) solution.parameters[i] = gsl_vector_get(best, i);
  const gsl_vector* residuals = gsl_multifit_nlinear_residual(workspace.get());
  gsl_blas_ddot(residuals, residuals, &solution.sumSquares);
  solution.residuals.resize(fdf.n);
  for (std::size_t i = 0; i < fdf.n; ++i) solution.residuals[i] = gsl_vector_get(residuals, i);
  for (std::size_t i = 0; i < kFitParameters; ++i)
    for (std::size_t j = 0; j < kFitParameters; ++j)
      solution.covariance[i][j] = gsl_matrix_get(covariance.get(), i, j);
  return solution;
}

}  // namespace semitest::analysis
