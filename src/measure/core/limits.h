#pragma once

#include <cstdint>

#include "link/core/instrument_state.h"
#include "link/core/supply_channel.h"
#include "measure/core/sweep_host.h"
#include "text/core/messages.h"

namespace semitest {

// The checks the sweeps apply to the numbers read from their parameter
// dialogs. Each shows its information box and returns the corrected value.

// Currents in the unit of the selected range, against CH1MaxCurrent /
// CH2MaxCurrent: above the maximum -> the maximum; negative -> its magnitude,
// itself capped at the maximum without a second message.
double LimitCurrent(const SupplyChannel& channel, double current, InstrumentState& state,
                    MessageDisplay& messages);
double LimitCH1Current(double current, InstrumentState& state, MessageDisplay& messages);
double LimitCH2Current(double current, InstrumentState& state, MessageDisplay& messages);

double LimitVoltage(double volts, MessageDisplay& messages);          // -10 .. +10 V
double LimitVoltagePositive(double volts, MessageDisplay& messages);  // 0 .. +10 V
int32_t LimitPoints(int32_t count, MessageDisplay& messages);         // 2 .. 2048

// Message texts.
namespace limit_message {
inline constexpr const char* kVoltageHigh = JapaneseText(MessageId::VoltageHigh);
inline constexpr const char* kVoltageLow = JapaneseText(MessageId::VoltageLow);
inline constexpr const char* kNegativeCurrent = JapaneseText(MessageId::NegativeCurrent);
inline constexpr const char* kTooManyPoints = JapaneseText(MessageId::TooManyPoints);
inline constexpr const char* kTooFewPoints = JapaneseText(MessageId::TooFewPoints);
}  // namespace limit_message

}  // namespace semitest
