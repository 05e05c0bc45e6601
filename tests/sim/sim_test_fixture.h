#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "link/core/control_word.h"
#include "sim/simulated_instrument.h"

namespace semitest::testing {

// Port words of a few range pairs (bits 15-12 CH1, bits 11-8 CH2).
inline constexpr uint16_t kCH1At500mA_CH2At12_5mA = 0xFE00;
inline constexpr uint16_t kCH1At31_25mA_CH2At12_5mA = 0x0E00;
inline constexpr uint16_t kCH1At31_25mA_CH2At125uA = 0x0B00;
inline constexpr uint16_t kCH1At31_25mA_CH2At4_2uA = 0x0700;

// An open simulator with one device, driven the way the sweeps drive it:
// every call gets the latest word and its result replaces it.
class SimFixture : public ::testing::Test {
 protected:
  void Use(std::string_view device, uint16_t rangeWord) {
    ASSERT_TRUE(sim.SetDevice(device));
    handle = sim.RSPortOpen("COM1");
    ASSERT_GE(handle, 1);
    word = rangeWord;
    sim.PortDataSet(handle, 500, word);
  }

  // Polarity, then the voltage and current-limit codes of one channel.
  void Drive(int channelNumber, bool positive, int32_t voltCode, int32_t limitCode) {
    const bool ch1 = channelNumber == 1;
    word = ch1 ? sim.SetCH1PSPol(positive ? 1 : 0, handle, 500, word)
               : sim.SetCH2PSPol(positive ? 1 : 0, handle, 500, word);
    word = sim.DADataSet(handle, 500, word, voltCode, ch1 ? 0 : 2);
    word = sim.DADataSet(handle, 500, word, limitCode, ch1 ? 1 : 3);
  }

  int16_t Read(int32_t adChannel) {
    const uint32_t result = sim.ADDataGet(handle, 500, word, adChannel);
    word = AdPortWord(result);
    return AdReading(result);
  }

  SimulatedInstrument sim;
  int32_t handle = -1;
  uint16_t word = 0;
};

}  // namespace semitest::testing
