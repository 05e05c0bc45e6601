#include "app/core/self_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "link/core/number_text.h"
#include "self_check_fixture.h"
#include "sim/imperfections.h"
#include "sim/simulated_instrument.h"

namespace semitest {
namespace {

using Lines = std::vector<std::string>;
using testing::SelfCheckFixture;
using SelfCheckTest = SelfCheckFixture;

constexpr int kCodes[kSelfCheckLevels] = {63,   255,  511,  767,  1023, 1279, 1535, 1791, 2047,
                                          2303, 2559, 2815, 3071, 3327, 3583, 3839, 4095};
constexpr int kPhase1Waits = 24 * 36;
constexpr int kPhase2Waits = 16 * 38 + 8 * 34;

// Readings that follow what was set. Open outputs: CH1 reads 1000 counts
// plus its range index as voltage and 8 counts of current, CH2 500 plus its
// range index and -16 counts. Shorted outputs: the current reads the count the
// current code sets (2000 at full scale) less three, with the polarity's sign.
class FixtureController : public Controller {
 public:
  explicit FixtureController(const InstrumentState& state) : state_(state) {}
  bool shorted = false;
  int shortedCountShift = -3;

  int32_t RSPortOpen(const char*) override { return 1; }
  void RSBuffClr(int32_t) override {}
  void RSPortClose(int32_t) override {}
  int32_t GetWaitTime(int32_t value) override { return value; }
  void PortDataSet(int32_t, int32_t, uint16_t) override {}
  uint16_t DADataSet(int32_t, int32_t, uint16_t word, int32_t code, int32_t channel) override {
    dac_[channel] = code;
    return word;
  }
  uint32_t ADDataGet(int32_t, int32_t, uint16_t word, int32_t channel) override {
    const int ch1Sign = (word & 0x40) ? 1 : -1;
    const int ch2Sign = (word & 0x80) ? 1 : -1;
    int count = 0;
    switch (channel) {
      case 4:
        count = shorted ? ch1Sign * (dac_[1] * 2000 / 4096 + shortedCountShift) : 8;
        break;
      case 5:
        count = 1000 + state_.CH1RangeSent;
        break;
      case 6:
        count = shorted ? ch2Sign * (dac_[3] * 2000 / 4096 + shortedCountShift) : -16;
        break;
      case 7:
        count = 500 + state_.CH2RangeSent;
        break;
    }
    return (uint32_t{word} << 16) | static_cast<uint16_t>(count);
  }
  uint16_t SetCH1PSPol(uint8_t positive, int32_t, int32_t, uint16_t word) override {
    return positive ? word | 0x40 : word & ~0x40;
  }
  uint16_t SetCH2PSPol(uint8_t positive, int32_t, int32_t, uint16_t word) override {
    return positive ? word | 0x80 : word & ~0x80;
  }

