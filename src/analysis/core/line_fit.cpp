#include "analysis/core/line_fit.h"

#include <gsl/gsl_cdf.h>
#include <gsl/gsl_fit.h>

namespace semitest::analysis {

double StudentT95(std::size_t freedom) {
  return freedom == 0 ? 0 : gsl_cdf_tdist_Pinv(0.975, static_cast<double>(freedom));
}

std::optional<LineFit> FitLine(const std::vector<double>& x, const std::vector<double>& y) {
  if (x.size() < 2 || x.size() != y.size()) return std::nullopt;
  bool spread = false;
  for (const double value : x) spread = spread || value != x.front();
  if (!spread) return std::nullopt;
  LineFit fit;
  double sumSquares = 0;
  gsl_fit_linear(x.data(), 1, y.data(), 1, x.size(), &fit.intercept, &fit.slope,
                 &fit.varianceIntercept, &fit.covariance, &fit.varianceSlope, &sumSquares);
  fit.studentT95 = StudentT95(x.size() - 2);
  return fit;
}

}  // namespace semitest::analysis
