#pragma once

#include <cstdint>

namespace semitest::sim {

// An ADC count: rounded to nearest (halves away from zero) and clamped to
// signed 16 bits; not-a-number reads 0.
int16_t AdcCount(double counts);

}  // namespace semitest::sim
