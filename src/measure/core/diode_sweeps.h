#pragma once

#include <cstdint>

#include "measure/core/sweep.h"
#include "text/core/messages.h"

namespace semitest {

// The two diode sweeps: step one channel's voltage from the dialog's start to
// its end value in equal steps with the current limit held, read back after
// each wait and append one listing line per point. Both take PortHandle and
// PortData and return the new PortData. A parameter text that is not a number
// ends the sweep with ConversionError.

// CH2, the small-current supply, parameters from TSDForm.
uint16_t SmallDiodeSweep(SweepContext& ctx, int32_t handle, uint16_t portData);

// CH1, the large-current supply, parameters from TLDForm.
uint16_t PowerDiodeSweep(SweepContext& ctx, int32_t handle, uint16_t portData);

// Texts the diode sweeps show when a STOP ends them.
inline constexpr const char* kSmallDiodeStopMessage = JapaneseText(MessageId::StoppedByUser);
inline constexpr const char* kPowerDiodeStopMessage = JapaneseText(MessageId::StoppedByUserEnglish);

// Shown after the current check's own message whenever it changed the limit.
inline constexpr const char* kLimitCorrectedMessage = JapaneseText(MessageId::LimitCorrected);

}  // namespace semitest
