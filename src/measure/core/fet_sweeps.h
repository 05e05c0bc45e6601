#pragma once

#include <cstdint>

#include "measure/core/sweep.h"
#include "text/core/messages.h"

namespace semitest {

// The output characteristics of a FET, source on ground: for each gate
// voltage (the outer sweep) the drain voltage is stepped, each supply under
// its current limit. Both take PortHandle and PortData and return the new
// PortData. A parameter text that is not a number ends the sweep with
// ConversionError.

// Drain on CH1, gate on CH2, parameters from TFETForm.
uint16_t PowerFetSweep(SweepContext& ctx, int32_t handle, uint16_t portData);

// Gate on CH1, drain on CH2, parameters from TSFETForm.
uint16_t SmallFetSweep(SweepContext& ctx, int32_t handle, uint16_t portData);

inline constexpr const char* kPowerFetStopMessage = JapaneseText(MessageId::StoppedByUser);
inline constexpr const char* kSmallFetStopMessage = JapaneseText(MessageId::StoppedByUserEnglish);
// Both show this when a STOP ends the wait after a gate polarity change.
inline constexpr const char* kFetCrossingStopMessage = JapaneseText(MessageId::StoppedByUser);

}  // namespace semitest
