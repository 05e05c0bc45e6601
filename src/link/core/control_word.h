#pragma once

#include <cstdint>

namespace semitest::control_word {

inline constexpr uint16_t kCH1RangeMask = 0xF000;
inline constexpr uint16_t kCH2RangeMask = 0x0F00;
inline constexpr uint16_t kCH2PositiveBit = 0x0080;
inline constexpr uint16_t kCH1PositiveBit = 0x0040;

inline constexpr uint16_t WithBit(uint16_t word, uint16_t bit, bool set) {
  return static_cast<uint16_t>(set ? (word | bit) : (word & ~bit));
}

}  // namespace semitest::control_word
