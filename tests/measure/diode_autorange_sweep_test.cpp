#include "measure/core/diode_autorange_sweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "link/core/number_text.h"
#include "measure/core/limits.h"
#include "measure/core/listing.h"
#include "sweep_fixture.h"

namespace semitest {
namespace {

using std::chrono::milliseconds;
using Lines = std::vector<std::string>;
namespace box = autorange_box;
namespace msg = limit_message;

std::string Hex(uint16_t word) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%04X", word);
  return text;
}

// CH2 voltage counts of the read-back: count / 1000 x 5.1 V.
constexpr int16_t k0306 = 60;   // 0.306 V
constexpr int16_t k0408 = 80;   // 0.408 V
constexpr int16_t k0510 = 100;  // 0.510 V
constexpr int16_t k0612 = 120;  // 0.612 V
constexpr int16_t k0714 = 140;  // 0.714 V
constexpr int16_t k0949 = 186;  // 0.949 V: 1.05 x 0.949 = 0.996, below 1 V
constexpr int16_t k0954 = 187;  // 0.954 V: 1.05 x 0.954 = 1.001, above 1 V

struct AutoRangeTest : testing::SweepFixture {
  AutoRangeTest() { SetAutoTexts("0.0", "1.0", "12.5", "20", "0.5"); }

  void SetAutoTexts(const std::string& start, const std::string& end, const std::string& maxI,
                    const std::string& points, const std::string& wait) {
    parameters[box::kStart] = start;
    parameters[box::kEnd] = end;
    parameters[box::kMaxCurrent] = maxI;
    parameters[box::kPoints] = points;
    parameters[box::kWait] = wait;
  }

  // The CH2 voltage each probe reads, in probing order; the points read 0.
  void ProbeVolts(std::initializer_list<int16_t> counts) {
    for (const int16_t count : counts) controller.readings[7].push_back(count);
  }

  uint16_t Run(uint16_t word = 0x0000) { return DiodeAutoRangeSweep(ctx, 1, word); }

  // "start stop" of each range as the dialog shows it, Range 0 first.
  Lines RangeDisplay() const {
    Lines display;
    for (int n = 0; n < box::kRangeCount; ++n) {
      const auto start = parameters.texts.find(box::kRangeStart[n]);
      const auto stop = parameters.texts.find(box::kRangeStop[n]);
      display.push_back((start == parameters.texts.end() ? "-" : start->second) + " " +
                        (stop == parameters.texts.end() ? "-" : stop->second));
    }
    return display;
  }

  // "Y" (yellow), "B" (blue) or "-" (untouched) per range, Range 0 first.
  std::string Colours() const {
    std::string colours;
    for (int n = 0; n < box::kRangeCount; ++n) {
      const auto found = parameters.colours.find(box::kRangeLabel[n]);
      colours += found == parameters.colours.end()      ? '-'
                 : found->second == LabelColour::Yellow ? 'Y'
                                                        : 'B';
    }
    return colours;
  }

  // The listing's range lines ("! RangeN ...", "!").
  Lines RangeLines() const {
    Lines out;
    for (const auto& line : host.lines)
      if (line.rfind("! Range", 0) == 0 || line == "!") out.push_back(line);
    return out;
  }

