#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "sim_test_fixture.h"

namespace semitest::testing {
namespace {

TEST_F(SimFixture, SmallDiodeDropsAboutSixHundredMillivoltsAtOneMilliamp) {
  Use("diode-ch2", kCH1At31_25mA_CH2At12_5mA);
  Drive(2, true, 4096, 328);  // 10 V behind a 1.001 mA limit
  const auto ch2 = sim.Channel(2);
  EXPECT_TRUE(ch2.currentLimited);
  EXPECT_GE(ch2.volts, 0.6);
  EXPECT_LE(ch2.volts, 0.7);
  EXPECT_EQ(Read(6), 160);  // 1.001 / 12.5 * 2000
  EXPECT_NEAR(Read(7), ch2.volts / 5.1 * 1000, 0.5);
  EXPECT_EQ(Read(4), 0);  // CH1 is open
}

TEST_F(SimFixture, DiodesFollowAnExponentialForwardCurveAndBlockReverse) {
  struct Case {
    std::string device;
    int channel;
    uint16_t ranges;
    int32_t limitCode;
    double minVolts;
    double maxVolts;
  };
  const std::vector<Case> cases{
      {"diode-ch1", 1, kCH1At31_25mA_CH2At12_5mA, 131, 0.6, 0.7},         // 1.0 mA
      {"power-diode-ch1", 1, kCH1At500mA_CH2At12_5mA, 819, 0.75, 0.95},   // 100 mA
      {"power-diode-ch1", 1, kCH1At500mA_CH2At12_5mA, 4096, 0.85, 1.05},  // 500 mA
      {"diode-ch2", 2, kCH1At31_25mA_CH2At4_2uA, 2048, 0.3, 0.5},         // 2.1 uA
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device + " limit code " + std::to_string(c.limitCode));
    Use(c.device, c.ranges);
    Drive(c.channel, true, 4096, c.limitCode);
    const auto forward = sim.Channel(c.channel);
    EXPECT_TRUE(forward.currentLimited);
    EXPECT_GE(forward.volts, c.minVolts);
    EXPECT_LE(forward.volts, c.maxVolts);

    Drive(c.channel, false, 4096, c.limitCode);  // -10 V: only leakage
    const auto reverse = sim.Channel(c.channel);
    EXPECT_FALSE(reverse.currentLimited);
    EXPECT_DOUBLE_EQ(reverse.volts, -10.0);
    EXPECT_LT(reverse.amps, 0);
    EXPECT_GT(reverse.amps, -1e-7);
  }
}

TEST_F(SimFixture, CurrentLimitTakesOverAndTheVoltageFalls) {
  Use("resistor-1k-ch1", kCH1At31_25mA_CH2At12_5mA);
  Drive(1, true, 819, 655);  // 2.0 V wants 2 mA, under the 4.998 mA limit
  EXPECT_FALSE(sim.Channel(1).currentLimited);
  EXPECT_NEAR(sim.Channel(1).volts, 1.99951, 1e-5);

  Drive(1, true, 4096, 655);  // 10 V would need 10 mA
  const auto limited = sim.Channel(1);
  EXPECT_TRUE(limited.currentLimited);
  EXPECT_DOUBLE_EQ(limited.amps, 655.0 / 4096 * 0.03125);
  EXPECT_NEAR(limited.volts, limited.amps * 1000, 1e-9);
  EXPECT_EQ(Read(4), 320);  // 655 / 4096 * 2000 = 319.8
  EXPECT_EQ(Read(5), 980);  // 4.998 V

  Drive(1, false, 4096, 655);
  EXPECT_DOUBLE_EQ(sim.Channel(1).amps, -limited.amps);
  EXPECT_EQ(Read(4), -320);
  EXPECT_EQ(Read(5), -980);
}

TEST_F(SimFixture, ShortHoldsTheLimitAtAlmostNoVoltageAndOpenHoldsTheSetVoltage) {
  Use("short", kCH1At500mA_CH2At12_5mA);
  Drive(1, true, 4096, 2048);
  Drive(2, false, 4096, 4096);
  EXPECT_EQ(Read(4), 1000);
  EXPECT_EQ(Read(5), 0);
  EXPECT_EQ(Read(6), -2000);
  EXPECT_EQ(Read(7), 0);

  ASSERT_TRUE(sim.SetDevice("open"));
  EXPECT_EQ(Read(4), 0);
  EXPECT_EQ(Read(5), 1961);
  EXPECT_EQ(Read(6), 0);
  EXPECT_EQ(Read(7), -1961);
}

TEST_F(SimFixture, ZeroCurrentLimitKeepsAPassiveDeviceAtZero) {
  Use("resistor-1k-ch2", kCH1At31_25mA_CH2At12_5mA);
  Drive(2, true, 4096, 0);
  EXPECT_NEAR(sim.Channel(2).volts, 0, 1e-9);
  EXPECT_EQ(Read(6), 0);
}

// Base current from CH2 (1 V compliance), collector voltage from CH1.
class TransistorTest : public SimFixture {
 protected:
  void Bias(bool npn, int32_t baseCode, int32_t collectorCode, int32_t collectorLimitCode) {
    Drive(2, npn, 409, baseCode);                      // 125 uA range
    Drive(1, npn, collectorCode, collectorLimitCode);  // 31.25 mA range
  }
};

TEST_F(TransistorTest, CollectorCurrentIsBetaTimesBaseCurrentWhenActive) {
  for (const bool npn : {true, false}) {
    SCOPED_TRACE(npn ? "npn" : "pnp");
    Use(npn ? "npn" : "pnp", kCH1At31_25mA_CH2At125uA);
    Bias(npn, 1638, 2048, 4096);  // 50 uA, 5 V
    const auto base = sim.Channel(2);
    const auto collector = sim.Channel(1);
    EXPECT_TRUE(base.currentLimited);
    EXPECT_FALSE(collector.currentLimited);
    EXPECT_NEAR(std::fabs(base.amps), 1638.0 / 4096 * 125e-6, 1e-12);
    EXPECT_GT(std::fabs(base.volts), 0.55);
    EXPECT_LT(std::fabs(base.volts), 0.8);
    const double beta = collector.amps / base.amps;
    EXPECT_GT(beta, 100);
    EXPECT_LT(beta, 300);
    const int16_t collectorCount = Read(4);
    EXPECT_EQ(collectorCount > 0, npn);
    EXPECT_EQ(Read(6) > 0, npn);

    Bias(npn, 1638, 3277, 4096);  // 8 V: the Early effect adds a few percent
    const double at8Volts = sim.Channel(1).amps;
    EXPECT_GT(std::fabs(at8Volts), std::fabs(collector.amps) * 1.01);
    EXPECT_LT(std::fabs(at8Volts), std::fabs(collector.amps) * 1.2);
  }
}

TEST_F(TransistorTest, CollectorLimitDrivesItIntoSaturation) {
  Use("npn", kCH1At31_25mA_CH2At125uA);
  Bias(true, 1638, 2048, 393);  // 50 uA into the base but only 3 mA allowed
  const auto collector = sim.Channel(1);
  const auto base = sim.Channel(2);
  EXPECT_TRUE(collector.currentLimited);
  EXPECT_DOUBLE_EQ(collector.amps, 393.0 / 4096 * 0.03125);
  EXPECT_GT(collector.volts, 0.0);
  EXPECT_LT(collector.volts, 0.3);
  EXPECT_NEAR(base.amps, 1638.0 / 4096 * 125e-6, 1e-12);  // the base still gets its current
  // Both junctions forward: the base sits above the collector.
  EXPECT_GT(base.volts, collector.volts);
}

TEST_F(SimFixture, NoBaseCurrentMeansNoCollectorCurrent) {
  Use("npn", kCH1At31_25mA_CH2At125uA);
  Drive(2, true, 409, 0);
  Drive(1, true, 4096, 4096);
  EXPECT_EQ(Read(4), 0);
  EXPECT_DOUBLE_EQ(sim.Channel(1).volts, 10.0);
}

TEST_F(SimFixture, FetDrainCurrentFollowsTheGateAndTheGateDrawsAlmostNothing) {
  struct Case {
    std::string device;
    int drainChannel;
    bool nChannel;
  };
  for (const Case& c : std::vector<Case>{{"nfet-power", 1, true},
                                         {"pfet-power", 1, false},
                                         {"nfet-small", 2, true},
                                         {"pfet-small", 2, false}}) {
    SCOPED_TRACE(c.device);
    Use(c.device, kCH1At31_25mA_CH2At12_5mA);
    const int gateChannel = 3 - c.drainChannel;
    std::vector<double> drainAmps;
    // Gate -4, -2.5, -1, 0 V for N-channel (mirrored for P); drain 3 V.
    for (const int32_t gateCode : {1638, 1024, 409, 0}) {
      Drive(gateChannel, !c.nChannel, gateCode, 4096);
      Drive(c.drainChannel, c.nChannel, 1229, 4096);
      const auto drain = sim.Channel(c.drainChannel);
      const auto gate = sim.Channel(gateChannel);
      EXPECT_FALSE(gate.currentLimited);
      EXPECT_LT(std::fabs(gate.amps), 1e-9);
      EXPECT_EQ(Read(gateChannel == 1 ? 4 : 6), 0);
      EXPECT_EQ(drain.amps > 0, c.nChannel) << gateCode;
      drainAmps.push_back(std::fabs(drain.amps));
    }
    EXPECT_LT(drainAmps[0], 1e-8);  // pinched off
    EXPECT_GT(drainAmps[1], 1e-5);
    EXPECT_GT(drainAmps[2], 2 * drainAmps[1]);
    EXPECT_GT(drainAmps[3], 2e-3);
    EXPECT_LT(drainAmps[3], 20e-3);
  }
}

// Every device, every extreme of the outputs: a consistent, finite state.
TEST(SimulatedDevices, EveryDeviceSettlesAtEveryExtreme) {
  SimulatedInstrument sim;
  const int32_t handle = sim.RSPortOpen("COM1");
  for (const std::string& name : SimulatedInstrument::DeviceNames()) {
    ASSERT_TRUE(sim.SetDevice(name));
    for (const uint16_t ranges : {uint16_t{0xFE00}, uint16_t{0x0700}}) {
      for (const uint16_t polarity : {0x00, 0x40, 0x80, 0xC0}) {
        for (const int32_t volts : {0, 1, 4096}) {
          for (const int32_t limit : {0, 1, 4096}) {
            uint16_t word = ranges | polarity;
            for (const int32_t dac : {0, 2}) word = sim.DADataSet(handle, 500, word, volts, dac);
            for (const int32_t dac : {1, 3}) word = sim.DADataSet(handle, 500, word, limit, dac);
            for (int channelNumber = 1; channelNumber <= 2; ++channelNumber) {
              const auto state = sim.Channel(channelNumber);
              SCOPED_TRACE(name + " word " + std::to_string(word) + " volts " +
                           std::to_string(volts) + " limit " + std::to_string(limit) + " CH" +
                           std::to_string(channelNumber));
              ASSERT_TRUE(std::isfinite(state.volts));
              ASSERT_TRUE(std::isfinite(state.amps));
              EXPECT_LE(std::fabs(state.amps), state.limitAmps * (1 + 1e-12));
              EXPECT_LE(std::fabs(state.volts), 10.0 + 1e-9);
              if (!state.currentLimited) {
                EXPECT_EQ(state.volts, state.setVolts);
              }
            }
            for (int32_t ad = 4; ad <= 7; ++ad) {
              const int16_t reading = AdReading(sim.ADDataGet(handle, 500, word, ad));
              EXPECT_LE(std::abs(reading), 2000);
            }
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace semitest::testing
