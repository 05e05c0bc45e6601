#pragma once

#include <string>
#include <utility>
#include <vector>

#include "analysis/core/junction_fit.h"
#include "analysis/core/line_fit.h"
#include "analysis/core/square_law_fit.h"

namespace semitest::analysis {

// A fitted model sampled over the points it was fitted to, for drawing over
// them: (V, A) in the polarity of the listing.
struct FittedCurve {
  std::string name;
  std::vector<std::pair<double, double>> points;
};

// The junction's I(V) over [voltsLow, voltsHigh].
FittedCurve SampleJunction(const JunctionFit& fit, double voltsLow, double voltsHigh);

// The square law along one gate voltage's curve over [drainLow, drainHigh]
// (N-channel polarity in; the listing's polarity out).
FittedCurve SampleSquareLaw(const SquareLawFit& fit, double gateVolts, double drainLow,
                            double drainHigh, double polarity);

// A straight line Ic(Vce) through one curve's active region.
FittedCurve SampleActiveLine(const LineFit& line, const std::string& curveName, double voltsLow,
                             double voltsHigh, double polarity);

}  // namespace semitest::analysis
