#pragma once

#include <cstdint>

#include "link/core/supply_channel.h"

namespace semitest::sim {

// The current ranges the instrument's digital outputs select. The simulated
// instrument keeps its own copy of the range codes and full scales on
// purpose: it decodes the word as the hardware does, so a fault in the
// link's encoding shows as a wrong reading instead of cancelling out.
// CH1: bits 15-12 hold 15 - index. CH2: bits 11-8 hold a code from a table;
// the eight codes no range uses select none, and the supply then behaves as on
// its 12.5 mA range (CH2RangeIndexOfWord gives -1 for them).
int CH1RangeIndexOfWord(uint16_t portWord);
int CH2RangeIndexOfWord(uint16_t portWord);

// Full scale in amperes: CH1 0.5 / (index + 1); CH2 12.5 mA ... 4.2 uA.
double CH1FullScaleAmps(int index);
double CH2FullScaleAmps(int index);

// The same for either supply.
int RangeIndexOfWord(const SupplyChannel& channel, uint16_t portWord);
double FullScaleAmps(const SupplyChannel& channel, int index);

}  // namespace semitest::sim
