// The transfer-curve sweeps (FET transfer on either wiring, Gummel plot)
// against the recording controller in virtual time.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "link/core/number_text.h"
#include "measure/core/sweep_option_checks.h"
#include "measure/core/sweep_options.h"
#include "measure/core/transfer_dialogs.h"
#include "measure/core/transfer_sweeps.h"
#include "support/every_point_options.h"
#include "sweep_fixture.h"
#include "text/core/language.h"

namespace semitest {
namespace {

using Lines = std::vector<std::string>;
using Texts = std::map<std::string_view, std::string>;
using SweepFn = uint16_t (*)(SweepContext&, int32_t, uint16_t);
namespace xb = transfer_box;
namespace gb = gummel_box;

struct TransferSweepTest : testing::SweepFixture {
  TransferSweepTest() {
    // CH1 31.25 mA, CH2 125 uA.
    state.CH1RangeSent = state.CH1RangeSel = 15;
    state.CH2RangeSent = state.CH2RangeSel = 4;
    state.CH1MaxCurrent = 31.25;
    state.CH2MaxCurrent = 125;
  }

  // The dialog's start-up texts, then `texts` over them.
  void Set(const DialogDefinition& dialog, const Texts& texts) {
    parameters.texts.clear();
    for (const auto& box : dialog.boxes) parameters[box.controlName] = box.defaultText;
    for (const auto& [box, text] : texts) parameters[box] = text;
  }
  Lines Data() const {
    Lines out;
    bool inData = false;
    for (const std::string& line : host.lines) {
      if (inData) out.push_back(line);
      if (line.find("Set_V(V) ,") != std::string::npos) inData = true;
    }
    return out;
  }
};

struct SequenceCase {
  const char* name;
  SweepFn sweep;
  const DialogDefinition& (*dialog)();
  Texts texts;
  Lines calls;
  uint16_t result;
  int waitedMs;
};

// Per held voltage: its polarity, limit and voltage, then the swept supply's
// polarity and limit, one voltage code and read-back per point (a polarity
// change rewrites the limit), and at the end both voltages to 0, the held one
// first.
TEST_F(TransferSweepTest, CallSequences) {
  const SequenceCase cases[] = {
      {"power FET: drain CH1 at 5 V, gate CH2 from -1 to 0 V",
       &PowerFetTransferSweep,
       &PowerFetTransferDialogDefinition,
       {{xb::kGateStart, "-1.0"},
        {xb::kGateEnd, "0.0"},
        {xb::kGatePoints, "2"},
        {xb::kGateMaxCurrent, "100"},
        {xb::kDrainFirst, "5.0"},
        {xb::kDrainMaxCurrent, "25.0"},
        {xb::kWait, "0.2"}},
       {"POL1 1 0x0000", "DA1 3276 0x0040", "DA0 2048 0x0040",           //
        "POL2 0 0x0040", "DA3 3276 0x0040",                              //
        "DA2 409 0x0040", "READ 0x0040", "DA2 0 0x0040", "READ 0x0040",  //
        "DA0 0 0x0040", "DA2 0 0x0040"},
       0x0040,
       400},
      {"small FET: drain CH2 at 1 and 2 V, gate CH1 crossing zero upward",
       &SmallFetTransferSweep,
       &SmallFetTransferDialogDefinition,
       {{xb::kGateStart, "-0.5"},
        {xb::kGateEnd, "0.5"},
        {xb::kGatePoints, "3"},
        {xb::kGateMaxCurrent, "5.0"},
        {xb::kDrainFirst, "1.0"},
        {xb::kDrainLast, "2.0"},
        {xb::kDrainCount, "2"},
        {xb::kDrainMaxCurrent, "100"},
        {xb::kWait, "0.2"}},
       {"POL2 1 0x0000",  "DA3 3276 0x0080", "DA2 409 0x0080",                 //
        "POL1 0 0x0080",  "DA1 655 0x0080",                                    //
        "DA0 204 0x0080", "READ 0x0080",     "DA0 0 0x0080",   "READ 0x0080",  //
        "POL1 1 0x0080",  "DA1 655 0x00C0",  "DA0 204 0x00C0", "READ 0x00C0",  //
        "POL2 1 0x00C0",  "DA3 3276 0x00C0", "DA2 819 0x00C0",                 //
        "POL1 0 0x00C0",  "DA1 655 0x0080",                                    //
        "DA0 204 0x0080", "READ 0x0080",     "DA0 0 0x0080",   "READ 0x0080",  //
        "POL1 1 0x0080",  "DA1 655 0x00C0",  "DA0 204 0x00C0", "READ 0x00C0",  //
        "DA2 0 0x00C0",   "DA0 0 0x00C0"},
       0x00C0,
       1200},
      {"Gummel: collector CH1 at -2 V, base CH2 from -0.5 to -0.7 V",
       &GummelSweep,
       &GummelDialogDefinition,
       {{gb::kCollectorVoltage, "-2.0"},
        {gb::kCollectorMaxCurrent, "30.0"},
        {gb::kBaseStart, "-0.5"},
        {gb::kBaseEnd, "-0.7"},
        {gb::kBasePoints, "2"},
        {gb::kBaseMaxCurrent, "100"},
        {gb::kWait, "0.2"}},
       {"POL1 0 0x0000", "DA1 3932 0x0000", "DA0 819 0x0000",              //
        "POL2 0 0x0000", "DA3 3276 0x0000",                                //
        "DA2 204 0x0000", "READ 0x0000", "DA2 286 0x0000", "READ 0x0000",  //
        "DA0 0 0x0000", "DA2 0 0x0000"},
       0x0000,
       400},
  };
  for (const SequenceCase& c : cases) {
    SCOPED_TRACE(c.name);
    controller.Clear();
    host.messages.clear();
    Set(c.dialog(), c.texts);
    const auto before = clock.Now();
    EXPECT_EQ(c.sweep(ctx, 1, 0), c.result);
    EXPECT_EQ(Summary(), c.calls);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(clock.Now() - before).count(),
              c.waitedMs);
  }
}

TEST_F(TransferSweepTest, Listings) {
  // Each point reads CH2 5.100 V and 40 uA (125 uA range), CH1 -1.020 V
  // and 1.563 mA (31.25 mA range).
  const auto readEach = [&](int points) {
    controller.readings[7] = std::deque<int16_t>(static_cast<std::size_t>(points), 1000);
    controller.readings[6] = std::deque<int16_t>(static_cast<std::size_t>(points), 640);
    controller.readings[5] = std::deque<int16_t>(static_cast<std::size_t>(points), -200);
    controller.readings[4] = std::deque<int16_t>(static_cast<std::size_t>(points), 100);
  };
  readEach(2);
  Set(GummelDialogDefinition(), {{gb::kBasePoints, "2"}, {gb::kBaseMaxCurrent, "100"}});
  GummelSweep(ctx, 1, 0);
  const Lines gummel(host.lines.begin() + 2, host.lines.end());
  EXPECT_EQ(
      gummel,
      (Lines{"! Generate at 2024/05/01  12:34:56", "! Gummel plot (CH1=C, CH2=B)",
             "! Measured Data: Use CH1 (0-500mA) and CH2(0-12.5mA)",
             "! Number of the Points :  2 pts", "! Base Initial voltage        :  0.500",
             "! Base End voltage            :  0.720", "! Collector voltage           :  2.000",
             "! Collector current limit     :  30.000 mA",
             "! Base current limit          :  100.000 uA",
             "! CH1 full scale              :  31.250 mA",
             "! CH2 full scale              :  125.000 uA",
             "CollectorSet_V(V) , BaseSet_V(V) , BaseMeasured_V(V) , "
             "BaseMeasured_I(uA) , CollectorMeasured_V(V) , CollectorMeasured_I(mA)",
             "2.000 , 0.500 , 5.100 , 40.000 , -1.020 , 1.563",
             "2.000 , 0.720 , 5.100 , 40.000 , -1.020 , 1.563"}));

  // The small FET: the gate on CH1 (mA), the drain on CH2 (uA); one curve
  // per drain voltage.
  controller.Clear();
  readEach(6);
  Set(SmallFetTransferDialogDefinition(), {{xb::kGatePoints, "2"},
                                           {xb::kDrainFirst, "1.0"},
                                           {xb::kDrainLast, "3.0"},
                                           {xb::kDrainCount, "3"},
                                           {xb::kDrainMaxCurrent, "100"}});
  SmallFetTransferSweep(ctx, 1, 0);
  EXPECT_EQ(host.lines[3], "! Small FET transfer characteristics (CH1=G, CH2=D)");
  EXPECT_EQ(host.lines[8], "! Number of the held voltages :  3");
  EXPECT_EQ(host.lines[11], "! Drain current limit         :  100.000 uA");
  EXPECT_EQ(host.lines[12], "! Gate current limit          :  5.000 mA");
  EXPECT_EQ(host.lines[15],
            "DrainSet_V(V) , GateSet_V(V) , GateMeasured_V(V) , GateMeasured_I(mA) , "
            "DrainMeasured_V(V) , DrainMeasured_I(uA)");
  EXPECT_EQ(Data(), (Lines{"1.000 , -3.000 , -1.020 , 1.563 , 5.100 , 40.000",
                           "1.000 , 0.000 , -1.020 , 1.563 , 5.100 , 40.000",
                           "2.000 , -3.000 , -1.020 , 1.563 , 5.100 , 40.000",
                           "2.000 , 0.000 , -1.020 , 1.563 , 5.100 , 40.000",
                           "3.000 , -3.000 , -1.020 , 1.563 , 5.100 , 40.000",
                           "3.000 , 0.000 , -1.020 , 1.563 , 5.100 , 40.000"}));
  EXPECT_EQ(host.progressMaximum, 6);
  EXPECT_EQ(host.progressPosition, 6);
}

// A STOP at any wait: both voltages to 0 (the held one first) before the
// message; the points before it stay listed.
TEST_F(TransferSweepTest, StopSetsBothVoltagesToZeroFirstAndKeepsThePoints) {
  for (const int stopAt : {1, 2, 3, 4}) {
    SCOPED_TRACE("STOP at wait " + std::to_string(stopAt));
    controller.Clear();
    host.lines.clear();
    host.messages.clear();
    host.stopAtWait = stopAt;
    host.waitsStarted = 0;
    Set(PowerFetTransferDialogDefinition(), {{xb::kGatePoints, "2"},
                                             {xb::kDrainFirst, "2.0"},
                                             {xb::kDrainLast, "4.0"},
                                             {xb::kDrainCount, "2"},
                                             {xb::kWait, "0.2"}});
    PowerFetTransferSweep(ctx, 1, 0);
    const Lines calls = Summary();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(
        Lines(calls.end() - 3, calls.end()),
        (Lines{"DA0 0 0x0040", "DA2 0 0x0040", std::string("message: ") + kTransferStopMessage}));
    EXPECT_EQ(Data().size(), static_cast<std::size_t>(stopAt - 1));
    EXPECT_TRUE(state.StopRequested);
  }
}

// Every text is read before anything is driven: one that is not a number
// ends the run with no call to the instrument.
TEST_F(TransferSweepTest, TextThatIsNotANumberDrivesNothing) {
  for (const auto& box : PowerFetTransferDialogDefinition().boxes) {
    SCOPED_TRACE(box.controlName);
    controller.Clear();
    Set(PowerFetTransferDialogDefinition(), {{box.controlName, "abc"}});
    EXPECT_THROW(PowerFetTransferSweep(ctx, 1, 0), ConversionError);
    EXPECT_TRUE(controller.calls.empty());
  }
}

TEST_F(TransferSweepTest, HeldVoltageCountIsCorrectedIntoOneToSixteen) {
  const std::pair<const char*, int> cases[] = {{"0", 1}, {"17", 16}, {"-3", 1}};
  for (const auto& [text, held] : cases) {
    SCOPED_TRACE(text);
    host.messages.clear();
    Set(PowerFetTransferDialogDefinition(),
        {{xb::kDrainCount, text}, {xb::kGatePoints, "2"}, {xb::kWait, "0.2"}});
    PowerFetTransferSweep(ctx, 1, 0);
    EXPECT_EQ(host.messages, Lines{kHeldVoltageCountMessage});
    EXPECT_EQ(host.progressMaximum, held * 2);
  }
}

// The sweep options on the transfer curves: they step the gate or base and
// watch the drain or collector, which carries the main current.
struct TransferOptionsTest : TransferSweepTest {
  // The swept supply's voltage codes in call order (the gate on CH2: DA2).
  Lines Calls(const std::string& prefix) const {
    Lines out;
    for (const std::string& call : Summary())
      if (call.starts_with(prefix)) out.push_back(call);
    return out;
  }
  static std::string Code(const std::string& call) { return call.substr(4, call.find(' ', 4) - 4); }
  void PowerFetFrom(const std::string& start, const std::string& end, const std::string& points,
                    const std::string& drainCount = "1") {
    Set(PowerFetTransferDialogDefinition(), {{xb::kGateStart, start},
                                             {xb::kGateEnd, end},
                                             {xb::kGatePoints, points},
                                             {xb::kGateMaxCurrent, "100"},
                                             {xb::kDrainFirst, "5.0"},
                                             {xb::kDrainLast, "5.0"},
                                             {xb::kDrainCount, drainCount},
                                             {xb::kDrainMaxCurrent, "30.0"},
                                             {xb::kWait, "0.2"}});
  }
  // CH1 (the power FET's drain, 31.25 mA range): 4.998 V throughout, and
  // these currents in counts (15.625 uA each), one per read-back.
  void DrainReads(std::vector<int16_t> currentCounts) {
    controller.readings[5] = std::deque<int16_t>(currentCounts.size(), 980);
    controller.readings[4] = std::deque<int16_t>(currentCounts.begin(), currentCounts.end());
  }
};

// Log steps go decade by decade in either polarity, in place of the point
// count; a code the point before already set is measured once.
TEST_F(TransferOptionsTest, LogStepsGoDecadeByDecadeAndMeasureEachCodeOnce) {
  ctx.options.logStepsPerDecade = 1;
  PowerFetFrom("-0.01", "-1.0", "not read");
  PowerFetTransferSweep(ctx, 1, 0);
  EXPECT_TRUE(host.messages.empty());
  EXPECT_EQ(host.lines[5], "! Number of the Points :  3 pts");
  EXPECT_EQ(Calls("DA2 "),
            (Lines{"DA2 4 0x0040", "DA2 40 0x0040", "DA2 409 0x0040", "DA2 0 0x0040"}));
  EXPECT_EQ(Calls("POL2 "), Lines{"POL2 0 0x0040"});
  EXPECT_THAT(host.lines, ::testing::Contains("! Sweep option: log steps 1 points per decade"));

  // 100 a decade from 10 to 100 mV: 101 values on 37 codes (2.44 mV apart).
  controller.Clear();
  ctx.options.logStepsPerDecade = 100;
  PowerFetFrom("0.01", "0.1", "2");
  PowerFetTransferSweep(ctx, 1, 0);
  Lines codes;
  for (const std::string& call : Calls("DA2 ")) codes.push_back(Code(call));
  codes.pop_back();  // the 0 V at the end
  EXPECT_EQ(codes.front(), "4");
  EXPECT_EQ(codes.back(), "40");
  EXPECT_EQ(std::adjacent_find(codes.begin(), codes.end()), codes.end());
  EXPECT_EQ(Data().size(), codes.size());
}

TEST(TransferOptionChecks, TransferCurvesTakeEveryOptionLogStepsIncluded) {
  SweepOptions options = testing::EveryPointOptions();
  options.logStepsPerDecade = 10;
  for (const DeviceType type :
       {DeviceType::PowerFetTransfer, DeviceType::SmallFetTransfer, DeviceType::Gummel})
    EXPECT_EQ(SweepOptionsProblem(options, type), std::nullopt);
}

TEST_F(TransferOptionsTest, LogStepsThroughZeroDriveNothing) {
  ctx.options.logStepsPerDecade = 10;
  for (const auto& [start, end] : {std::pair{"-1.0", "1.0"}, std::pair{"0", "1.0"}}) {
    SCOPED_TRACE(std::string(start) + " to " + end);
    controller.Clear();
    host.messages.clear();
    PowerFetFrom(start, end, "5");
    PowerFetTransferSweep(ctx, 1, 0);
    EXPECT_TRUE(Calls("DA").empty());
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_THAT(host.messages[0], ::testing::HasSubstr("log steps"));
  }
}

// Each held voltage's curve goes there and back, the end not repeated.
TEST_F(TransferOptionsTest, DoubleSweepComesBackOnEveryHeldVoltage) {
  ctx.options.doubleSweep = true;
  Set(SmallFetTransferDialogDefinition(), {{xb::kGateStart, "0.0"},
                                           {xb::kGateEnd, "1.0"},
                                           {xb::kGatePoints, "3"},
                                           {xb::kDrainFirst, "1.0"},
                                           {xb::kDrainLast, "2.0"},
                                           {xb::kDrainCount, "2"},
                                           {xb::kDrainMaxCurrent, "100"}});
  SmallFetTransferSweep(ctx, 1, 0);
  Lines heldAndSwept;
  for (const std::string& line : Data()) heldAndSwept.push_back(line.substr(0, 13));
  const Lines curve = {"0.000", "0.500", "1.000", "! Return swee", "0.500", "0.000"};
  Lines expected;
  for (const char* drain : {"1.000 , ", "2.000 , "}) {
    for (const std::string& point : curve)
      expected.push_back(point.starts_with("!") ? point : drain + point);
  }
  EXPECT_EQ(heldAndSwept, expected);
  EXPECT_EQ(host.lines[5], "! Number of the Points :  3 pts");
  EXPECT_EQ(host.progressMaximum, 10);
  EXPECT_EQ(host.progressPosition, 10);
}

// The drain's power cuts the curve: read over the limit right after the gate
// is set, the gate goes back to its last safe voltage at once, without a
// wait; the next drain voltage starts a new curve.
TEST_F(TransferOptionsTest, PowerLimitOnTheDrainCutsTheCurveAndTheNextDrainVoltageGoesOn) {
  ctx.options.powerLimitWatts = 0.05;
  PowerFetFrom("0.0", "3.0", "4", "2");
  // Curve 1: 0 mA; 5 mA (0.025 W); 20 mA right after setting 2 V (0.1 W).
  // Curve 2: the same first point, then 20 mA after the wait at 1 V.
  DrainReads({0, 0, 320, 320, 1280, 0, 0, 320, 1280});
  PowerFetTransferSweep(ctx, 1, 0);

  EXPECT_EQ(host.waitsStarted, 4);
  EXPECT_THAT(host.lines, ::testing::Contains("! Sweep option: power limit 0.05 W on CH1"));
  const Lines data = Data();
  ASSERT_EQ(data.size(), 6u);
  EXPECT_EQ(data[2],
            "! Curve ended: power limit 0.05 W: 0.1000 W read right after setting, set back to "
            "1.000 V, at 2.000 V");
  EXPECT_THAT(data[3], ::testing::StartsWith("5.000 , 0.000 , "));
  EXPECT_EQ(data[5],
            "! Curve ended: power limit 0.05 W: 0.1000 W read after the wait, set back to "
            "0.000 V, at 1.000 V");
  // After setting 2 V: a read, then 1 V again with no wait, then 0 V.
  const Lines calls = Summary();
  const auto at = std::find(calls.begin(), calls.end(), "DA2 819 0x00C0");
  ASSERT_NE(at, calls.end());
  EXPECT_EQ(Lines(at, at + 4),
            (Lines{"DA2 819 0x00C0", "READ 0x00C0", "DA2 409 0x00C0", "DA2 0 0x00C0"}));
  EXPECT_EQ(Lines(calls.end() - 2, calls.end()), (Lines{"DA0 0 0x00C0", "DA2 0 0x00C0"}));
}

// N read-backs after the one wait; the spread column is the collector's
// current (Ic, mA), the Gummel plot's main current.
TEST_F(TransferOptionsTest, AveragingReadsNTimesAfterOneWaitWithTheSpreadOfIc) {
  ctx.options.readingsPerPoint = 3;
  Set(GummelDialogDefinition(), {{gb::kBasePoints, "2"}, {gb::kBaseMaxCurrent, "100"}});
  controller.readings[4] = {100, 200, 300, 64, 64, 64};  // 1.5625, 3.125, 4.6875; 1 mA
  GummelSweep(ctx, 1, 0);
  EXPECT_EQ(host.waitsStarted, 2);
  EXPECT_EQ(Calls("READ").size(), 6u);
  const Lines data = Data();
  ASSERT_EQ(data.size(), 2u);
  EXPECT_THAT(data[0], ::testing::EndsWith(" , 3.125 , 1.5625"));
  EXPECT_THAT(data[1], ::testing::EndsWith(" , 1.000 , 0.0000"));
}

// The stop current read on the drain (CH2 on the small FET) ends the run
// when asked to: no further drain voltage, both outputs to 0, no STOP.
TEST_F(TransferOptionsTest, StopCurrentOnTheSmallFetsDrainEndsTheRun) {
  ctx.options.stopCurrentAmps = 50e-6;
  ctx.options.stopEndsRun = true;
  Set(SmallFetTransferDialogDefinition(), {{xb::kGateStart, "0.0"},
                                           {xb::kGateEnd, "1.0"},
                                           {xb::kGatePoints, "3"},
                                           {xb::kDrainCount, "2"},
                                           {xb::kDrainMaxCurrent, "100"}});
  controller.readings[6] = {0, 1000};  // 0, then 62.5 uA on the 125 uA range
  SmallFetTransferSweep(ctx, 1, 0);
  const Lines data = Data();
  ASSERT_EQ(data.size(), 3u);
  EXPECT_EQ(data[2], "! Run ended: stop current 5e-05 A: 62.500 uA at 0.500 V");
  EXPECT_THAT(host.lines,
              ::testing::Contains("! Sweep option: stop current 5e-05 A on CH2, ends the run"));
  const Lines calls = Summary();
  EXPECT_EQ(Lines(calls.end() - 2, calls.end()), (Lines{"DA2 0 0x00C0", "DA0 0 0x00C0"}));
  EXPECT_FALSE(state.StopRequested);
}

// In English both messages come from the catalogue: the runner knows the
// STOP message as the user's stop in either language.
TEST_F(TransferSweepTest, MessagesFollowTheLanguage) {
  SetLanguage(Language::English);
  host.stopAtWait = 1;
  Set(PowerFetTransferDialogDefinition(),
      {{xb::kDrainCount, "0"}, {xb::kGatePoints, "2"}, {xb::kWait, "0.2"}});
  PowerFetTransferSweep(ctx, 1, 0);
  SetLanguage(Language::Japanese);
  EXPECT_EQ(host.messages, (Lines{"The number of voltages is from 1 to 16. It was corrected",
                                  "The measurement was stopped by the user"}));
}

}  // namespace
}  // namespace semitest
