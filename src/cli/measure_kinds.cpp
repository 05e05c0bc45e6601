#include "cli/measure_kinds.h"

#include <iterator>

#include "link/core/comma_list.h"
#include "measure/core/parameter_dialogs.h"
#include "sim/device_catalog.h"

namespace semitest {

std::optional<DeviceType> DeviceTypeOfKind(std::string_view kind) {
  for (std::size_t i = 0; i < std::size(kMeasureKindNames); ++i) {
    if (kind == kMeasureKindNames[i]) return static_cast<DeviceType>(i);
  }
  return std::nullopt;
}

int MenuIndex(DeviceType type) {
  return static_cast<int>(type);
}

std::string MatchingSimulatedDevice(DeviceType type, const ParameterView& texts) {
  const std::string_view box = PolarityEndBox(type);
  return DeviceForRun(MenuIndex(type), box.empty() ? std::string() : texts.Text(box));
}

std::string KindList() {
  return CommaList(kMeasureKindNames);
}

}  // namespace semitest
