#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "measure/core/sweep.h"

namespace semitest {

// The KIND names of `semitest-cli measure`, in the Device Type menu's order.
inline constexpr const char* kMeasureKindNames[] = {"diode-ch2",  "diode-autorange", "diode-ch1",
                                                    "transistor", "power-fet",       "small-fet"};

std::optional<DeviceType> DeviceTypeOfKind(std::string_view kind);

// Position of the device type in the Device Type menu, from 0.
int MenuIndex(DeviceType type);

// "diode-ch2, diode-autorange, ...", for messages.
std::string KindList();

}  // namespace semitest