 private:
  const InstrumentState& state_;
  int dac_[4] = {};
};

// The 17 levels of one half-range: code, its waits, the read-back.
Lines Levels(const std::string& dac, std::initializer_list<int> codes, const Lines& waits,
             const Lines& firstLevelExtra = {}) {
  Lines out;
  bool first = true;
  for (const int code : codes) {
    out.push_back(dac + " " + std::to_string(code));
    if (first) out.insert(out.end(), firstLevelExtra.begin(), firstLevelExtra.end());
    first = false;
    out.insert(out.end(), waits.begin(), waits.end());
    out.push_back("READ");
  }
  return out;
}

Lines Join(std::initializer_list<Lines> parts) {
  Lines out;
  for (const Lines& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

bool ContainsRun(const Lines& haystack, const Lines& needle) {
  return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) !=
         haystack.end();
}

#define UPWARDS                                                                                \
  {                                                                                            \
    63, 255, 511, 767, 1023, 1279, 1535, 1791, 2047, 2303, 2559, 2815, 3071, 3327, 3583, 3839, \
        4095                                                                                   \
  }
#define DOWNWARDS                                                                                \
  {                                                                                              \
    4095, 3839, 3583, 3327, 3071, 2815, 2559, 2303, 2047, 1791, 1535, 1279, 1023, 767, 511, 255, \
        63                                                                                       \
  }

// One range of each phase and supply, in full; the run's joints; its totals.
TEST_F(SelfCheckTest, StepsEveryRangeAndPolarityInOrder) {
  const uint16_t result = Run(true, true);
  const Lines summary = Summary();

  const Lines phase1CH1 =
      Join({{"ASK open", "PHASE open", "DA1 4095", "DA3 4095", "PORT 0xFE00", "POL1 1", "WAIT 500"},
            Levels("DA0", UPWARDS, {"WAIT 500"}),
            {"POL1 0", "WAIT 500"},
            Levels("DA0", UPWARDS, {"WAIT 500"}),
            {"PORT 0xEE00"}});
  EXPECT_TRUE(std::equal(phase1CH1.begin(), phase1CH1.end(), summary.begin()));

  // CH2's first range goes out with the last CH1 range still selected.
  const Lines phase1CH2 = Join({{"PORT 0x0E00", "POL2 1", "WAIT 500"},
                                Levels("DA2", UPWARDS, {"WAIT 500"}),
                                {"POL2 0", "WAIT 500"},
                                Levels("DA2", UPWARDS, {"WAIT 500"}),
                                {"PORT 0x0600"}});
  EXPECT_TRUE(ContainsRun(summary, phase1CH2));

  // Phase 2 starts from the ranges phase 1 left: CH2 index 7 goes out with
  // CH1 index 0.
  const Lines phase2CH1 = Join({{"DA0 0", "DA2 0", "PHASE none", "ASK short", "PHASE short",
                                 "PORT 0xF700", "POL1 1", "DA0 4095", "WAIT 500"},
                                Levels("DA1", DOWNWARDS, {"WAIT 1000"}, {"WAIT 2000"}),
                                {"POL1 0", "DA0 4095", "WAIT 3000"},
                                Levels("DA1", DOWNWARDS, {"WAIT 1000"}, {"WAIT 2000"}),
                                {"PORT 0xE700"}});
  EXPECT_TRUE(ContainsRun(summary, phase2CH1));

  const Lines phase2CH2 = Join({{"PORT 0x0E00", "POL2 1", "DA2 4095"},
                                Levels("DA3", DOWNWARDS, {"WAIT 500"}),
                                {"POL2 0", "DA2 4095"},
                                Levels("DA3", DOWNWARDS, {"WAIT 500"}),
                                {"PORT 0x0600"}});
  EXPECT_TRUE(ContainsRun(summary, phase2CH2));

  const Lines end = {"DA0 0", "DA2 0", "DA1 0", "DA3 0", "PHASE none"};
  EXPECT_TRUE(std::equal(end.rbegin(), end.rend(), summary.rbegin()));

  EXPECT_EQ(controller.calls.size() - host.waits.size() - 6, 8360u);  // 6 = questions, phases
  EXPECT_EQ(host.waitsStarted, kPhase1Waits + kPhase2Waits);
  EXPECT_EQ(clock.Now(), std::chrono::seconds(1232));
  EXPECT_EQ(result, 0x0700);
  EXPECT_EQ(outcome.portWord, result);
  EXPECT_FALSE(outcome.AnyPhaseStopped());
  EXPECT_FALSE(state.ADBusy);
  EXPECT_EQ(host.ch1Selection, 15);
  EXPECT_EQ(host.ch2Selection, 7);
  EXPECT_EQ(state.CH1RangeSent, 15);
  EXPECT_EQ(state.CH2RangeSent, 7);
  EXPECT_EQ(host.rangeApplications, 1);
  EXPECT_TRUE(host.groupsEnabled);
  EXPECT_FALSE(host.cal1Visible);
  EXPECT_FALSE(host.cal2Visible);
  EXPECT_EQ(host.calMaximum[1], 782);
  EXPECT_EQ(host.calMaximum[2], 782);
  EXPECT_EQ(host.calProgress[1], 781);
  EXPECT_EQ(host.calProgress[2], 781);
  EXPECT_EQ(host.listingCleared, 2);
  EXPECT_EQ(host.lines.size(), 102u);
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  std::string field;
  while (std::getline(in, field, ',')) {
    const auto first = field.find_first_not_of(' ');
    fields.push_back(first == std::string::npos
                         ? ""
                         : field.substr(first, field.find_last_not_of(' ') - first + 1));
  }
  return fields;
}

// Readings known in advance prove the averaging, the offsets and the errors
// of both phases, each at its own level.
TEST_F(SelfCheckTest, ListingHoldsTheErrorsAndOffsetsOfKnownReadings) {
  FixtureController fixture(state);
  host.onPhase = [&](SelfCheckPhase phase) {
    fixture.shorted = phase == SelfCheckPhase::ShortedOutputs;
  };
  Run(fixture, true, true);

  const Lines& lines = host.lines;
  ASSERT_EQ(lines.size(), 102u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i % 3 == 2) {
      EXPECT_EQ(lines[i], " ");
      continue;
    }
    const std::string tail = "            ,    ";
    EXPECT_EQ(lines[i].substr(lines[i].size() - tail.size()), tail) << i;
    EXPECT_EQ(Fields(lines[i]).size(), i % 3 == 0 ? 34u : 18u) << i;  // numbers + the tail
  }
  auto field = [&](int polarity, int level, bool ch1, int index) {
    return Fields(lines[3 * (17 * polarity + level) + (ch1 ? 0 : 1)])[index];
  };
  auto error = [](int range) { return 1 + 2 * range; };
  auto offset = [](int range) { return 2 + 2 * range; };
  // Voltage error: set voltage less the mean reading over the ranges.
  EXPECT_EQ(field(1, 16, true, 0), "4.859");
  EXPECT_EQ(field(0, 16, true, 0), "-15.136");
  EXPECT_EQ(field(1, 0, false, 0), "-2.414");
  // Offset: the open-circuit current, negated, in the range's unit.
  EXPECT_EQ(field(1, 5, true, offset(2)), "-0.667");
  EXPECT_EQ(field(0, 5, true, offset(2)), "-0.667");
  EXPECT_EQ(field(1, 9, false, offset(3)), "3.360");
  // Current error at the level whose code was set.
  EXPECT_EQ(field(1, 16, true, error(0)), "0.878");
  EXPECT_EQ(field(1, 0, true, error(0)), "0.940");
  EXPECT_EQ(field(0, 0, true, error(1)), "-0.470");
  EXPECT_EQ(field(1, 16, false, error(1)), "0.007");
  EXPECT_EQ(field(0, 8, false, error(3)), "-0.737");
}

struct NoPhaseCase {
  const char* name;
  bool yes;
  bool portOpen;
};

// Cancel at both questions, or Yes with the port closed: no controller call,
// the listing of the tables as they stand appended to the data window's text.
TEST_F(SelfCheckTest, WithoutAPhaseTheListingIsAppended) {
  for (const NoPhaseCase& c : {NoPhaseCase{"cancel", false, true}, {"port closed", true, false}}) {
    SCOPED_TRACE(c.name);
    controller.Clear();
    host.lines = {"earlier listing"};
    host.listingCleared = 0;
    tables.ch1Offset[1][3][4] = 1.5;
    state.PortOpened = c.portOpen;
    EXPECT_EQ(Run(c.yes, c.yes, 0x1234), 0x1234);
    EXPECT_EQ(controller.calls, (Lines{"ASK open", "ASK short"}));
    ASSERT_EQ(host.lines.size(), 103u);
    EXPECT_EQ(host.lines[0], "earlier listing");
    EXPECT_EQ(host.listingCleared, 0);
    EXPECT_EQ(Fields(host.lines[1 + 3 * (17 + 4)])[2 + 2 * 3], "1.500");
    EXPECT_EQ(
        host.lines[1], "0.000  ,  " + [] {
          std::string rest;
          for (int s = 0; s < 16; ++s) rest += "0.000  ,  0.000            ,    ";
          return rest;
        }());
    EXPECT_FALSE(outcome.phase1Ran || outcome.phase2Ran);
    EXPECT_FALSE(state.ADBusy);
    EXPECT_EQ(host.rangeApplications, 1);
    host.rangeApplications = 0;
  }
  EXPECT_EQ(host.questions, (Lines{kSelfCheckOpenQuestion, kSelfCheckShortQuestion,
                                   kSelfCheckOpenQuestion, kSelfCheckShortQuestion}));
}

// Phase 2 alone rewrites the current errors and keeps phase 1's tables.
TEST_F(SelfCheckTest, CancelAtTheFirstQuestionKeepsThePhase1Tables) {
  FixtureController fixture(state);
  host.onPhase = [&](SelfCheckPhase phase) {
    fixture.shorted = phase == SelfCheckPhase::ShortedOutputs;
  };
  Run(fixture, true, true);
  const Lines first = host.lines;

  fixture.shortedCountShift = 0;
  Run(fixture, false, true);
  ASSERT_EQ(host.lines.size(), 102u);
  EXPECT_EQ(host.listingCleared, 3);
  for (std::size_t i = 0; i < first.size(); ++i) {
    if (i % 3 == 2) continue;
    const auto before = Fields(first[i]);
    const auto after = Fields(host.lines[i]);
    for (std::size_t f = 0; f + 1 < before.size(); ++f) {
      if (f == 0 || f % 2 == 0) {
        EXPECT_EQ(after[f], before[f]) << i << ' ' << f;  // kept
      }
    }
  }
  // Full scale of range 0 now reads 1999 counts: 499.878 - 499.750.
  EXPECT_EQ(Fields(host.lines[3 * (17 + 16)])[1], "0.128");
}

struct StopCase {
  const char* name;
  bool phase1;
  int stopAtWait;
  int readsBeforeStop;
};

// A STOP in any wait ends its phase at once: the interrupted level is not
// read, the phase sets its outputs back, and the check goes on.
TEST_F(SelfCheckTest, AStopInAnyWaitEndsThePhase) {
  const StopCase cases[] = {
      {"phase 1, after the positive polarity", true, 1, 0},
      {"phase 1, a level", true, 2, 0},
      {"phase 1, after the negative polarity", true, 19, 17},
      {"phase 1, a CH2 level", true, 16 * 36 + 5, 16 * 34 + 3},
      {"phase 2, after the full-scale voltage", false, 1, 0},
      {"phase 2, the 2000 ms wait", false, 2, 0},
      {"phase 2, a CH1 level", false, 3, 0},
      {"phase 2, the 3000 ms wait", false, 20, 17},
      {"phase 2, the 2000 ms wait of the negative half", false, 21, 17},
      {"phase 2, a CH2 level", false, 16 * 38 + 1, 16 * 34},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.name);
    controller.Clear();
    host.waits.clear();
    host.waitsStarted = 0;
    tables.Clear();
    for (const int channel : {4, 6}) controller.readings[channel].assign(2000, 8);
    host.stopAtWait = c.stopAtWait;

    Run(c.phase1, true);
    const Lines summary = Summary();
    const auto stopped = std::find(summary.begin(), summary.end(), "WAIT 0");
    ASSERT_NE(stopped, summary.end());
    EXPECT_EQ(std::count(summary.begin(), stopped, "READ"), c.readsBeforeStop);

    Lines expected = c.phase1 ? Lines{"DA0 0", "DA2 0", "PHASE none", "ASK short", "PHASE short"}
                              : Lines{"DA0 0", "DA2 0", "DA1 0", "DA3 0", "PHASE none"};
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), stopped + 1));
    EXPECT_EQ(outcome.phase1Stopped, c.phase1);
    EXPECT_FALSE(outcome.phase2Stopped && c.phase1);
    if (c.phase1) {
      EXPECT_EQ(host.waitsStarted, c.stopAtWait + kPhase2Waits);  // phase 2 ran in full
    } else {
      EXPECT_EQ(host.waitsStarted, c.stopAtWait);
      EXPECT_EQ(std::distance(stopped, summary.end()), 6);
    }
    EXPECT_EQ(host.lines.size(), 102u);
    EXPECT_TRUE(host.groupsEnabled);
    EXPECT_FALSE(host.cal1Visible || host.cal2Visible);

    // What the phase stored: one entry per level read.
    int stored = 0;
    auto count = [&stored](const auto& grid) {
      for (const auto& polarity : grid)
        for (const auto& row : polarity)
          stored += static_cast<int>(
              std::count_if(row.begin(), row.end(), [](double v) { return v != 0; }));
    };
    if (c.phase1) {
      count(tables.ch1Offset);
      count(tables.ch2Offset);
    } else {
      count(tables.ch1CurrentError);
      count(tables.ch2CurrentError);
    }
    EXPECT_EQ(stored, c.readsBeforeStop);
  }
}

