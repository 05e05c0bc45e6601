#pragma once

#include <cstddef>
#include <optional>

#include "plot/core/plot_model.h"

namespace semitest {

// How far one run's curves lie from a reference run's: the root mean square
// of the current difference, in amperes, over the reference's points. At
// each reference point the other run's current is interpolated linearly at
// the point's measured voltage; points outside the other curve's voltage span
// do not count. The families' curves are paired by their step (base current
// or gate voltage); a diode's run, the auto-range sweep's ranges included,
// is one curve.
struct CurveDistance {
  double rmsAmps = 0;
  std::size_t comparedPoints = 0;
};

// Fewer reference points than this inside the other run's span say nothing
// about likeness.
inline constexpr std::size_t kMinimumComparedPoints = 2;

// nullopt when the runs are not comparable: another kind, a current unit not
// known, no paired curves, or too few points where they overlap.
std::optional<CurveDistance> DistanceBetween(const PlotModel& reference, const PlotModel& other);

}  // namespace semitest
