#include "measure/core/sweep_option_checks.h"

namespace semitest {

std::optional<std::string> SweepOptionsProblem(const SweepOptions& options, DeviceType type) {
  if (options.readingsPerPoint < 1 || options.readingsPerPoint > kMostReadingsPerPoint)
    return "readings per point must be from 1 to " + std::to_string(kMostReadingsPerPoint);
  if (options.logStepsPerDecade < 0 || options.logStepsPerDecade > kMostLogStepsPerDecade) {
    return "log steps must be from 1 to " + std::to_string(kMostLogStepsPerDecade) +
           " points per decade";
  }
  if (!(options.powerLimitWatts >= 0) || !(options.stopCurrentAmps >= 0))
    return "the power limit and the stop current cannot be negative";
  if (type == DeviceType::DiodeAutoRange && options.AnyOn())
    return "the diode auto-range sweep takes no sweep options";
  const bool diode = type == DeviceType::SmallDiode || type == DeviceType::PowerDiode;
  if (options.LogStepsOn() && !diode) return "log steps apply to the diode sweeps only";
  return std::nullopt;
}

std::optional<std::string> LogStepsProblem(double start, double end) {
  if (start == 0 || end == 0 || (start > 0) != (end > 0))
    return "log steps need a start and an end voltage of the same sign, neither of them 0 V";
  return std::nullopt;
}

}  // namespace semitest
