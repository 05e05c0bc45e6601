// The transfer-curve sweeps (FET transfer on either wiring, Gummel plot)
// against the recording controller in virtual time.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "link/core/number_text.h"
#include "measure/core/transfer_dialogs.h"
#include "measure/core/transfer_sweeps.h"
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
