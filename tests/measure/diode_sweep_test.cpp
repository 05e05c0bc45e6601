#include "measure/core/diode_sweeps.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "link/core/number_text.h"
#include "measure/core/limits.h"
#include "sweep_fixture.h"

namespace semitest {
namespace {

using std::chrono::milliseconds;
using Lines = std::vector<std::string>;
using DiodeSweepTest = testing::SweepFixture;
namespace msg = limit_message;

struct PolarityCase {
  const char* name;
  uint16_t (*sweep)(SweepContext&, int32_t, uint16_t);
  const char *start, *end, *limit, *points;
  uint16_t word;
  Lines calls;
  uint16_t result;
};

// Each case's full call sequence: setup, one voltage code and read-back per
// point, the polarity follow-up where the set value crosses zero, and the end
// with the start polarity.
TEST_F(DiodeSweepTest, PolarityFollowsTheSetVoltage) {
  const PolarityCase cases[] = {
      {"CH2 1 to -1",
       &SmallDiodeSweep,
       "1",
       "-1",
       "2.0",
       "5",
       0x0000,
       {"DA2 0 0x0080", "DA3 4095 0x0080", "DA3 655 0x0080",                 //
        "DA2 409 0x0080", "READ 0x0080",                                     //
        "DA2 204 0x0080", "READ 0x0080", "POL2 0 0x0080", "DA3 655 0x0000",  //
        "DA2 0 0x0000", "READ 0x0000",                                       //
        "DA2 204 0x0000", "READ 0x0000",                                     //
        "DA2 409 0x0000", "READ 0x0000",                                     //
        "CH2CheckBox unchecked", "DA2 0 0x0080"},
       0x0080},
      {"CH2 -1 to 1",
       &SmallDiodeSweep,
       "-1.00 ",
       "1",
       "2.0",
       "5",
       0x0000,
       {"DA2 0 0x0000", "DA3 4095 0x0000", "DA3 655 0x0000",               //
        "DA2 409 0x0000", "READ 0x0000",                                   //
        "DA2 204 0x0000", "READ 0x0000",                                   //
        "DA2 0 0x0000", "READ 0x0000", "POL2 1 0x0000", "DA3 655 0x0080",  //
        "DA2 204 0x0080", "READ 0x0080",                                   //
        "DA2 409 0x0080", "READ 0x0080",                                   //
        "CH2CheckBox checked", "DA2 0 0x0000"},
       0x0000},
      {"CH2 0 to -2",
       &SmallDiodeSweep,
       "0",
       "-2",
       "2.0",
       "3",
       0x0080,
       {"DA2 0 0x0000", "DA3 4095 0x0000", "DA3 655 0x0000",  //
        "DA2 0 0x0000", "READ 0x0000",                        //
        "DA2 409 0x0000", "READ 0x0000",                      //
        "DA2 819 0x0000", "READ 0x0000",                      //
        "CH2CheckBox checked", "DA2 0 0x0000"},
       0x0000},
      {"CH2 last step crosses zero",
       &SmallDiodeSweep,
       "-1",
       "0",
       "2.0",
       "2",
       0x0000,
       {"DA2 0 0x0000", "DA3 4095 0x0000", "DA3 655 0x0000",               //
        "DA2 409 0x0000", "READ 0x0000",                                   //
        "DA2 0 0x0000", "READ 0x0000", "POL2 1 0x0000", "DA3 655 0x0080",  //
        "CH2CheckBox checked", "DA2 0 0x0000"},
       0x0000},
      // CH1 never touches the CH2 bit or the range bits.
      {"CH1 -2 to 2",
       &PowerDiodeSweep,
       "-2",
       "2",
       "100",
       "5",
       0xFE80,
       {"DA0 0 0xFE80", "DA1 4095 0xFE80", "DA1 819 0xFE80",               //
        "DA0 819 0xFE80", "READ 0xFE80",                                   //
        "DA0 409 0xFE80", "READ 0xFE80",                                   //
        "DA0 0 0xFE80", "READ 0xFE80", "POL1 1 0xFE80", "DA1 819 0xFEC0",  //
        "DA0 409 0xFEC0", "READ 0xFEC0",                                   //
        "DA0 819 0xFEC0", "READ 0xFEC0",                                   //
        "DA0 0 0xFE80"},
       0xFE80},
      {"CH1 1 to -1",
       &PowerDiodeSweep,
       "1",
       "-1",
       "100",
       "3",
       0x0000,
       {"DA0 0 0x0040", "DA1 4095 0x0040", "DA1 819 0x0040",                 //
        "DA0 409 0x0040", "READ 0x0040", "POL1 0 0x0040", "DA1 819 0x0000",  //
        "DA0 0 0x0000", "READ 0x0000",                                       //
        "DA0 409 0x0000", "READ 0x0000",                                     //
        "DA0 0 0x0040"},
       0x0040},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    controller.Clear();
    SetTexts(c.start, c.end, c.limit, c.points, "0.2");
    const uint16_t result = c.sweep(ctx, 1, c.word);
    EXPECT_EQ(Summary(), c.calls);
    EXPECT_EQ(result, c.result);
  }
}

// A controller that changes the low bits of the word on every call, as the
// real one may: each call must get the word the previous call returned.
class WordChangingController : public testing::RecordingController {
 public:
  std::vector<std::pair<uint16_t, uint16_t>> words;  // (passed, returned)

