#pragma once

#include <optional>
#include <string>
#include <vector>

#include "plot/core/plot_model.h"

namespace semitest::analysis {

// A family point in SI units, in the polarity of an NPN or N-channel device.
struct FamilyPoint {
  double volts = 0;  // Vce or Vds
  double amps = 0;   // Ic or Id
  bool atLimit = false;
};

// One curve of a family: its base current (A) or gate voltage (V), in the
// same polarity, and its points sorted by voltage.
struct FamilyCurve {
  double parameter = 0;
  std::vector<FamilyPoint> points;
};

struct Family {
  // +1 for NPN and N-channel sweeps, -1 for PNP and P-channel ones: every
  // voltage, current and curve parameter here is multiplied by it.
  double polarity = 1;
  std::vector<FamilyCurve> curves;  // sorted by parameter
  double voltsLow = 0, voltsHigh = 0;
  std::size_t pointCount = 0;
};

// The family of a transistor or FET listing; nullopt with `why` when its
// current unit (or its base current's unit) is not known.
std::optional<Family> ReadFamily(const PlotModel& model, std::string* why);

// The current of a curve at `volts`, interpolated between its neighbouring
// points; nullopt outside the curve.
std::optional<double> AmpsAt(const FamilyCurve& curve, double volts);

// Whether the points either side of `volts` on the curve include one at the
// current limit.
bool NearLimit(const FamilyCurve& curve, double volts);

// "1.75 V": a voltage for messages and methods.
std::string VoltsText(double volts);

// The mean of values found one per curve, with the 95 % interval of that mean
// and the standard deviation between the curves.
struct CurveMean {
  double mean = 0;
  double low = 0, high = 0;
  double spread = 0;
};
CurveMean MeanOverCurves(const std::vector<double>& values);  // two values at least

// Linear interpolation of y at x through points sorted by x; nullopt outside.
std::optional<double> Interpolate(const std::vector<std::pair<double, double>>& xy, double x);

}  // namespace semitest::analysis
