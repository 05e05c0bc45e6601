#pragma once

#include <string>
#include <vector>

#include "plot/core/plot_model.h"

namespace semitest::analysis {

// A diode point in SI units with the size of its reading's resolution.
struct JunctionPoint {
  double volts = 0;
  double amps = 0;
  double voltsStep = 0;  // the voltage reading's resolution, V
  double ampsStep = 0;   // the current reading's resolution, A
};

// The diode points a fit can use: forward (positive voltage and current),
// at least kNoiseFloorCounts counts of their range above zero, and not at the
// current limit; sorted by voltage.
std::vector<JunctionPoint> ForwardJunctionPoints(const PlotModel& model);

// A model's current unit in amperes ("mA" -> 1e-3); 0 when unknown.
double AmpsPerCurrentUnit(const PlotModel& model);
// "mA" -> 1e-3; 0 for an unknown unit.
double AmpsPerUnit(const std::string& unit);

inline constexpr double kNoiseFloorCounts = 10;
// The ADC: 5.1 mV per count; a current range's full scale is 2000 counts.
inline constexpr double kVoltsPerCount = 5.1e-3;
inline constexpr double kCountsAtFullScale = 2000;

}  // namespace semitest::analysis
