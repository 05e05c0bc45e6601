#pragma once

#include <cstdint>

#include "link/core/instrument_state.h"
#include "link/core/supply_channel.h"
#include "measure/core/sweep_host.h"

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
inline constexpr const char* kVoltageHigh = "10V以上の電圧を設定することはできません";
inline constexpr const char* kVoltageLow = "－10V以上の電圧を設定することはできません";
inline constexpr const char* kNegativeCurrent =
    "この測定モードでは、負の電流値は扱うことができません。電流値は自動的に修正されました";
inline constexpr const char* kTooManyPoints = "測定ポイント数が最大値である2048を超えています。";
inline constexpr const char* kTooFewPoints = "２ポイント以下の測定ポイントは設定できません。";
}  // namespace limit_message

}  // namespace semitest
