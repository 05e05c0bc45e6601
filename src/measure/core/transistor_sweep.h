#pragma once

#include <cstdint>

#include "measure/core/sweep.h"
#include "text/core/messages.h"

namespace semitest {

// The output characteristics of a bipolar transistor, CH1 = collector, CH2 =
// base, parameters from TTRForm: for each base current (the outer sweep, CH2
// in current under a voltage limit) the collector voltage is stepped (CH1 in
// voltage under a current limit). Takes PortHandle and PortData and returns
// the new PortData. A parameter text that is not a number ends the sweep with
// ConversionError.
uint16_t TransistorSweep(SweepContext& ctx, int32_t handle, uint16_t portData);

inline constexpr const char* kTransistorStopMessage = JapaneseText(MessageId::StoppedByUserEnglish);
inline constexpr const char* kNegativeCollectorLimitMessage =
    JapaneseText(MessageId::NegativeCollectorLimit);

}  // namespace semitest
