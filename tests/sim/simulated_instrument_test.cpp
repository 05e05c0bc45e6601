#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "sim_test_fixture.h"

namespace semitest::testing {
namespace {

TEST(SimulatedPorts, OpensCom1ToCom4WithDistinctHandles) {
  SimulatedInstrument sim;
  std::set<int32_t> handles;
  for (const char* name : {"COM1", "COM2", "COM3", "COM4", "COM1"}) {
    const int32_t handle = sim.RSPortOpen(name);
    EXPECT_GE(handle, 1) << name;
    handles.insert(handle);
  }
  EXPECT_EQ(handles.size(), 5u);
}

TEST(SimulatedPorts, RefusesOtherNames) {
  SimulatedInstrument sim;
  for (const char* name : {"COM0", "COM5", "COM10", "", "COM1 ", "LPT1", "/dev/ttyS0"}) {
    EXPECT_EQ(sim.RSPortOpen(name), -1) << '"' << name << '"';
  }
  EXPECT_EQ(sim.RSPortOpen(nullptr), -1);
}

TEST(SimulatedPorts, PortMarkedUnavailableDoesNotOpenUntilCleared) {
  SimulatedInstrument sim;
  sim.SetPortUnavailable("COM2", true);
  EXPECT_EQ(sim.RSPortOpen("COM2"), -1);
  EXPECT_GE(sim.RSPortOpen("COM3"), 1);
  sim.SetPortUnavailable("COM2", false);
  EXPECT_GE(sim.RSPortOpen("COM2"), 1);
}

TEST(SimulatedPorts, WaitTimeIsItsArgument) {
  SimulatedInstrument sim;
  EXPECT_EQ(sim.GetWaitTime(500), 500);
  EXPECT_EQ(sim.GetWaitTime(1234), 1234);
}

TEST(SimulatedPorts, ClosedOrUnknownHandleChangesNothingAndReturnsTheWord) {
  SimulatedInstrument sim;
  ASSERT_TRUE(sim.SetDevice("resistor-1k-ch1"));
  const int32_t handle = sim.RSPortOpen("COM1");
  sim.RSPortClose(handle);
  EXPECT_FALSE(sim.IsOpen(handle));
  for (const int32_t stale : {handle, 0, -1, 99}) {
    sim.PortDataSet(stale, 500, 0xFFFF);
    EXPECT_EQ(sim.DADataSet(stale, 500, 0x1234, 4096, 0), 0x1234);
    EXPECT_EQ(sim.SetCH1PSPol(1, stale, 500, 0x0000), 0x0000);
    EXPECT_EQ(sim.SetCH2PSPol(0, stale, 500, 0x00FF), 0x00FF);
    EXPECT_EQ(sim.ADDataGet(stale, 500, 0xABCD, 5), 0xABCD0000u);
  }
  EXPECT_EQ(sim.AppliedPortWord(), 0);
  EXPECT_EQ(sim.DacCode(0), 0);
  EXPECT_FALSE(sim.Channel(1).positive);
}

TEST_F(SimFixture, EveryCallReturnsTheWordWithLowBitsUntouched) {
  Use("open", 0);
  for (const uint16_t passed : {0x0000, 0x003F, 0xF0E5, 0x0E2A}) {
    EXPECT_EQ(sim.DADataSet(handle, 500, passed, 100, 0), passed);
    EXPECT_EQ(AdPortWord(sim.ADDataGet(handle, 500, passed, 7)), passed);
  }
  EXPECT_EQ(sim.SetCH1PSPol(1, handle, 500, 0x002A), 0x006A);
  EXPECT_EQ(sim.SetCH1PSPol(0, handle, 500, 0x00FF), 0x00BF);
  EXPECT_EQ(sim.SetCH2PSPol(1, handle, 500, 0x0015), 0x0095);
  EXPECT_EQ(sim.SetCH2PSPol(0, handle, 500, 0xFFFF), 0xFF7F);
}

TEST_F(SimFixture, PolarityBitInTheWordSwitchesTheRelayOnTheNextCall) {
  Use("resistor-1k-ch2", kCH1At31_25mA_CH2At12_5mA);
  Drive(2, false, 2048, 4096);
  EXPECT_FALSE(sim.Channel(2).positive);
  word = control_word::WithBit(word, control_word::kCH2PositiveBit, true);
  word = sim.DADataSet(handle, 500, word, 2048, 2);
  EXPECT_TRUE(sim.Channel(2).positive);
  EXPECT_GT(Read(7), 0);
  word = control_word::WithBit(word, control_word::kCH2PositiveBit, false);
  EXPECT_LT(Read(7), 0);  // a read applies the word too
}

TEST_F(SimFixture, SetPolarityReturnsTheMatchingBitSoTheNextCallKeepsTheRelay) {
  Use("resistor-1k-ch1", kCH1At31_25mA_CH2At12_5mA);
  Drive(1, true, 1024, 4096);  // switches via SetCH1PSPol, then two DADataSet calls
  EXPECT_TRUE(sim.Channel(1).positive);
  EXPECT_GT(Read(5), 0);
}

TEST(SimulatedRanges, WordSelectsTheRanges) {
  struct Case {
    uint16_t word;
    int ch1Index;
    int ch2Index;
    double ch1FullScale;
    double ch2FullScale;
  };
  const std::vector<Case> cases{
      {0xFE00, 0, 0, 0.5, 12.5e-3},     {0x0600, 15, 1, 0.03125, 4.2e-3},
      {0x7D00, 8, 2, 0.5 / 9, 1.25e-3}, {0xC500, 3, 3, 0.125, 420e-6},
      {0xEB00, 1, 4, 0.25, 125e-6},     {0xA300, 5, 5, 0.5 / 6, 42e-6},
      {0xDF00, 2, 6, 0.5 / 3, 12.5e-6}, {0x0700, 15, 7, 0.03125, 4.2e-6},
      {0xF000, 0, -1, 0.5, 12.5e-3},  // no CH2 range: behaves as 12.5 mA
  };
  SimulatedInstrument sim;
  const int32_t handle = sim.RSPortOpen("COM1");
  for (const Case& c : cases) {
    sim.PortDataSet(handle, 500, c.word);
    SCOPED_TRACE(c.word);
    EXPECT_EQ(sim.Channel(1).rangeIndex, c.ch1Index);
    EXPECT_EQ(sim.Channel(2).rangeIndex, c.ch2Index);
    EXPECT_DOUBLE_EQ(sim.Channel(1).fullScaleAmps, c.ch1FullScale);
    EXPECT_DOUBLE_EQ(sim.Channel(2).fullScaleAmps, c.ch2FullScale);
  }
}

TEST_F(SimFixture, DacCodesOutsideTheirRangeAreClamped) {
  Use("open", 0);
  word = sim.DADataSet(handle, 500, word, 5000, 0);
  word = sim.DADataSet(handle, 500, word, -7, 1);
  word = sim.DADataSet(handle, 500, word, 123, 9);  // no such DAC: ignored
  EXPECT_EQ(sim.DacCode(0), 4096);
  EXPECT_EQ(sim.DacCode(1), 0);
  EXPECT_EQ(sim.DacCode(2), 0);
  EXPECT_EQ(sim.DacCode(3), 0);
}

TEST_F(SimFixture, CountsScaleByFullScaleOfTheRangeInForce) {
  // 1 kOhm at 10 V draws 10 mA.
  Use("resistor-1k-ch1", kCH1At31_25mA_CH2At12_5mA);
  Drive(1, true, 4096, 4096);
  EXPECT_EQ(Read(4), 640);          // 10 / 31.25 * 2000
  EXPECT_EQ(Read(5), 1961);         // 10 / 5.1 * 1000 = 1960.78
  word = (word & 0x0FFF) | 0xF000;  // CH1 500 mA range
  EXPECT_EQ(Read(4), 40);
  EXPECT_EQ(Read(6), 0);
  EXPECT_EQ(Read(7), 0);
  EXPECT_EQ(Read(3), 0);  // not an AD channel
}

TEST_F(SimFixture, Ch2CurrentCountsFollowTheMicroampRanges) {
  Use("resistor-1k-ch2", kCH1At31_25mA_CH2At4_2uA);
  Drive(2, true, 2, 4096);  // 4.88 mV across 1 kOhm: 4.88 uA, above the 4.2 uA range
  EXPECT_TRUE(sim.Channel(2).currentLimited);
  EXPECT_EQ(Read(6), 2000);
  EXPECT_NEAR(sim.Channel(2).volts, 4.2e-3, 1e-9);
}

TEST(SimulatedOptions, ErrorsAndNoiseAreOffByDefaultAndReproducibleWhenOn) {
  auto readAll = [](SimulatedInstrument::Options options) {
    SimulatedInstrument sim(options);
    EXPECT_TRUE(sim.SetDevice("resistor-1k-ch2"));
    const int32_t handle = sim.RSPortOpen("COM1");
    uint16_t word = sim.SetCH2PSPol(1, handle, 500, kCH1At31_25mA_CH2At12_5mA);
    std::vector<int16_t> readings;
    for (const int32_t code : {0, 300, 1500, 4096}) {
      word = sim.DADataSet(handle, 500, word, 4096, 3);
      word = sim.DADataSet(handle, 500, word, code, 2);
      for (int32_t ad = 4; ad <= 7; ++ad)
        readings.push_back(AdReading(sim.ADDataGet(handle, 500, word, ad)));
      // A second read of the same state reads the same: listings do not depend
      // on how often the display polled in between.
      EXPECT_EQ(AdReading(sim.ADDataGet(handle, 500, word, 7)), readings.back());
    }
    return readings;
  };
  const std::vector<int16_t> ideal = readAll({});
  // CH2 across 1 kOhm at 0, 0.732, 3.662 and 10 V; CH1 idle.
  EXPECT_EQ(ideal,
            (std::vector<int16_t>{0, 0, 0, 0, 0, 0, 117, 144, 0, 0, 586, 718, 0, 0, 1600, 1961}));

  const std::vector<int16_t> withErrors = readAll({.offsetsAndGainErrors = true});
  EXPECT_NE(withErrors, ideal);
  for (size_t i = 0; i < ideal.size(); ++i) EXPECT_NEAR(withErrors[i], ideal[i], 10) << i;

  const std::vector<int16_t> noisy = readAll({.noise = true, .seed = 7});
  EXPECT_EQ(readAll({.noise = true, .seed = 7}), noisy);
  EXPECT_NE(readAll({.noise = true, .seed = 8}), noisy);
  for (size_t i = 0; i < ideal.size(); ++i) EXPECT_NEAR(noisy[i], ideal[i], 4) << i;
}

TEST(SimulatedOptions, ReadingNoiseDiffersPerReadingAndRepeatsFromItsSeed) {
  auto readRepeatedly = [](double noiseCounts, uint32_t seed) {
    SimulatedInstrument sim;
    EXPECT_TRUE(sim.SetDevice("resistor-1k-ch2"));
    sim.SetReadingNoise(noiseCounts, seed);
    const int32_t handle = sim.RSPortOpen("COM1");
    uint16_t word = sim.SetCH2PSPol(1, handle, 500, kCH1At31_25mA_CH2At12_5mA);
    word = sim.DADataSet(handle, 500, word, 4096, 3);
    word = sim.DADataSet(handle, 500, word, 1500, 2);
    std::vector<int16_t> readings;
    for (int i = 0; i < 40; ++i) readings.push_back(AdReading(sim.ADDataGet(handle, 500, word, 6)));
    return readings;
  };
  const std::vector<int16_t> quiet = readRepeatedly(0, 3);
  EXPECT_EQ(std::set<int16_t>(quiet.begin(), quiet.end()), std::set<int16_t>{586});

  const std::vector<int16_t> noisy = readRepeatedly(2, 3);
  EXPECT_GT(std::set<int16_t>(noisy.begin(), noisy.end()).size(), 3u);
  for (const int16_t reading : noisy) EXPECT_NEAR(reading, 586, 12);
  EXPECT_EQ(readRepeatedly(2, 3), noisy);
  EXPECT_NE(readRepeatedly(2, 4), noisy);
}

}  // namespace
}  // namespace semitest::testing