// After a STOP the voltage-error sums are still divided by the number of
// ranges.
TEST_F(SelfCheckTest, AStoppedPhase1StillAveragesTheVoltageErrors) {
  host.stopAtWait = 19;  // after the positive half of CH1 range 0
  Run(true, false);
  // Readings are zero, so each sum is the set voltage of one range.
  EXPECT_DOUBLE_EQ(tables.voltageError[1][16], 4095 / 4096.0 * 10 / 16);
  EXPECT_EQ(tables.voltageError[0][16], 0);
}

// ADBusy is held for the whole check and released when it fails.
TEST_F(SelfCheckTest, HoldsTheInstrumentForTheWholeCheck) {
  bool busyInEveryWait = true;
  struct Host : testing::RecordingSelfCheckHost {
    using RecordingSelfCheckHost::RecordingSelfCheckHost;
    bool* busy = nullptr;
    InstrumentState* state = nullptr;
    void ProcessEvents() override { *busy = *busy && state->ADBusy; }
    void DACComboBoxChange() override { throw ConversionError("abc"); }
  } throwing(state, clock, controller.calls);
  throwing.busy = &busyInEveryWait;
  throwing.state = &state;
  throwing.answers = {true, false};
  SelfCheckContext ctx{controller, state, throwing, clock, tables};
  EXPECT_THROW(SelfCal(ctx, 1, 500, 0, &outcome), ConversionError);
  EXPECT_TRUE(busyInEveryWait);
  EXPECT_FALSE(state.ADBusy);
  EXPECT_EQ(outcome.portWord, 0x0700);  // the last word is known
}