  // The calls one probe makes: the range change, its unit, the current and
  // the read-back, then the counter when probing goes on.
  static Lines ProbeCalls(int item, const std::string& word, int code, const char* counter) {
    Lines calls = {"select CH2 " + std::to_string(item), "PORT " + word,
                   std::string("CH2Label ") + (item >= 3 ? "uA" : "mA"),
                   "DA3 " + std::to_string(code) + " " + word, "READ " + word};
    if (counter != nullptr) calls.push_back(std::string("wait message ") + counter);
    return calls;
  }
};

// Default settings: 0 to 1 V, 12.5 mA, 20 points per range, 0.5 s. The probe
// reading 0.954 V is the first whose 1.05-fold exceeds the highest voltage:
// it ends probing with its stop voltage set to 1 V, and every range up to it
// is measured, each in its own range.
TEST_F(AutoRangeTest, DefaultRunProbesUntilTheVoltageNearsTheHighest) {
  ProbeVolts({k0306, k0408, k0510, k0612, k0714, k0949, k0954});
  const uint16_t result = Run();

  // Probing: CH2 positive, voltage limit at the highest voltage (1 V = 409),
  // then each range from 4.2 uA up with about 95 % of its full scale.
  Lines expected = {"select CH2 7",   "PORT 0xF780",    "CH2CheckBox unchecked",
                    "DA2 409 0xF780", "wait message 1", "wait message shown"};
  const struct {
    int item;
    uint16_t word;
    int code;
    const char* counter;
  } probes[] = {{7, 0xF780, 3900, "1"},    {6, 0xFF80, 3932, "2"}, {5, 0xF380, 3900, "3"},
                {4, 0xFB80, 3932, "4"},    {3, 0xF580, 3900, "5"}, {2, 0xFD80, 3932, "6"},
                {1, 0xF680, 3900, nullptr}};
  for (const auto& p : probes) {
    const Lines calls = ProbeCalls(p.item, Hex(p.word), p.code, p.counter);
    expected.insert(expected.end(), calls.begin(), calls.end());
  }
  expected.insert(expected.end(), {"wait message hidden", "DA3 4095 0xF680",
                                   // Range 0 is measured first, in its own range.
                                   "DA2 0 0xF680", "select CH2 7", "PORT 0xF780", "CH2Label uA",
                                   "DA2 0 0xF780", "READ 0xF780"});
  const Lines calls = Summary();
  ASSERT_GT(calls.size(), expected.size());
  EXPECT_EQ(Lines(calls.begin(), calls.begin() + static_cast<long>(expected.size())), expected);

  EXPECT_EQ(RangeDisplay(), (Lines{"0.000 0.306", "0.306 0.408", "0.408 0.510", "0.510 0.612",
                                   "0.612 0.714", "0.714 0.949", "0.949 1.000", "0.000 0.000"}));
  EXPECT_EQ(Colours(), "YYYYYYYB");
  EXPECT_EQ(host.lines.size(), 6u + 7 * 3 + 1 + 7 * 20);
  EXPECT_EQ(Lines(host.lines.begin(), host.lines.begin() + 6),
            (Lines{kListingCreditLine1, kListingCreditLine2, "! PN Junction parameter measure ",
                   "! Generate at 2024/05/01  12:34:56", "! Measured Data: Use CH2 0-12.50  mA",
                   "! Number of the Points/Range :  20 pts"}));
  EXPECT_EQ(Lines(host.lines.begin() + 6, host.lines.begin() + 9),
            (Lines{"! Range0 StartV :  0.000", "! Range0 Stop V :  0.306", "!"}));
  EXPECT_EQ(Lines(host.lines.begin() + 24, host.lines.begin() + 28),
            (Lines{"! Range6 StartV :  0.949", "! Range6 Stop V :  1.000", "!",
                   "Set_V(V)    , Set_I()     ,Measured_V(V), Measured_I()"}));

  // The last point of a range is its stop voltage, where the next begins.
  const Lines data = DataLines();
  ASSERT_EQ(data.size(), 140u);
  EXPECT_EQ(data[0],
            "0.000      ,      12.500000      ,    0.000      ,      0.0000000  Range0   ,  ");
  EXPECT_EQ(data[19].substr(0, 5), "0.306");
  EXPECT_EQ(data[20].substr(0, 5), "0.306");
  EXPECT_EQ(data[139], "1.000      ,      12.500      ,    0.000      ,      0.000  Range6   ,  ");

  EXPECT_EQ(host.progressMaximum, 140);
  EXPECT_EQ(host.progressPosition, 140);
  EXPECT_EQ(clock.Now(), milliseconds(7 * (500 + 1000) + 140 * 500));
  // The last range measured stays selected and sent, with its unit shown.
  EXPECT_EQ(host.ch2Selection, 1);
  EXPECT_EQ(state.CH2RangeSent, 1);
  EXPECT_EQ(host.ch2Label, "mA");
  EXPECT_FALSE(host.waitVisible);
  EXPECT_EQ(calls.back(), "DA2 0 0xF680");
  EXPECT_EQ(result, 0xF680);
  EXPECT_TRUE(host.messages.empty());
  // CH2 was driven positive: its polarity box shows it.
  EXPECT_EQ(host.ch2CheckBox, false);
  EXPECT_FALSE(host.ch1CheckBox.has_value());
}

// The microampere ranges list the measured current in mA with seven decimals
// and the maximum current with six; the milliampere ranges with three.
TEST_F(AutoRangeTest, CurrentsAreListedInMilliamperesOnEveryRange) {
  SetAutoTexts("0.0", "0.7", "12.5", "2", "0.5");
  // Probes 0 to 4 read 0.3 to 0.6 V, probe 5 (1.25 mA) ends probing.
  ProbeVolts({k0306, k0408, k0510, k0510, k0510, k0714});
  // Range 0 (4.2 uA): 2000 counts = 4.2 uA; Range 5 (1.25 mA): 800 counts = 0.5 mA.
  auto& currents = controller.readings[6];
  currents.assign(6, 0);
  currents.insert(currents.end(), {1000, 2000, 0, 0, 0, 0, 0, 0, 0, 0, 800, -800});
  Run();
  const Lines data = DataLines();
  ASSERT_EQ(data.size(), 12u);
  EXPECT_EQ(data[0],
            "0.000      ,      12.500000      ,    0.000      ,      0.0021000  Range0   ,  ");
  EXPECT_EQ(data[1],
            "0.306      ,      12.500000      ,    0.000      ,      0.0042000  Range0   ,  ");
  EXPECT_EQ(data[10], "0.510      ,      12.500      ,    0.000      ,      0.500  Range5   ,  ");
  EXPECT_EQ(data[11], "0.700      ,      12.500      ,    0.000      ,      -0.500  Range5   ,  ");
  EXPECT_EQ(host.readingUnits.front(), "uA");
  EXPECT_EQ(host.readingUnits.back(), "mA");
}

struct ProbingCase {
  const char* name;
  const char* maxCurrent;
  std::vector<int16_t> probeVolts;
  std::string lastProbe;  // the last probe's current write, "DA3 <code>"
  std::string colours;
  Lines display;
};

// Where probing ends: the maximum-current rule forces the maximum current in
// the first range whose test current exceeds it, and starts that range 5 %
// below the previous stop voltage; from 12.5 mA up the rule never applies
// and probing ends by the 1.05 rule or after all eight ranges.
TEST_F(AutoRangeTest, ProbingEndsByTheMaximumCurrentOrAfterAllRanges) {
  const ProbingCase cases[] = {
      {"0.001 mA: code 975 in Range 0, nothing else probed",
       "0.001",
       {k0306},
       "DA3 975",
       "YBBBBBBB",
       {"0.000 0.306", "0.000 0.000", "0.000 0.000", "0.000 0.000", "0.000 0.000", "0.000 0.000",
        "0.000 0.000", "0.000 0.000"}},
      {"0.5 mA: Range 5 probed with 0.5 mA, overlapping Range 4 by 5 %",
       "0.5",
       {k0306, k0408, k0510, k0612, k0612, k0714},
       "DA3 1638",  // 4096 x 0.5 / 1.25
       "YYYYYYBB",
       {"0.000 0.306", "0.306 0.408", "0.408 0.510", "0.510 0.612", "0.612 0.612", "0.581 0.714",
        "0.000 0.000", "0.000 0.000"}},
      {"12.5 mA: all eight ranges",
       "12.5",
       {k0306, k0306, k0408, k0408, k0510, k0510, k0612, k0714},
       "DA3 3932",
       "YYYYYYYY",
       {"0.000 0.306", "0.306 0.306", "0.306 0.408", "0.408 0.408", "0.408 0.510", "0.510 0.510",
        "0.510 0.612", "0.612 0.714"}},
      // A negative code would reach the DAC as who knows what: none is forced.
      {"-1 mA: no current forced in Range 0",
       "-1",
       {0},
       "DA3 0 ",
       "BBBBBBBB",
       {"0.000 0.000", "0.000 0.000", "0.000 0.000", "0.000 0.000", "0.000 0.000", "0.000 0.000",
        "0.000 0.000", "0.000 0.000"}},
      {"100 mA: as 12.5 mA",
       "100",
       {k0306, k0306, k0408, k0408, k0510, k0510, k0612, k0714},
       "DA3 3932",
       "YYYYYYYY",
       {"0.000 0.306", "0.306 0.306", "0.306 0.408", "0.408 0.408", "0.408 0.510", "0.510 0.510",
        "0.510 0.612", "0.612 0.714"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    controller.Clear();
    controller.readings.clear();
    parameters.texts.clear();
    parameters.colours.clear();
    host.progressPosition = 0;
    for (const int16_t v : c.probeVolts) controller.readings[7].push_back(v);
    SetAutoTexts("0.0", "1.0", c.maxCurrent, "2", "0.5");
    Run();
    Lines probeWrites;
    for (const auto& call : Summary())
      if (call.rfind("DA3 ", 0) == 0 && call.rfind("DA3 4095", 0) != 0) probeWrites.push_back(call);
    ASSERT_EQ(probeWrites.size(), c.probeVolts.size());
    EXPECT_EQ(probeWrites.back().substr(0, c.lastProbe.size()), c.lastProbe);
    EXPECT_EQ(Colours(), c.colours);
    EXPECT_EQ(RangeDisplay(), c.display);
    const size_t used = static_cast<size_t>(std::count(c.colours.begin(), c.colours.end(), 'Y'));
    EXPECT_EQ(DataLines().size(), 2 * used);
    EXPECT_EQ(host.progressMaximum, static_cast<int>(2 * used));
    EXPECT_EQ(host.progressPosition, static_cast<int>(2 * used));
  }
}

// A start voltage of 0.5 V above the first two probes: Ranges 0 and 1 are
// blue and not measured, the first range measured starts at 0.5 V, and the
// progress bar still ends exactly at its maximum.
TEST_F(AutoRangeTest, StartVoltageAboveTheFirstProbes) {
  SetAutoTexts("0.5", "0.7", "12.5", "2", "0.5");
  ProbeVolts({k0306, k0408, k0612, k0714});
  Run();
  EXPECT_EQ(Colours(), "BBYYBBBB");
  EXPECT_EQ(RangeDisplay(), (Lines{"0.000 0.306", "0.306 0.408", "0.500 0.612", "0.612 0.700",
                                   "0.000 0.000", "0.000 0.000", "0.000 0.000", "0.000 0.000"}));
  EXPECT_EQ(RangeLines(), (Lines{"! Range2 StartV :  0.500", "! Range2 Stop V :  0.612", "!",
                                 "! Range3 StartV :  0.612", "! Range3 Stop V :  0.700", "!"}));
  // Two points per range: its start and stop voltages only.
  Lines voltageCodes;
  for (const auto& call : Summary())
    if (call.rfind("DA2 ", 0) == 0) voltageCodes.push_back(call.substr(0, call.rfind(' ')));
  EXPECT_EQ(voltageCodes, (Lines{"DA2 286",                      // 0.7 V limit while probing
                                 "DA2 0", "DA2 204", "DA2 250",  // Range 2: 0.5, 0.612 V
                                 "DA2 0", "DA2 250", "DA2 286",  // Range 3: 0.612, 0.7 V
                                 "DA2 0"}));
  const Lines data = DataLines();
  ASSERT_EQ(data.size(), 4u);
  EXPECT_EQ(data[0].substr(0, 5), "0.500");
  EXPECT_EQ(data[1].substr(0, 5), "0.612");
  EXPECT_EQ(data[3].substr(0, 5), "0.700");
  EXPECT_EQ(host.progressMaximum, 4);
  EXPECT_EQ(host.progressPosition, 4);
  EXPECT_EQ(host.ch2Selection, 4);  // Range 3 = item 4
  EXPECT_EQ(host.ch2Label, "uA");
}

// No probed voltage lies above the start voltage: no range lines, no data
// lines, a progress maximum of 0, and the run still ends with the current at
// the top of the range and the voltage at 0.
TEST_F(AutoRangeTest, NoUsedRange) {
  SetAutoTexts("1.0", "1.0", "12.5", "20", "0.5");
  host.progressPosition = 33;  // left by an earlier run
  ProbeVolts({k0306, k0954});
  const uint16_t result = Run();
  EXPECT_EQ(Colours(), "BBBBBBBB");
  EXPECT_EQ(RangeDisplay()[1], "0.306 1.000");
  EXPECT_TRUE(RangeLines().empty());
  EXPECT_TRUE(DataLines().empty());
  EXPECT_EQ(host.lines.back(), "Set_V(V)    , Set_I()     ,Measured_V(V), Measured_I()");
  EXPECT_EQ(host.progressMaximum, 0);
  EXPECT_EQ(host.progressPosition, 33);
  const Lines calls = Summary();
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(Lines(calls.end() - 3, calls.end()),
            (Lines{"wait message hidden", "DA3 4095 0xFF80", "DA2 0 0xFF80"}));
  EXPECT_EQ(result, 0xFF80);
  // The last range probed stays selected.
  EXPECT_EQ(host.ch2Selection, 6);
}

struct StopCase {
  const char* name;
  int wait;       // the wait (from 1) in which STOP is pressed
  Lines tail;     // the last calls
  size_t points;  // data lines written
};

// A STOP in either wait of a probe ends the run at once: no reading for that
// probe, the message, the CH2 voltage to 0, nothing else (no range display,
// no range lines or column header, no 4095). A STOP during a point sets the
// voltage to 0, shows the message and ends through the last step.
TEST_F(AutoRangeTest, StopInEachProbeWaitAndDuringAPoint) {
  const StopCase cases[] = {
      {"first probe, settling wait",
       1,
       {"PORT 0xF780", "CH2Label uA", "wait message hidden",
        std::string("message: ") + kAutoRangeStopMessage, "DA2 0 0xF780"},
       0},
      {"first probe, 1000 ms wait",
       2,
       {"DA3 3900 0xF780", "wait message hidden", std::string("message: ") + kAutoRangeStopMessage,
        "DA2 0 0xF780"},
       0},
      {"second probe, settling wait",
       3,
       {"PORT 0xFF80", "CH2Label uA", "wait message hidden",
        std::string("message: ") + kAutoRangeStopMessage, "DA2 0 0xFF80"},
       0},
      {"second probe, 1000 ms wait",
       4,
       {"DA3 3932 0xFF80", "wait message hidden", std::string("message: ") + kAutoRangeStopMessage,
        "DA2 0 0xFF80"},
       0},
      {"third point",
       7,
       {"DA2 125 0xF780", "DA2 0 0xF780", std::string("message: ") + kAutoRangeStopMessage,
        "DA2 0 0xF780"},
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    controller.Clear();
    controller.readings.clear();
    parameters.texts.clear();
    parameters.writes.clear();
    parameters.colours.clear();
    host.messages.clear();
    host.waitsStarted = 0;
    host.progressPosition = -1;
    host.stopAtWait = c.wait;
    SetAutoTexts("0.0", "1.0", "12.5", "3", "0.5");
    ProbeVolts({k0306, k0954});  // both ranges used, 3 points each
    Run();
    const Lines calls = Summary();
    ASSERT_GE(calls.size(), c.tail.size());
    EXPECT_EQ(Lines(calls.end() - static_cast<long>(c.tail.size()), calls.end()), c.tail);
    EXPECT_EQ(host.messages, Lines{kAutoRangeStopMessage});
    EXPECT_FALSE(host.waitVisible);
    EXPECT_EQ(DataLines().size(), c.points);
    if (c.points == 0) {
      EXPECT_TRUE(parameters.writes.empty());
      EXPECT_EQ(Colours(), "--------");
      EXPECT_EQ(host.lines.size(), 6u);
      EXPECT_EQ(host.progressPosition, -1);
      for (const auto& call : calls) EXPECT_NE(call.substr(0, 8), "DA3 4095") << call;
    } else {
      EXPECT_EQ(Colours(), "YYBBBBBB");
      EXPECT_EQ(host.progressMaximum, 6);
      EXPECT_EQ(host.progressPosition, 2);
    }
  }
}

// A controller that changes the low bits of the word on every DA write and
// sets bit 5 in the words the read-back returns.
class WordMarkingController : public testing::RecordingController {
 public:
  uint16_t DADataSet(int32_t h, int32_t w, uint16_t word, int32_t code, int32_t ch) override {
    RecordingController::DADataSet(h, w, word, code, ch);
    return static_cast<uint16_t>((word & ~0x1F) | ((word + 1) & 0x1F));
  }
  uint32_t ADDataGet(int32_t h, int32_t w, uint16_t word, int32_t ch) override {
    const uint32_t reading = RecordingController::ADDataGet(h, w, word, ch) & 0xFFFFu;
    return (static_cast<uint32_t>(word | 0x20) << 16) | reading;
  }
};

// The word each probe's current write returns becomes the current word (the
// probe's read-back word does not); in the measurement each point's
// read-back word does.
TEST_F(AutoRangeTest, TheWordOfEachProbeCarriesOn) {
  WordMarkingController marking;
  SweepContext context{marking, state, host, clock, parameters};
  host.trace = nullptr;
  SetAutoTexts("0.0", "1.0", "12.5", "2", "0.5");
  marking.readings[7] = {k0954};
  const uint16_t result = DiodeAutoRangeSweep(context, 1, 0x0000);
  // DA2 limit (0x..80 -> 81), probe current (81 -> 82), DA3 4095 (82 -> 83),
  // DA2 0 (83 -> 84); each point's read-back word then carries bit 5.
  Lines calls;
  for (const auto& call : marking.calls) calls.push_back(call.substr(0, call.find(" ->")));
  EXPECT_EQ(calls[0], "PortDataSet 1 500 0xF780");
  EXPECT_EQ(calls[1], "DADataSet 1 500 0xF780 409 2");
  EXPECT_EQ(calls[2], "PortDataSet 1 500 0xF781");
  EXPECT_EQ(calls[3], "DADataSet 1 500 0xF781 3900 3");
  EXPECT_EQ(calls[4].substr(0, 22), "ADDataGet 1 500 0xF782");
  EXPECT_EQ(calls[8], "DADataSet 1 500 0xF782 4095 3");
  EXPECT_EQ(calls[9], "DADataSet 1 500 0xF783 0 2");
  EXPECT_EQ(calls[10], "PortDataSet 1 500 0xF784");
  EXPECT_EQ(calls[11], "DADataSet 1 500 0xF784 0 2");
  EXPECT_EQ(calls[12].substr(0, 22), "ADDataGet 1 500 0xF785");
  EXPECT_EQ(calls[16], "DADataSet 1 500 0xF7A5 409 2");
  EXPECT_EQ(calls.back(), "DADataSet 1 500 0xF7A6 0 2");
  EXPECT_EQ(result, 0xF7A7);
}

TEST_F(AutoRangeTest, ProbesSendTheCH1RangeSelectedInTheDialog) {
  host.ch1Selection = 4;  // 100 mA: CH1 code 1011
  SetAutoTexts("0.0", "1.0", "12.5", "2", "0.5");
  ProbeVolts({k0954});
  Run();
  EXPECT_EQ(Summary()[1], "PORT 0xB780");
  EXPECT_EQ(state.CH1RangeSent, 4);
}

// All texts are read and checked before anything is sent or written; the
// checks show their messages in the order points, start, end.
TEST_F(AutoRangeTest, LimitMessagesAndTheHighestVoltage) {
  host.trace = nullptr;
  state.CH2MaxCurrent = 420;  // a microampere range was selected
  SetAutoTexts("-1", "11", "12.5", "1.9", "0.1");
  ProbeVolts({k0306});
  Run();
  EXPECT_EQ(host.messages, (Lines{msg::kTooFewPoints, msg::kVoltageLow, msg::kVoltageHigh}));
  EXPECT_EQ(parameters.reads, (Lines{"SDStartComboBox", "SDEndComboBox", "MaxIComboBox",
                                     "MptsComboBox", "MeasTimeComboBox"}));
  EXPECT_EQ(host.lines[4], "! Measured Data: Use CH2 0-420.00  mA");
  EXPECT_EQ(host.lines[5], "! Number of the Points/Range :  2 pts");
  EXPECT_EQ(Summary()[1], "DA2 4096 0xF780");  // the 10 V limit
  // All eight ranges probed, only Range 0 measured.
  EXPECT_EQ(clock.Now(), milliseconds(8 * (200 + 1000) + 2 * 200));
}

// A text that is not a number ends the run where it is read: nothing sent,
// no listing line, the dialog's range display untouched.
TEST_F(AutoRangeTest, TextThatIsNotANumberInEachBox) {
  for (const std::string_view name :
       {box::kStart, box::kEnd, box::kMaxCurrent, box::kPoints, box::kWait}) {
    SCOPED_TRACE(std::string(name));
    controller.Clear();
    host.lines = {"old listing"};
    SetAutoTexts("0.0", "1.0", "12.5", "20", "0.5");
    parameters[name] = "1,5";
    try {
      Run();
      ADD_FAILURE() << "no error";
    } catch (const ConversionError& e) {
      EXPECT_EQ(e.text(), "1,5");
    }
    EXPECT_TRUE(host.lines.empty());
    EXPECT_TRUE(controller.calls.empty());
    EXPECT_TRUE(parameters.writes.empty());
    EXPECT_FALSE(host.waitVisible);
  }
}

// Whatever else ends the run half-way (here a failure while the window
// events are handled during the second probe), the wait message goes away
// and the CH2 voltage goes to 0 before the failure travels on (with the word
// the sweep held before that probe).
TEST_F(AutoRangeTest, FailureWhileProbingSetsTheVoltageBackToZero) {
  host.onEvents = [&] {
    if (host.waitsStarted == 3) throw std::runtime_error("event handler failed");
  };
  EXPECT_THROW(Run(), std::runtime_error);
  const Lines calls = Summary();
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(Lines(calls.end() - 2, calls.end()), (Lines{"wait message hidden", "DA2 0 0xF780"}));
}

}  // namespace
}  // namespace semitest
