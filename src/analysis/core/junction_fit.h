#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "analysis/core/junction_points.h"

namespace semitest::analysis {

// kT/q at 25 °C.
inline constexpr double kThermalVolts = 0.0256926;

// I = Is (exp((V - I Rs) / (n Vt)) - 1), solved for I with the Lambert W
// function. NaN where no solution exists (a negative Rs too large for V).
double ShockleyCurrent(double volts, double saturationAmps, double ideality, double seriesOhms);

// The parameters' start: n and Is from the slope of ln I against V over the
// lower half of the points, Rs from the Cheung plot (dV/d ln I against I).
struct JunctionStart {
  double lnSaturationAmps = 0;
  double ideality = 0;
  double seriesOhms = 0;
};
std::optional<JunctionStart> EstimateJunctionStart(const std::vector<JunctionPoint>& points);

// The least-squares fit of ln I with every point weighted by the
// uncertainty its readings' resolution gives it.
struct JunctionFit {
  double lnSaturationAmps = 0;
  double ideality = 0;
  double seriesOhms = 0;
  // Covariance of (ln Is, n, Rs), scaled by the reduced chi-square when the
  // residuals exceed what the resolution explains; the variance of Rs also
  // holds what the voltage readings' rounding leaves open.
  std::array<std::array<double, 3>, 3> covariance{};
  double residualRms = 0;  // of ln I
  double studentT95 = 0;   // two-sided 95 % quantile for the fit's degrees of freedom
};

inline constexpr std::size_t kFewestFitPoints = 5;

// nullopt with `why` when the fit cannot be made.
std::optional<JunctionFit> FitJunction(const std::vector<JunctionPoint>& points, std::string* why);

}  // namespace semitest::analysis
