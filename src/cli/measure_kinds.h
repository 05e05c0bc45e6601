#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/core/measure_options.h"
#include "measure/core/parameter_view.h"
#include "measure/core/sweep.h"

namespace semitest {

// Position of the device type in the Device Type menu, from 0.
int MenuIndex(DeviceType type);

// The simulated device a run of `type` gets when no device is named: the
// PNP or P-channel device when the collector or drain end text of `texts` is
// negative, as "Match the device type" does at START.
std::string MatchingSimulatedDevice(DeviceType type, const ParameterView& texts);

}  // namespace semitest
