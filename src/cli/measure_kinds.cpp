#include "cli/measure_kinds.h"

#include "measure/core/parameter_dialogs.h"
#include "measure/core/transfer_sweeps.h"
#include "sim/device_catalog.h"

namespace semitest {

int MenuIndex(DeviceType type) {
  return static_cast<int>(type);
}

std::string MatchingSimulatedDevice(DeviceType type, const ParameterView& texts) {
  const std::string_view box = PolarityEndBox(type);
  return DeviceForRun(MenuIndex(SameDeviceAs(type)), box.empty() ? std::string() : texts.Text(box));
}

}  // namespace semitest
