#include "measure/core/sweep_option_checks.h"

#include "measure/core/parameter_dialogs.h"
#include "measure/core/transfer_dialogs.h"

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
  if (options.LogStepsOn() && !LogStepsBoxes(type))
    return "log steps apply to the diode sweeps and the transfer curves only";
  return std::nullopt;
}

std::optional<std::pair<std::string_view, std::string_view>> LogStepsBoxes(DeviceType type) {
  switch (type) {
    case DeviceType::SmallDiode:
    case DeviceType::PowerDiode:
      return std::pair(diode_box::kStart, diode_box::kEnd);
    case DeviceType::PowerFetTransfer:
    case DeviceType::SmallFetTransfer:
      return std::pair(transfer_box::kGateStart, transfer_box::kGateEnd);
    case DeviceType::Gummel:
      return std::pair(gummel_box::kBaseStart, gummel_box::kBaseEnd);
    default:
      return std::nullopt;
  }
}

std::optional<std::string> LogStepsProblem(double start, double end) {
  if (start == 0 || end == 0 || (start > 0) != (end > 0))
    return "log steps need a start and an end voltage of the same sign, neither of them 0 V";
  return std::nullopt;
}

}  // namespace semitest
