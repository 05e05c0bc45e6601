#include "analysis/core/fitted_curve.h"

#include <cmath>

#include "analysis/core/family_points.h"

namespace semitest::analysis {

namespace {

// Enough for the bend of a junction to look smooth at any zoom a plot shows.
constexpr int kJunctionSamples = 80;

}  // namespace

FittedCurve SampleJunction(const JunctionFit& fit, double voltsLow, double voltsHigh) {
  FittedCurve curve{"junction fit", {}};
  const double saturation = std::exp(fit.lnSaturationAmps);
  for (int i = 0; i < kJunctionSamples; ++i) {
    const double volts = voltsLow + (voltsHigh - voltsLow) * i / (kJunctionSamples - 1);
    const double amps = ShockleyCurrent(volts, saturation, fit.ideality, fit.seriesOhms);
    if (std::isfinite(amps)) curve.points.emplace_back(volts, amps);
  }
  return curve;
}

FittedCurve SampleSquareLaw(const SquareLawFit& fit, double gateVolts, double drainLow,
                            double drainHigh, double polarity) {
  FittedCurve curve{"square-law fit, Vgs = " + VoltsText(gateVolts * polarity), {}};
  const double overdrive = gateVolts - fit.pinchOffVolts;
  // The model is a straight line in Vds: its two ends draw it.
  for (const double drain : {drainLow, drainHigh}) {
    const double amps = fit.k * overdrive * overdrive * (1 + fit.lambda * drain);
    curve.points.emplace_back(drain * polarity, amps * polarity);
  }
  return curve;
}

FittedCurve SampleActiveLine(const LineFit& line, const std::string& curveName, double voltsLow,
                             double voltsHigh, double polarity) {
  FittedCurve curve{"active-region line, " + curveName, {}};
  for (const double volts : {voltsLow, voltsHigh})
    curve.points.emplace_back(volts * polarity, (line.intercept + line.slope * volts) * polarity);
  return curve;
}

}  // namespace semitest::analysis
