#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "measure/core/parameter_view.h"
#include "measure/core/sweep.h"

namespace semitest {

// The KIND names of `semitest-cli measure`, in the Device Type menu's order.
inline constexpr const char* kMeasureKindNames[] = {"diode-ch2",  "diode-autorange", "diode-ch1",
                                                    "transistor", "power-fet",       "small-fet"};

std::optional<DeviceType> DeviceTypeOfKind(std::string_view kind);

// Position of the device type in the Device Type menu, from 0.
int MenuIndex(DeviceType type);

// The simulated device a run of `type` gets when no device is named: the
// PNP or P-channel device when the collector or drain end text of `texts` is
// negative, as "Match the device type" does at START.
std::string MatchingSimulatedDevice(DeviceType type, const ParameterView& texts);

// "diode-ch2, diode-autorange, ...", for messages.
std::string KindList();

}  // namespace semitest
