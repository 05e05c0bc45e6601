#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "measure/core/sweep.h"
#include "measure/core/sweep_options.h"

namespace semitest {

// Why these options cannot run with a sweep of `type`; nullopt when they can.
// The diode auto-range sweep takes none; log steps only the diode sweeps and
// the transfer curves, whose one swept voltage they step.
std::optional<std::string> SweepOptionsProblem(const SweepOptions& options, DeviceType type);

// The boxes of the start and end voltage that log steps step between, for a
// type that takes log steps.
std::optional<std::pair<std::string_view, std::string_view>> LogStepsBoxes(DeviceType type);

// Why log steps cannot run from `start` to `end` (V): they never pass
// through or start at 0 V; nullopt when they can.
std::optional<std::string> LogStepsProblem(double start, double end);

}  // namespace semitest
