#pragma once

#include <cstdint>

#include "link/core/controller.h"

namespace semitest {

struct VIReading {
  double CH1Volt = 0;     // V
  double CH1Current = 0;  // mA
  double CH2Volt = 0;     // V
  double CH2Current = 0;  // unit of the CH2 range sent
  uint16_t PortWord = 0;
};

// Conversions of signed ADC counts (constants in extended precision, results
// stored as double).
double CH1CurrentFromCount(int16_t count, int ch1RangeSent);  // count / 4 / (range + 1)
double VoltFromCount(int16_t count);                          // count / 1000 * 5.1
double CH2CurrentFromCount(int16_t count, int ch2RangeSent);  // count / divisor

// The read-back behind DispVI: ADDataGet channels 4, 5, 6, 7 in that order,
// threading the port word; PortWord is the word returned by the last call.
VIReading ReadBack(Controller& controller, int32_t handle, int32_t wait, uint16_t portWord,
                   int ch1RangeSent, int ch2RangeSent);

}  // namespace semitest
