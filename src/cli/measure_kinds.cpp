#include "cli/measure_kinds.h"

#include <iterator>

#include "link/core/comma_list.h"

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

std::string KindList() {
  return CommaList(kMeasureKindNames);
}

}  // namespace semitest
