#include "sim/output_ranges.h"

#include <array>
#include <cstddef>

namespace semitest::sim {

namespace {

constexpr std::array<uint8_t, 8> kCH2Codes{0b1110, 0b0110, 0b1101, 0b0101,
                                           0b1011, 0b0011, 0b1111, 0b0111};
constexpr std::array<double, 8> kCH2FullScaleAmps{12.5e-3, 4.2e-3, 1.25e-3, 420e-6,
                                                  125e-6,  42e-6,  12.5e-6, 4.2e-6};

}  // namespace

int CH1RangeIndexOfWord(uint16_t portWord) {
  return 15 - ((portWord >> 12) & 0xF);
}

int CH2RangeIndexOfWord(uint16_t portWord) {
  const unsigned code = (portWord >> 8) & 0xF;
  for (std::size_t i = 0; i < kCH2Codes.size(); ++i) {
    if (kCH2Codes[i] == code) return static_cast<int>(i);
  }
  return -1;
}

double CH1FullScaleAmps(int index) {
  if (index < 0 || index > 15) index = 0;
  return 0.5 / (index + 1);
}

double CH2FullScaleAmps(int index) {
  if (index < 0 || index >= static_cast<int>(kCH2FullScaleAmps.size())) index = 0;
  return kCH2FullScaleAmps[static_cast<std::size_t>(index)];
}

int RangeIndexOfWord(const SupplyChannel& channel, uint16_t portWord) {
  return channel.number == kCH1.number ? CH1RangeIndexOfWord(portWord)
                                       : CH2RangeIndexOfWord(portWord);
}

double FullScaleAmps(const SupplyChannel& channel, int index) {
  return channel.number == kCH1.number ? CH1FullScaleAmps(index) : CH2FullScaleAmps(index);
}

}  // namespace semitest::sim
