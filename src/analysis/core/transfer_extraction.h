#pragma once

#include "analysis/core/extraction.h"

namespace semitest::analysis {

// A FET transfer curve (Id against Vgs at the drain voltage chosen by
// ExtractionPoints::drainVolts, else the largest): Vth by extrapolating the
// tangent at the largest transconductance to Id = 0, Vth at a constant
// current, gm(max), and the subthreshold swing where the curve shows an
// exponential region.
Extraction ExtractFetTransfer(const PlotModel& model, const ExtractionPoints& at);

// A Gummel plot: β = Ic / Ib against Ic and its largest value, and the
// ideality factor and saturation current of Ic and of Ib from the slope and
// intercept of ln I against Vbe.
Extraction ExtractGummel(const PlotModel& model, const ExtractionPoints& at);

// The constant-current Vth's current when none is asked for: this share of
// the curve's largest drain current.
inline constexpr double kThresholdCurrentShare = 0.01;
// Currents below this many ADC counts of their range are not used for slopes
// of log I (a count is the range's full scale / 2000).
inline constexpr double kLogFloorCounts = 10;
// The subthreshold swing is given only where log10 Id is this straight
// against Vgs (rms of the line fit's residuals, in decades) over at least a
// decade.
inline constexpr double kStraightLogRms = 0.03;

}  // namespace semitest::analysis