// A failure inside either phase leaves no progress window on the screen and
// the range groups usable.
TEST_F(SelfCheckTest, AFailureInAPhaseTakesItsWindowsDown) {
  struct FailingRead : testing::RecordingController {
    uint32_t ADDataGet(int32_t, int32_t, uint16_t, int32_t) override {
      throw std::runtime_error("the link failed");
    }
  };
  for (const bool phase1 : {true, false}) {
    SCOPED_TRACE(phase1 ? "phase 1" : "phase 2");
    FailingRead failing;
    host.answers = {phase1, !phase1};
    SelfCheckContext ctx{failing, state, host, clock, tables};
    EXPECT_THROW(SelfCal(ctx, 1, 500, 0, &outcome), std::runtime_error);
    EXPECT_TRUE(phase1 ? outcome.phase1Ran : outcome.phase2Ran);
    EXPECT_FALSE(host.cal1Visible || host.cal2Visible);
    EXPECT_TRUE(host.groupsEnabled);
  }
}

TEST(SelfCheckLevels, CodesOfTheSeventeenLevels) {
  for (int level = 0; level < kSelfCheckLevels; ++level)
    EXPECT_EQ(SelfCheckLevelCode(level), kCodes[level]);
}

}  // namespace
}  // namespace semitest

namespace semitest {
namespace {

// A full check of the simulated instrument, which follows the operator's
// wiring: open outputs in phase 1, shorted outputs in phase 2.
SelfCheckTables CheckSimulator(SelfCheckFixture& fixture, bool errors) {
  SimulatedInstrument sim;
  sim.SetOffsetsAndGainErrors(errors);
  fixture.state.PortHandle = sim.RSPortOpen("COM1");
  fixture.host.onPhase = [&sim](SelfCheckPhase phase) {
    if (phase == SelfCheckPhase::OpenOutputs) sim.SetDevice("open");
    if (phase == SelfCheckPhase::ShortedOutputs) sim.SetDevice("short");
  };
  fixture.Run(sim, true, true);
  return fixture.tables;
}

double Mean(const std::array<double, kSelfCheckLevels>& row) {
  double sum = 0;
  for (const double v : row) sum += v;
  return sum / kSelfCheckLevels;
}

// Slope of the current error over the set current of one range's row.
double ErrorSlope(const std::array<double, kSelfCheckLevels>& error, double fullScale) {
  const double first = SelfCheckLevelCode(0) / 4096.0 * fullScale;
  const double last = SelfCheckLevelCode(16) / 4096.0 * fullScale;
  return (error[16] - error[0]) / (last - first);
}

// The check finds the simulator's fixed ADC offsets (as current offsets), its
// DAC and ADC gain errors (as current errors growing with the current) and
// its voltage offsets (as a shift of the mean voltage error).
TEST_F(SelfCheckTest, FindsTheSimulatorsOffsetsAndGainErrors) {
  const SelfCheckTables exact = CheckSimulator(*this, false);
  const SelfCheckTables found = CheckSimulator(*this, true);
  constexpr double kCountsToVolts = 5.1 / 1000;

  for (int polarity = 0; polarity < 2; ++polarity) {
    SCOPED_TRACE(polarity);
    // Open outputs: the ADC offsets read 1.4 and -1.1 counts, shown as one count.
    for (int range = 0; range < kCH1RangeCount; ++range) {
      EXPECT_EQ(exact.ch1Offset[polarity][range][8], 0);
      EXPECT_DOUBLE_EQ(found.ch1Offset[polarity][range][8], -1 / 4.0 / (range + 1));
    }
    EXPECT_DOUBLE_EQ(found.ch2Offset[polarity][0][8], 1 / 160.0);

    // Shorted outputs: the current DAC and ADC gains multiply.
    const double sign = polarity == 1 ? -1 : 1;  // the error of a negative current
    const sim::DacErrors dac1 = sim::DacErrorsOfChannel(1);
    const sim::DacErrors dac2 = sim::DacErrorsOfChannel(2);
    const double ch1Gain = (1 + dac1.currentGain) * (1 + sim::AdcErrorsOf(4).gain) - 1;
    const double ch2Gain = (1 + dac2.currentGain) * (1 + sim::AdcErrorsOf(6).gain) - 1;
    EXPECT_NEAR(ErrorSlope(exact.ch1CurrentError[polarity][0], 500), 0, 0.0003);
    EXPECT_NEAR(ErrorSlope(found.ch1CurrentError[polarity][0], 500), sign * ch1Gain, 0.0005);
    EXPECT_NEAR(ErrorSlope(found.ch2CurrentError[polarity][0], 12.5), sign * ch2Gain, 0.0007);

    // Voltage: set minus measured, the measured voltage being the DAC's
    // output through the ADC's gain and offset, averaged over the levels.
    for (const int ch : {1, 2}) {
      SCOPED_TRACE(ch);
      const sim::DacErrors dac = sim::DacErrorsOfChannel(ch);
      const sim::AdcErrors adc = sim::AdcErrorsOf(ch == 1 ? 5 : 7);
      const double meanSet = (polarity == 1 ? 1 : -1) * Mean([] {
                               std::array<double, kSelfCheckLevels> set{};
                               for (int k = 0; k < kSelfCheckLevels; ++k)
                                 set[k] = SelfCheckLevelCode(k) / 4096.0 * 10;
                               return set;
                             }());
      const double measured =
          (meanSet * (1 + dac.voltageGain) + dac.voltageOffset) * (1 + adc.gain) +
          adc.offsetCounts * kCountsToVolts;
      const int row = (ch == 1 ? 0 : 2) + polarity;
      EXPECT_NEAR(Mean(found.voltageError[row]) - Mean(exact.voltageError[row]), meanSet - measured,
                  0.0008);
    }
  }
}

}  // namespace
}  // namespace semitest
