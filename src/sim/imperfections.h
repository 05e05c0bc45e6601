#pragma once

#include <cstdint>

namespace semitest::sim {

// Fixed calibration errors of one supply's DACs: the output voltage is
// set × (1 + voltageGain) + voltageOffset, the current limit
// set × (1 + currentGain).
struct DacErrors {
  double voltageGain;
  double voltageOffset;  // V
  double currentGain;
};

// Fixed errors of one ADC input: counts × (1 + gain) + offsetCounts.
struct AdcErrors {
  double gain;
  double offsetCounts;
};

DacErrors DacErrorsOfChannel(int channelNumber);  // 1 or 2
AdcErrors AdcErrorsOf(int32_t adChannel);         // 4..7

// Standard-normal noise in counts, a pure function of its inputs, so the same
// instrument state always reads the same and listings can be reproduced.
double NoiseCounts(uint32_t seed, uint64_t stateKey, int32_t adChannel);

inline constexpr double kNoiseSigmaCounts = 0.6;

}  // namespace semitest::sim
