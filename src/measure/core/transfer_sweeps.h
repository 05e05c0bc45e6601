#pragma once

#include <cstdint>

#include "measure/core/sweep.h"
#include "text/core/messages.h"

namespace semitest {

// The transfer curves: one supply (the drain or the collector) is held at a
// voltage while the other (the gate or the base) is stepped in voltage, each
// under its current limit, one listing line per point. The FET transfer
// holds the drain at one or more voltages in turn, one curve each; the
// Gummel plot holds the collector at one. Each takes PortHandle and PortData
// and returns the new PortData; a parameter text that is not a number ends
// it with ConversionError before anything is driven. A STOP sets both
// voltages to 0, then shows the stop message; the listing keeps the points
// measured.

// Drain on CH1, gate on CH2, parameters from TFETTransferForm.
uint16_t PowerFetTransferSweep(SweepContext& ctx, int32_t handle, uint16_t portData);

// Gate on CH1, drain on CH2, parameters from TSFETTransferForm.
uint16_t SmallFetTransferSweep(SweepContext& ctx, int32_t handle, uint16_t portData);

// Collector on CH1, base on CH2, parameters from TGummelForm.
uint16_t GummelSweep(SweepContext& ctx, int32_t handle, uint16_t portData);

// The one of the six device types that measures the same device: the FET
// transfers their FETs, the Gummel plot the transistor; the six themselves.
inline DeviceType SameDeviceAs(DeviceType type) {
  switch (type) {
    case DeviceType::PowerFetTransfer:
      return DeviceType::PowerFet;
    case DeviceType::SmallFetTransfer:
      return DeviceType::SmallFet;
    case DeviceType::Gummel:
      return DeviceType::Transistor;
    default:
      return type;
  }
}

inline constexpr const char* kTransferStopMessage = JapaneseText(MessageId::StoppedByUser);
inline constexpr const char* kHeldVoltageCountMessage =
    JapaneseText(MessageId::HeldVoltageCountCorrected);

}  // namespace semitest