  uint16_t DADataSet(int32_t h, int32_t w, uint16_t word, int32_t code, int32_t ch) override {
    RecordingController::DADataSet(h, w, word, code, ch);
    return Next(word);
  }
  uint32_t ADDataGet(int32_t h, int32_t w, uint16_t word, int32_t ch) override {
    RecordingController::ADDataGet(h, w, word, ch);
    return static_cast<uint32_t>(Next(word)) << 16;
  }
  uint16_t SetCH1PSPol(uint8_t p, int32_t h, int32_t w, uint16_t word) override {
    return Next(RecordingController::SetCH1PSPol(p, h, w, word), word);
  }
  uint16_t SetCH2PSPol(uint8_t p, int32_t h, int32_t w, uint16_t word) override {
    return Next(RecordingController::SetCH2PSPol(p, h, w, word), word);
  }

 private:
  uint16_t Next(uint16_t result, std::optional<uint16_t> passed = std::nullopt) {
    const uint16_t out = static_cast<uint16_t>((result & ~0x3F) | ((result + 1) & 0x3F));
    words.emplace_back(passed.value_or(result), out);
    return out;
  }
};

TEST_F(DiodeSweepTest, EveryCallGetsTheHandleTheWaitTimeAndTheLatestWord) {
  for (auto sweep : {&SmallDiodeSweep, &PowerDiodeSweep}) {
    WordChangingController changing;
    changing.applyPolarityBits = true;
    SweepContext context{changing, state, host, clock, parameters};
    state.WaitTime = 321;
    SetTexts("-1", "1", "2.0", "3", "0.2");
    const uint16_t result = sweep(context, 7, 0xFE00);
    ASSERT_GT(changing.words.size(), 10u);
    for (size_t i = 1; i < changing.words.size(); ++i)
      EXPECT_EQ(changing.words[i].first & 0x3F, changing.words[i - 1].second & 0x3F) << i;
    EXPECT_EQ(result, changing.words.back().second);
    EXPECT_EQ(result & 0xFF00, 0xFE00);
    for (const auto& call : changing.calls) {
      const bool polarity = call.rfind("SetCH", 0) == 0;
      const size_t at = polarity ? call.find(' ', call.find(' ') + 1) : call.find(' ');
      EXPECT_EQ(call.substr(at, 8), " 7 321 0") << call;
    }
  }
}

struct SweepKind {
  const char* name;
  uint16_t (*sweep)(SweepContext&, int32_t, uint16_t);
  const char* voltageDac;  // summary prefix of the voltage DAC
  const char* stopMessage;
  const char* positiveWord;  // the word with only this channel's polarity bit
  bool showsCheckBox;
};

const SweepKind kKinds[] = {
    {"small diode", &SmallDiodeSweep, "DA2 ", kSmallDiodeStopMessage, "0x0080", true},
    {"power diode", &PowerDiodeSweep, "DA0 ", kPowerDiodeStopMessage, "0x0040", false},
};

// -1, 0, 1 V: negative at the start, switched to positive before the third
// point. Whether the run finishes or a STOP ends it at any wait, the voltage
// DAC ends at 0 with the start polarity, the listing holds the completed
// points and the progress bar the number done.
TEST_F(DiodeSweepTest, EndStateAfterFinishOrStopAtEachWait) {
  for (const auto& kind : kKinds) {
    for (int stopAt : {0, 1, 2, 3}) {
      SCOPED_TRACE(std::string(kind.name) + ", stop at wait " + std::to_string(stopAt));
      controller.Clear();
      host.messages.clear();
      host.ch2CheckBox.reset();
      host.waitsStarted = 0;
      host.progressPosition = 77;  // left by an earlier run
      host.stopAtWait = stopAt;
      SetTexts("-1", "1", kind.sweep == &SmallDiodeSweep ? "2.0" : "100", "3", "0.2");

      const uint16_t result = kind.sweep(ctx, 1, 0x0000);
      const Lines calls = Summary();
      const int done = stopAt == 0 ? 3 : stopAt - 1;

      EXPECT_EQ(result, 0x0000);
      ASSERT_FALSE(calls.empty());
      EXPECT_EQ(calls.back(), std::string(kind.voltageDac) + "0 0x0000");
      EXPECT_EQ(DataLines().size(), static_cast<size_t>(done));
      EXPECT_EQ(host.lines.size(), 8u + done);
      EXPECT_EQ(host.progressPosition, done == 0 ? 77 : done);
      EXPECT_EQ(host.progressMaximum, 3);
      if (kind.showsCheckBox) {
        EXPECT_EQ(host.ch2CheckBox, true);
      }
      EXPECT_FALSE(host.ch1CheckBox.has_value());

      if (stopAt == 0) {
        EXPECT_TRUE(host.messages.empty());
        continue;
      }
      // The voltage goes to 0 at once, then the message, then the end.
      const size_t n = calls.size();
      const size_t tail = kind.showsCheckBox ? 4 : 3;
      ASSERT_GE(n, tail);
      const std::string stopWord = stopAt == 3 ? kind.positiveWord : "0x0000";
      EXPECT_EQ(calls[n - tail], std::string(kind.voltageDac) + "0 " + stopWord);
      EXPECT_EQ(calls[n - tail + 1], std::string("message: ") + kind.stopMessage);
      EXPECT_EQ(host.messages, Lines{kind.stopMessage});
    }
  }
}

// Whatever else ends a sweep half-way (here a failure while the window
// events are handled during the second wait), the device is not left driven:
// the voltage DAC goes to 0 before the failure travels on.
TEST_F(DiodeSweepTest, FailureDuringTheRunSetsTheVoltageBackToZero) {
  for (const auto& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    controller.Clear();
    host.waitsStarted = 0;
    host.onEvents = [&] {
      if (host.waitsStarted == 2) throw std::runtime_error("event handler failed");
    };
    SetTexts("1", "2", kind.sweep == &SmallDiodeSweep ? "2.0" : "100", "3", "0.2");
    EXPECT_THROW(kind.sweep(ctx, 1, 0x0000), std::runtime_error);
    const Lines calls = Summary();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], std::string(kind.voltageDac) + "614 " + kind.positiveWord);
    EXPECT_EQ(calls.back(), std::string(kind.voltageDac) + "0 " + kind.positiveWord);
  }
}

