#pragma once

#include <optional>
#include <string>
#include <vector>

#include "link/core/supply_channel.h"

namespace semitest {

// What a run may add to the plain sweeps. Every option is off by default, and
// a sweep with every option off calls the instrument and writes its listing
// exactly as it would without them.
struct SweepOptions {
  // On the channel that carries the device's main current (the diode's
  // channel, the collector, the drain); 0 is off.
  double powerLimitWatts = 0;
  // |I| on that channel that ends the curve (or the run); 0 is off.
  double stopCurrentAmps = 0;
  bool stopEndsRun = false;
  // Readings per point, averaged (1 is off).
  int readingsPerPoint = 1;
  // Points per decade of the swept voltage in place of the point count
  // (the diode sweeps and the transfer curves); 0 is off.
  int logStepsPerDecade = 0;
  // Each curve there and back.
  bool doubleSweep = false;

  bool AnyOn() const;
  bool PowerLimitOn() const { return powerLimitWatts > 0; }
  bool StopCurrentOn() const { return stopCurrentAmps > 0; }
  bool AveragingOn() const { return readingsPerPoint > 1; }
  bool LogStepsOn() const { return logStepsPerDecade > 0; }

  friend bool operator==(const SweepOptions&, const SweepOptions&) = default;
};

inline constexpr int kMostReadingsPerPoint = 100;
inline constexpr int kMostLogStepsPerDecade = 1000;

// The listing's texts for the options (see docs/sweep-options.md).
namespace sweep_option_text {
// Header lines, one per option that is on, before the column titles.
inline constexpr const char* kHeaderLabel = "! Sweep option: ";
inline constexpr const char* kPowerLimit = "power limit ";
inline constexpr const char* kAveraging = "average ";
// Before the first point of a curve's way back.
inline constexpr const char* kReturnLine = "! Return sweep";
// After the last point of a curve (or a run) the options ended early.
inline constexpr const char* kCurveEndedLabel = "! Curve ended: ";
inline constexpr const char* kRunEndedLabel = "! Run ended: ";
}  // namespace sweep_option_text

// The header lines for the options that are on, on the supply `main`.
std::vector<std::string> SweepOptionHeaderLines(const SweepOptions& options,
                                                const SupplyChannel& main);

// A number in its shortest exact form ("0.25", "1e-06").
std::string ShortestNumber(double value);

}  // namespace semitest
