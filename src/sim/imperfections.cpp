#include "sim/imperfections.h"

#include <cmath>
#include <numbers>

namespace semitest::sim {

namespace {

uint64_t SplitMix64(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// Uniform in (0, 1].
double UnitInterval(uint64_t bits) {
  return (static_cast<double>(bits >> 11) + 1) * 0x1.0p-53;
}

}  // namespace

DacErrors DacErrorsOfChannel(int channelNumber) {
  return channelNumber == 1 ? DacErrors{0.0015, 0.0015, 0.002} : DacErrors{-0.001, -0.002, -0.0025};
}

AdcErrors AdcErrorsOf(int32_t adChannel) {
  switch (adChannel) {
    case 4:
      return {0.002, 1.4};
    case 5:
      return {-0.0012, -0.9};
    case 6:
      return {-0.0025, -1.1};
    case 7:
      return {0.001, 0.6};
    default:
      return {0, 0};
  }
}

double NoiseCounts(uint32_t seed, uint64_t stateKey, int32_t adChannel) {
  const uint64_t first = SplitMix64(stateKey ^ SplitMix64(seed) ^ static_cast<uint64_t>(adChannel));
  const uint64_t second = SplitMix64(first);
  // Box-Muller.
  const double radius = std::sqrt(-2 * std::log(UnitInterval(first)));
  return radius * std::cos(2 * std::numbers::pi * UnitInterval(second));
}

}  // namespace semitest::sim
