#pragma once

#include "analysis/core/extraction.h"

namespace semitest::analysis {

// hFE at the chosen Vce and Ic, hFE against Ic along that Vce, the Early
// voltage, Vce(sat) at Ic/Ib = 10 and the output conductance of a
// transistor family.
Extraction ExtractTransistor(const PlotModel& model, const ExtractionPoints& at);

// Collector voltages from here on count as the active region.
inline constexpr double kActiveRegionVolts = 0.5;

}  // namespace semitest::analysis
