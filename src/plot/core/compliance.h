#pragma once

#include "plot/core/plot_model.h"

namespace semitest {

// A point is at the current limit when its measured current lies within the
// limit's last few counts. The limit is a 12-bit DAC code,
// Trunc(I / full scale * 4096), so the limit in force is up to one DAC step
// (full scale / 4096) below the value set; the read-back is a count of
// full scale / 2000 and may sit a count or two below the limit in force; and
// the listing rounds to its printed step. The band is the sum of one DAC step,
// kLimitAdcCounts ADC counts and half a printed step.
inline constexpr int kLimitAdcCounts = 2;

// The families' listings do not state the collector or drain limit. A supply
// in its current limit can no longer hold its set voltage, so the measured
// voltage falls short of it; more than this (four ADC counts of 5.1 mV, and
// the DAC's 2.4 mV step) only happens while limiting.
inline constexpr double kLimitingShortfallVolts = 0.025;

// The band below |limit| in which a current counts as at the limit.
double ComplianceBand(const Curve& curve, double limit);

// Whether `point` of `curve` is at the limit (the point's own limit; for a
// family the limit found from its points, else its range's full scale).
bool AtLimit(const PlotModel& model, const Curve& curve, const PlotPoint& point);

// Whether the supply was limiting at `point`: its measured voltage fell short
// of the set voltage (same sign) by more than kLimitingShortfallVolts.
bool VoltageFellShort(const PlotPoint& point);

}  // namespace semitest