TEST_F(DiodeSweepTest, ListingOfAShortSmallDiodeRun) {
  controller.readings[7] = {100, 196};  // CH2 volts
  controller.readings[6] = {320, 160};  // CH2 current, 12.5 mA range
  SetTexts("0.0", "1.0", "2.0", "2", "0.2");
  SmallDiodeSweep(ctx, 1, 0);
  EXPECT_EQ(host.dataWindowShown, 1);
  EXPECT_EQ(host.listingCleared, 1);
  ASSERT_EQ(host.lines.size(), 10u);
  EXPECT_EQ(host.lines[2], "! Generate at 2024/05/01  12:34:56");
  EXPECT_EQ(Lines(host.lines.begin() + 3, host.lines.end()),
            (Lines{"! Measured Data: Use CH2 0-12.50  mA", "! Number of the Points :  2 pts",
                   "! Initial voltage      :  0.000", "! End of the setting V :  1.000",
                   "Set_V(V)     , Set_I(mA)   ,Measured_V(V), Measured_I(mA)",
                   "0.000       ,       2.000       ,       0.510       ,       2.000",
                   "1.000       ,       2.000       ,       1.000       ,       1.000"}));
  EXPECT_EQ(host.readingUnits, (Lines{"mA", "mA"}));
}

TEST_F(DiodeSweepTest, ListingOfAShortPowerDiodeRun) {
  controller.readings[5] = {100, -196};   // CH1 volts
  controller.readings[4] = {200, -2000};  // CH1 current, 500 mA range
  SetTexts("0.0", "-1.0", "100", "2", "0.2");
  PowerDiodeSweep(ctx, 1, 0);
  ASSERT_EQ(host.lines.size(), 10u);
  EXPECT_EQ(Lines(host.lines.begin() + 3, host.lines.end()),
            (Lines{"! Measured Data: Use CH1 (0-500mA)", "! Number of the Points :  2 pts",
                   "! Initial voltage      :  0.000", "! End of the setting V :  -1.000",
                   "Set_V(V)    , Set_I(mA)    ,Measured_V(V), Measured_I(mA)",
                   "0.000      ,      100.000      ,      0.510      ,      50.000",
                   "-1.000      ,      100.000      ,      -1.000      ,      -500.000"}));
}

