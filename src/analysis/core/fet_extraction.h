#pragma once

#include "analysis/core/extraction.h"

namespace semitest::analysis {

// The transfer curve at the chosen Vds, Idss, the pinch-off voltage, gm and
// its maximum, Rds(on) and λ of a power or small FET family.
Extraction ExtractFet(const PlotModel& model, const ExtractionPoints& at);

// The constant-current pinch-off: where the transfer curve falls to this
// share of its largest current.
inline constexpr double kPinchOffCurrentShare = 0.01;

}  // namespace semitest::analysis
