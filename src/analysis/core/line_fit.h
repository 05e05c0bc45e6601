#pragma once

#include <optional>
#include <vector>

namespace semitest::analysis {

// y = intercept + slope x by least squares, with the parameters' covariance
// estimated from the residuals.
struct LineFit {
  double intercept = 0;
  double slope = 0;
  double varianceIntercept = 0;
  double varianceSlope = 0;
  double covariance = 0;
  double studentT95 = 0;  // for the fit's degrees of freedom; 0 for two points
};

// nullopt for fewer than two points or points all at one x.
std::optional<LineFit> FitLine(const std::vector<double>& x, const std::vector<double>& y);

// The two-sided 95 % quantile of Student's t.
double StudentT95(std::size_t freedom);

}  // namespace semitest::analysis