TEST_F(DiodeSweepTest, MicroampereRangeListsInMicroamperes) {
  state.CH2RangeSent = 3;  // 420 uA
  state.CH2MaxCurrent = 420;
  controller.readings[6] = {-1000, 0};
  SetTexts("0", "1", "2.0", "2", "0.2");
  SmallDiodeSweep(ctx, 1, 0);
  EXPECT_EQ(host.lines[3], "! Measured Data: Use CH2 0-420.00  uA");
  EXPECT_EQ(host.lines[7], "Set_V(V)     , Set_I(uA)   ,Measured_V(V), Measured_I(uA)");
  EXPECT_EQ(host.lines[8], "0.000       ,       2.000       ,       0.000       ,       -210.000");
  EXPECT_EQ(host.readingUnits, (Lines{"uA", "uA"}));
  EXPECT_EQ(Summary()[2], "DA3 19 0x0080");  // Trunc(2 / 420 * 4096)
}

TEST_F(DiodeSweepTest, PowerDiodeHeaderIgnoresTheRangeButTheCodeDoesNot) {
  state.CH1RangeSent = 1;
  state.CH1MaxCurrent = 250;
  SetTexts("0", "1", "100", "2", "0.2");
  PowerDiodeSweep(ctx, 1, 0);
  EXPECT_EQ(host.lines[3], "! Measured Data: Use CH1 (0-500mA)");
  EXPECT_EQ(Summary()[2], "DA1 1638 0x0040");  // Trunc(100 / 250 * 4096)
}

TEST_F(DiodeSweepTest, LimitMessagesComeInTheOrderOfTheChecks) {
  host.trace = nullptr;
  SetTexts("11", "-12", "-20", "1", "0.2");
  SmallDiodeSweep(ctx, 1, 0);
  EXPECT_EQ(host.messages, (Lines{msg::kTooFewPoints, msg::kVoltageHigh, msg::kVoltageLow,
                                  msg::kNegativeCurrent, kLimitCorrectedMessage}));
  EXPECT_EQ(host.lines[4], "! Number of the Points :  2 pts");
  EXPECT_EQ(host.lines[5], "! Initial voltage      :  10.000");
  EXPECT_EQ(host.lines[6], "! End of the setting V :  -10.000");
  EXPECT_EQ(Summary()[2], "DA3 4096 0x0080");
}

struct LimitCase {
  uint16_t (*sweep)(SweepContext&, int32_t, uint16_t);
  const char* limit;
  Lines messages;
  std::string limitCall;
};

TEST_F(DiodeSweepTest, CurrentLimitCorrectionAndCode) {
  host.trace = nullptr;
  const LimitCase cases[] = {
      {&SmallDiodeSweep, "2.0", {}, "DA3 655 0x0080"},
      {&SmallDiodeSweep, "12.5", {}, "DA3 4096 0x0080"},
      {&SmallDiodeSweep,
       "20",
       {"電流値 12.5  を超えた値を設定することはできません", kLimitCorrectedMessage},
       "DA3 4096 0x0080"},
      {&SmallDiodeSweep, "-3", {msg::kNegativeCurrent, kLimitCorrectedMessage}, "DA3 983 0x0080"},
      {&PowerDiodeSweep, "100", {}, "DA1 819 0x0040"},
      {&PowerDiodeSweep,
       "600",
       {"電流値 500.0  を超えた値を設定することはできません", kLimitCorrectedMessage},
       "DA1 4096 0x0040"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.limit);
    controller.Clear();
    host.messages.clear();
    SetTexts("0", "1", c.limit, "2", "0.2");
    c.sweep(ctx, 1, 0);
    EXPECT_EQ(host.messages, c.messages);
    EXPECT_EQ(Summary()[2], c.limitCall);
  }
}

TEST_F(DiodeSweepTest, VoltageCodesAndEqualStartAndEnd) {
  SetTexts("0.5", "10", "2.0", "2", "0.2");
  SmallDiodeSweep(ctx, 1, 0);
  EXPECT_EQ(controller.CallsStartingWith("DADataSet 1 500 0x0080 204 2").size(), 1u);
  EXPECT_EQ(controller.CallsStartingWith("DADataSet 1 500 0x0080 4096 2").size(), 1u);

  controller.Clear();
  SetTexts("0.5", "0.5", "2.0", "3", "0.2");
  SmallDiodeSweep(ctx, 1, 0);
  EXPECT_EQ(controller.CallsStartingWith("DADataSet 1 500 0x0080 204 2").size(), 3u);
  for (const auto& line : DataLines()) EXPECT_EQ(line.substr(0, 5), "0.500");
}

TEST_F(DiodeSweepTest, PowerDiodeDefaults) {
  state.CH1MaxCurrent = 500;
  SetTexts("0.0", "2.0", "100", "20", "1.0");
  PowerDiodeSweep(ctx, 1, 0);
  EXPECT_EQ(Summary()[2], "DA1 819 0x0040");
  const Lines data = DataLines();
  ASSERT_EQ(data.size(), 20u);
  EXPECT_EQ(data[1].substr(0, 5), "0.105");  // 2/19
  EXPECT_EQ(data[9].substr(0, 5), "0.947");  // 18/19
  EXPECT_EQ(data[19].substr(0, 5), "2.000");
  EXPECT_EQ(clock.Now(), milliseconds(20 * 1000));
  EXPECT_EQ(host.progressMaximum, 20);
  EXPECT_EQ(host.progressPosition, 20);
}

TEST_F(DiodeSweepTest, ShortWaitTextWaitsTheMinimum) {
  SetTexts("0", "1", "2.0", "2", "0.1");
  SmallDiodeSweep(ctx, 1, 0);
  EXPECT_EQ(clock.Now(), milliseconds(400));
}

TEST_F(DiodeSweepTest, PointsTextIsTruncated) {
  SetTexts("0", "1", "2.0", "3.9", "0.2");
  SmallDiodeSweep(ctx, 1, 0);
  EXPECT_EQ(DataLines().size(), 3u);
  EXPECT_TRUE(host.messages.empty());
}

// A text that is not a number ends the sweep where it is read: the first four
// before anything is sent, the wait text after the outputs were set up.
TEST_F(DiodeSweepTest, TextThatIsNotANumberAtEachRead) {
  const std::string_view boxes[] = {diode_box::kStart, diode_box::kEnd, diode_box::kMaxCurrent,
                                    diode_box::kPoints, diode_box::kWait};
  for (const auto& kind : kKinds) {
    for (const std::string_view box : boxes) {
      SCOPED_TRACE(std::string(kind.name) + " " + std::string(box));
      controller.Clear();
      host.lines = {"old listing"};
      host.messages.clear();
      SetTexts("1", "-1", kind.sweep == &SmallDiodeSweep ? "2.0" : "100", "5", "0.2");
      parameters.texts[std::string(box)] = "1.0V";
      try {
        kind.sweep(ctx, 1, 0x0000);
        ADD_FAILURE() << "no error";
      } catch (const ConversionError& e) {
        EXPECT_EQ(e.text(), "1.0V");
      }
      EXPECT_TRUE(host.lines.empty());
      EXPECT_TRUE(host.messages.empty());
      if (box != diode_box::kWait) {
        EXPECT_TRUE(controller.calls.empty());
      } else if (kind.sweep == &SmallDiodeSweep) {
        EXPECT_EQ(Summary(), (Lines{"DA2 0 0x0080", "DA3 4095 0x0080", "DA3 655 0x0080"}));
      } else {
        EXPECT_EQ(Summary(), (Lines{"DA0 0 0x0040", "DA1 4095 0x0040", "DA1 819 0x0040"}));
      }
    }
  }
}

TEST_F(DiodeSweepTest, ParametersAreReadInOrder) {
  SmallDiodeSweep(ctx, 1, 0);
  EXPECT_EQ(parameters.reads, (Lines{"SDStartComboBox", "SDEndComboBox", "MaxIComboBox",
                                     "MptsComboBox", "MeasTimeComboBox"}));
}

}  // namespace
}  // namespace semitest
