// The transistor and both FET sweeps against the recording controller in
// virtual time.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "link/core/number_text.h"
#include "measure/core/diode_sweeps.h"
#include "measure/core/fet_sweeps.h"
#include "measure/core/limits.h"
#include "measure/core/listing.h"
#include "measure/core/parameter_dialogs.h"
#include "measure/core/transistor_sweep.h"
#include "sweep_fixture.h"

namespace semitest {
namespace {

using std::chrono::milliseconds;
using Lines = std::vector<std::string>;
using Texts = std::map<std::string_view, std::string>;
using SweepFn = uint16_t (*)(SweepContext&, int32_t, uint16_t);
namespace msg = limit_message;
namespace tb = transistor_box;
namespace fb = fet_box;

std::string Blanks(int n) {
  return std::string(static_cast<std::size_t>(n), ' ');
}

// Splits a line at its commas, each part with its blanks trimmed.
Lines Cells(const std::string& line) {
  Lines cells;
  std::size_t from = 0;
  while (true) {
    const std::size_t comma = line.find(',', from);
    std::string cell = line.substr(from, comma == std::string::npos ? comma : comma - from);
    const std::size_t first = cell.find_first_not_of(' ');
    const std::size_t last = cell.find_last_not_of(' ');
    cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
    if (comma == std::string::npos) return cells;
    from = comma + 1;
  }
}

struct FamilySweepTest : testing::SweepFixture {
  FamilySweepTest() {
    parameters.texts.clear();
    // The ranges the presets select: CH1 31.25 mA, CH2 125 uA.
    SelectRanges(15, 31.25, 4, 125);
  }

  void SelectRanges(int ch1, double ch1Max, int ch2, double ch2Max) {
    state.CH1RangeSent = state.CH1RangeSel = static_cast<uint8_t>(ch1);
    state.CH2RangeSent = state.CH2RangeSel = static_cast<uint8_t>(ch2);
    state.CH1MaxCurrent = ch1Max;
    state.CH2MaxCurrent = ch2Max;
  }

  // The dialog's start-up texts, then `texts` over them.
  void Set(const DialogDefinition& dialog, const Texts& texts) {
    parameters.texts.clear();
    for (const auto& box : dialog.boxes) parameters[box.controlName] = box.defaultText;
    for (const auto& [box, text] : texts) parameters[box] = text;
  }
  // A preset's texts over the start-up texts, with the given wait.
  void SetPreset(const DialogDefinition& dialog, int preset, const std::string& wait = "1.0") {
    Set(dialog, {});
    for (const auto& [box, text] : dialog.presets[static_cast<std::size_t>(preset)].texts)
      parameters[box] = text;
    parameters["MeasTimeComboBox"] = wait;
  }

  // The lines between the column title and the trailer.
  Lines DataLines() const {
    Lines out;
    bool inData = false;
    for (const auto& line : host.lines) {
      if (inData && line.rfind("!", 0) == 0) break;
      if (inData) out.push_back(line);
      if (line.rfind("BaseSETCurrent", 0) == 0 || line.rfind("GateSet_V", 0) == 0) inData = true;
    }
    return out;
  }
  // The re-arranged table: the lines after the last comment line.
  Lines Table() const {
    std::size_t last = 0;
    for (std::size_t i = 0; i < host.lines.size(); ++i)
      if (host.lines[i].rfind("!", 0) == 0) last = i;
    return Lines(host.lines.begin() + static_cast<long>(last) + 1, host.lines.end());
  }
  Lines Calls() const {
    Lines out;
    for (const std::string& call : Summary())
      if (call.rfind("CH", 0) != 0) out.push_back(call);  // no check-box changes expected
    return out;
  }
};

// ---------------------------------------------------------------- sequences

struct SequenceCase {
  const char* name;
  SweepFn sweep;
  const DialogDefinition& (*dialog)();
  Texts texts;
  Lines calls;
  uint16_t result;
  int waitedMs;
};

// Each case's whole call sequence: the outer supply prepared, then per outer
// step its set value, the inner polarity and limit, one voltage code and
// read-back per inner point with the polarity follow-up, the outer crossing
// with its zero write and 500 ms wait, and the end.
TEST_F(FamilySweepTest, CallSequences) {
  const SequenceCase cases[] = {
      {"transistor, two points on either axis",
       &TransistorSweep,
       &TransistorDialogDefinition,
       {{tb::kBaseStart, "20"},
        {tb::kBaseEnd, "100"},
        {tb::kBasePoints, "2"},
        {tb::kBaseMaxVoltage, "1.0"},
        {tb::kCollectorStart, "0.5"},
        {tb::kCollectorEnd, "3.0"},
        {tb::kCollectorPoints, "2"},
        {tb::kCollectorMaxCurrent, "20.0"},
        {tb::kWait, "0.2"}},
       {"POL2 1 0x0000", "DA3 0 0x0080", "DA2 409 0x0080",                  //
        "DA3 655 0x0080", "POL1 1 0x0080", "DA1 2621 0x00C0",               //
        "DA0 204 0x00C0", "READ 0x00C0", "DA0 1228 0x00C0", "READ 0x00C0",  //
        "DA3 3276 0x00C0", "POL1 1 0x00C0", "DA1 2621 0x00C0",              //
        "DA0 204 0x00C0", "READ 0x00C0", "DA0 1228 0x00C0", "READ 0x00C0",  //
        "DA0 0 0x00C0", "DA2 0 0x00C0"},
       0x00C0,
       800},
      {"transistor, base -20 to 20 crosses upward before the last step",
       &TransistorSweep,
       &TransistorDialogDefinition,
       {{tb::kBaseStart, "-20"},
        {tb::kBaseEnd, "20"},
        {tb::kBasePoints, "3"},
        {tb::kBaseMaxVoltage, "1.0"},
        {tb::kCollectorStart, "1"},
        {tb::kCollectorEnd, "1"},
        {tb::kCollectorPoints, "2"},
        {tb::kCollectorMaxCurrent, "20.0"},
        {tb::kWait, "0.2"}},
       {"POL2 0 0x0000",  "DA3 0 0x0000",  "DA2 409 0x0000",                  //
        "DA3 655 0x0000", "POL1 1 0x0000", "DA1 2621 0x0040",                 //
        "DA0 409 0x0040", "READ 0x0040",   "DA0 409 0x0040",  "READ 0x0040",  //
        "DA3 0 0x0040",   "POL1 1 0x0040", "DA1 2621 0x0040",                 //
        "DA0 409 0x0040", "READ 0x0040",   "DA0 409 0x0040",  "READ 0x0040",  //
        "POL2 1 0x0040",  "DA3 0 0x00C0",  "DA2 409 0x00C0",                  //
        "DA3 655 0x00C0", "POL1 1 0x00C0", "DA1 2621 0x00C0",                 //
        "DA0 409 0x00C0", "READ 0x00C0",   "DA0 409 0x00C0",  "READ 0x00C0",  //
        "DA0 0 0x00C0",   "DA2 0 0x00C0"},
       0x00C0,
       6 * 200 + 500},
      {"transistor, base 20 to -20 crosses downward before the step at 0",
       &TransistorSweep,
       &TransistorDialogDefinition,
       {{tb::kBaseStart, "20"},
        {tb::kBaseEnd, "-20"},
        {tb::kBasePoints, "3"},
        {tb::kBaseMaxVoltage, "-1.0"},
        {tb::kCollectorStart, "-1"},
        {tb::kCollectorEnd, "-1"},
        {tb::kCollectorPoints, "2"},
        {tb::kCollectorMaxCurrent, "20.0"},
        {tb::kWait, "0.2"}},
       {"POL2 1 0x0000",  "DA3 0 0x0080",  "DA2 409 0x0080",                  //
        "DA3 655 0x0080", "POL1 0 0x0080", "DA1 2621 0x0080",                 //
        "DA0 409 0x0080", "READ 0x0080",   "DA0 409 0x0080",  "READ 0x0080",  //
        "POL2 0 0x0080",  "DA3 0 0x0000",  "DA2 409 0x0000",                  //
        "DA3 0 0x0000",   "POL1 0 0x0000", "DA1 2621 0x0000",                 //
        "DA0 409 0x0000", "READ 0x0000",   "DA0 409 0x0000",  "READ 0x0000",  //
        "DA3 655 0x0000", "POL1 0 0x0000", "DA1 2621 0x0000",                 //
        "DA0 409 0x0000", "READ 0x0000",   "DA0 409 0x0000",  "READ 0x0000",  //
        "DA0 0 0x0000",   "DA2 0 0x0000"},
       0x0000,
       6 * 200 + 500},
      // -0.75, -0.25, 0.25, 0.75: positive after the reading at -0.25, the
      // limit written again; negative again at the next base step.
      {"transistor, collector crosses zero upward",
       &TransistorSweep,
       &TransistorDialogDefinition,
       {{tb::kBaseStart, "20"},
        {tb::kBaseEnd, "20"},
        {tb::kBasePoints, "2"},
        {tb::kBaseMaxVoltage, "1.0"},
        {tb::kCollectorStart, "-0.75"},
        {tb::kCollectorEnd, "0.75"},
        {tb::kCollectorPoints, "4"},
        {tb::kCollectorMaxCurrent, "20.0"},
        {tb::kWait, "0.2"}},
       {"POL2 1 0x0000",  "DA3 0 0x0080",    "DA2 409 0x0080",                  //
        "DA3 655 0x0080", "POL1 0 0x0080",   "DA1 2621 0x0080",                 //
        "DA0 307 0x0080", "READ 0x0080",     "DA0 102 0x0080",  "READ 0x0080",  //
        "POL1 1 0x0080",  "DA1 2621 0x00C0",                                    //
        "DA0 102 0x00C0", "READ 0x00C0",     "DA0 307 0x00C0",  "READ 0x00C0",  //
        "DA3 655 0x00C0", "POL1 0 0x00C0",   "DA1 2621 0x0080",                 //
        "DA0 307 0x0080", "READ 0x0080",     "DA0 102 0x0080",  "READ 0x0080",  //
        "POL1 1 0x0080",  "DA1 2621 0x00C0",                                    //
        "DA0 102 0x00C0", "READ 0x00C0",     "DA0 307 0x00C0",  "READ 0x00C0",  //
        "DA0 0 0x0080",   "DA2 0 0x0080"},
       0x0080,
       8 * 200},
      // 1.0, 0.5, 0.0, -0.5, -1.0: negative after the reading at 0.5, so the
      // point at 0 V is measured with negative polarity.
      {"transistor, collector crosses zero downward",
       &TransistorSweep,
       &TransistorDialogDefinition,
       {{tb::kBaseStart, "20"},
        {tb::kBaseEnd, "20"},
        {tb::kBasePoints, "2"},
        {tb::kBaseMaxVoltage, "1.0"},
        {tb::kCollectorStart, "1.0"},
        {tb::kCollectorEnd, "-1.0"},
        {tb::kCollectorPoints, "5"},
        {tb::kCollectorMaxCurrent, "20.0"},
        {tb::kWait, "0.2"}},
       {"POL2 1 0x0000",  "DA3 0 0x0080",    "DA2 409 0x0080",                  //
        "DA3 655 0x0080", "POL1 1 0x0080",   "DA1 2621 0x00C0",                 //
        "DA0 409 0x00C0", "READ 0x00C0",     "DA0 204 0x00C0",  "READ 0x00C0",  //
        "POL1 0 0x00C0",  "DA1 2621 0x0080",                                    //
        "DA0 0 0x0080",   "READ 0x0080",     "DA0 204 0x0080",  "READ 0x0080",  //
        "DA0 409 0x0080", "READ 0x0080",                                        //
        "DA3 655 0x0080", "POL1 1 0x0080",   "DA1 2621 0x00C0",                 //
        "DA0 409 0x00C0", "READ 0x00C0",     "DA0 204 0x00C0",  "READ 0x00C0",  //
        "POL1 0 0x00C0",  "DA1 2621 0x0080",                                    //
        "DA0 0 0x0080",   "READ 0x0080",     "DA0 204 0x0080",  "READ 0x0080",  //
        "DA0 409 0x0080", "READ 0x0080",                                        //
        "DA0 0 0x00C0",   "DA2 0 0x00C0"},
       0x00C0,
       10 * 200},
      // Gate -0.5 and 0: negative throughout (0 is no crossing), then 0.5
      // switches it positive with a 500 ms wait before the end. Drain -1 to
      // 1: positive before the 1 V code, negative again at the next gate step.
      {"power FET, drain crosses zero upward, gate after the last step",
       &PowerFetSweep,
       &PowerFetDialogDefinition,
       {{fb::kGateStart, "-0.5"},
        {fb::kGateEnd, "0.0"},
        {fb::kGatePoints, "2"},
        {fb::kGateMaxCurrent, "2.0"},
        {fb::kDrainStart, "-1"},
        {fb::kDrainEnd, "1"},
        {fb::kDrainPoints, "3"},
        {fb::kDrainMaxCurrent, "20.0"},
        {fb::kWait, "0.2"}},
       {"POL2 0 0x0000",  "DA3 65 0x0000",                                      //
        "DA2 204 0x0000", "POL1 0 0x0000",   "DA1 2621 0x0000",                 //
        "DA0 409 0x0000", "READ 0x0000",     "DA0 0 0x0000",    "READ 0x0000",  //
        "POL1 1 0x0000",  "DA1 2621 0x0040", "DA0 409 0x0040",  "READ 0x0040",  //
        "DA2 0 0x0040",   "POL1 0 0x0040",   "DA1 2621 0x0000",                 //
        "DA0 409 0x0000", "READ 0x0000",     "DA0 0 0x0000",    "READ 0x0000",  //
        "POL1 1 0x0000",  "DA1 2621 0x0040", "DA0 409 0x0040",  "READ 0x0040",  //
        "POL2 1 0x0040",  "DA3 65 0x00C0",                                      //
        "DA0 0 0x0080",   "DA1 0 0x0080",    "DA2 0 0x0080",    "DA3 0 0x0080"},
       0x0080,
       6 * 200 + 500},
      {"small FET, the same on the other channels",
       &SmallFetSweep,
       &SmallFetDialogDefinition,
       {{fb::kGateStart, "-0.5"},
        {fb::kGateEnd, "0.0"},
        {fb::kGatePoints, "2"},
        {fb::kGateMaxCurrent, "5.0"},
        {fb::kDrainStart, "-1"},
        {fb::kDrainEnd, "1"},
        {fb::kDrainPoints, "3"},
        {fb::kDrainMaxCurrent, "10.0"},
        {fb::kWait, "0.2"}},
       {"POL1 0 0x0000",  "DA1 655 0x0000",                                   //
        "DA0 204 0x0000", "POL2 0 0x0000",  "DA3 327 0x0000",                 //
        "DA2 409 0x0000", "READ 0x0000",    "DA2 0 0x0000",   "READ 0x0000",  //
        "POL2 1 0x0000",  "DA3 327 0x0080", "DA2 409 0x0080", "READ 0x0080",  //
        "DA0 0 0x0080",   "POL2 0 0x0080",  "DA3 327 0x0000",                 //
        "DA2 409 0x0000", "READ 0x0000",    "DA2 0 0x0000",   "READ 0x0000",  //
        "POL2 1 0x0000",  "DA3 327 0x0080", "DA2 409 0x0080", "READ 0x0080",  //
        "POL1 1 0x0080",  "DA1 655 0x00C0",                                   //
        "DA2 0 0x0040",   "DA3 0 0x0040",   "DA0 0 0x0040",   "DA1 0 0x0040"},
       0x0040,
       6 * 200 + 500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    controller.Clear();
    clock = VirtualClock{};
    Set(c.dialog(), c.texts);
    const uint16_t result = c.sweep(ctx, 1, 0x0000);
    EXPECT_EQ(Calls(), c.calls);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(clock.Now(), milliseconds(c.waitedMs));
    EXPECT_TRUE(host.messages.empty());
    EXPECT_FALSE(state.StopRequested);
    EXPECT_FALSE(host.ch1CheckBox.has_value());
    EXPECT_FALSE(host.ch2CheckBox.has_value());
  }
}

// ------------------------------------------------------------------ presets

struct PresetCase {
  const char* name;
  SweepFn sweep;
  const DialogDefinition& (*dialog)();
  int preset;
  int ch2Range;
  double ch2Max;
  int outerPoints;
  int innerPoints;
  Lines firstColumn;
  Lines innerValues;
  // Polarity calls of the outer supply, in order, with their place: the
  // number of data lines written before them.
  std::vector<std::pair<std::string, int>> outerPolarity;
  uint16_t result;
};

TEST_F(FamilySweepTest, PresetsGiveTheFamilyAndTheTable) {
  const Lines volts = {"0.500", "1.000", "1.500", "2.000", "2.500", "3.000"};
  const Lines negativeVolts = {"-0.500", "-1.000", "-1.500", "-2.000", "-2.500", "-3.000"};
  const PresetCase cases[] = {
      {"NPN",
       &TransistorSweep,
       &TransistorDialogDefinition,
       0,
       4,
       125,
       5,
       6,
       {"20.000", "40.000", "60.000", "80.000", "100.000"},
       volts,
       {{"POL2 1", 0}},
       0x00C0},
      {"PNP",
       &TransistorSweep,
       &TransistorDialogDefinition,
       1,
       4,
       125,
       5,
       6,
       {"-20.000", "-40.000", "-60.000", "-80.000", "-100.000"},
       negativeVolts,
       {{"POL2 0", 0}},
       0x0000},
      {"power FET N-ch",
       &PowerFetSweep,
       &PowerFetDialogDefinition,
       0,
       0,
       12.5,
       6,
       6,
       {"-2.500", "-2.000", "-1.500", "-1.000", "-0.500", "0.000"},
       volts,
       {{"POL2 0", 0}, {"POL2 1", 36}},
       0x00C0},
      {"power FET P-ch",
       &PowerFetSweep,
       &PowerFetDialogDefinition,
       1,
       0,
       12.5,
       6,
       6,
       {"2.500", "2.000", "1.500", "1.000", "0.500", "0.000"},
       negativeVolts,
       {{"POL2 1", 0}, {"POL2 0", 30}},
       0x0000},
      {"small FET N-ch",
       &SmallFetSweep,
       &SmallFetDialogDefinition,
       0,
       0,
       12.5,
       6,
       6,
       {"-2.500", "-2.000", "-1.500", "-1.000", "-0.500", "0.000"},
       volts,
       {{"POL1 0", 0}, {"POL1 1", 36}},
       0x00C0},
      {"small FET P-ch",
       &SmallFetSweep,
       &SmallFetDialogDefinition,
       1,
       0,
       12.5,
       6,
       6,
       {"2.500", "2.000", "1.500", "1.000", "0.500", "0.000"},
       negativeVolts,
       {{"POL1 1", 0}, {"POL1 0", 30}},
       0x0000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    controller.Clear();
    host.lines.clear();
    clock = VirtualClock{};
    SelectRanges(15, 31.25, c.ch2Range, c.ch2Max);
    SetPreset(c.dialog(), c.preset);
    const uint16_t result = c.sweep(ctx, 1, 0x0000);
    const int points = c.outerPoints * c.innerPoints;

    EXPECT_EQ(result, c.result);
    EXPECT_EQ(host.progressMaximum, points);
    EXPECT_EQ(host.progressPosition, points);
    const Lines data = DataLines();
    ASSERT_EQ(data.size(), static_cast<std::size_t>(points));
    for (int o = 0; o < c.outerPoints; ++o) {
      for (int i = 0; i < c.innerPoints; ++i) {
        const Lines cells = Cells(data[static_cast<std::size_t>(o * c.innerPoints + i)]);
        ASSERT_EQ(cells.size(), 6u);
        EXPECT_EQ(cells[0], c.firstColumn[static_cast<std::size_t>(o)]);
        EXPECT_EQ(cells[1], c.innerValues[static_cast<std::size_t>(i)]);
      }
    }
    const Lines table = Table();
    ASSERT_EQ(table.size(), static_cast<std::size_t>(c.outerPoints + 1));
    EXPECT_EQ(table[0].substr(0, 15), Blanks(10) + "  ,  ");
    Lines header = Cells(table[0]);
    EXPECT_EQ(Lines(header.begin() + 1, header.end()), c.innerValues);
    for (int o = 1; o <= c.outerPoints; ++o) {
      const Lines row = Cells(table[static_cast<std::size_t>(o)]);
      ASSERT_EQ(row.size(), static_cast<std::size_t>(c.innerPoints + 1));
      EXPECT_EQ(row[0], c.firstColumn[static_cast<std::size_t>(o - 1)]);
    }

    // The outer supply's polarity calls and when they come.
    std::vector<std::pair<std::string, int>> polarity;
    int readings = 0;
    const std::string outerPol = c.outerPolarity[0].first.substr(0, 4);
    for (const std::string& call : Calls()) {
      if (call.rfind("READ", 0) == 0) ++readings;
      if (call.rfind(outerPol, 0) == 0) polarity.emplace_back(call.substr(0, 6), readings);
    }
    EXPECT_EQ(polarity, c.outerPolarity);
  }
}

TEST_F(FamilySweepTest, PresetCodesOfTheLimits) {
  SetPreset(TransistorDialogDefinition(), 1);  // PNP: base limit "-1.0" acts by its magnitude
  TransistorSweep(ctx, 1, 0);
  EXPECT_EQ(Calls()[2], "DA2 409 0x0000");
  EXPECT_EQ(Calls()[5], "DA1 2621 0x0000");  // 20 mA of 31.25

  controller.Clear();
  SelectRanges(15, 31.25, 0, 12.5);
  SetPreset(SmallFetDialogDefinition(), 0);
  SmallFetSweep(ctx, 1, 0);
  EXPECT_EQ(Calls()[1], "DA1 655 0x0000");   // gate 5.0 mA of 31.25
  EXPECT_EQ(Calls()[4], "DA3 3276 0x0080");  // drain 10.0 mA of 12.5
}

// --------------------------------------------------------------- listings

TEST_F(FamilySweepTest, TransistorListing) {
  controller.readings[7] = {140};   // base volts: 0.714
  controller.readings[6] = {2000};  // base current, 125 uA range
  controller.readings[5] = {300};   // collector volts: 1.530
  controller.readings[4] = {-500};  // collector current, 31.25 mA range: -7.8125
  Set(TransistorDialogDefinition(), {{tb::kBaseStart, "20"},
                                     {tb::kBaseEnd, "-20"},
                                     {tb::kBasePoints, "2"},
                                     {tb::kCollectorStart, "0.5"},
                                     {tb::kCollectorEnd, "1"},
                                     {tb::kCollectorPoints, "2"},
                                     {tb::kWait, "0.2"}});
  TransistorSweep(ctx, 1, 0);
  EXPECT_EQ(host.dataWindowShown, 1);
  EXPECT_EQ(host.listingCleared, 1);
  const std::string sep1 = Blanks(11) + "," + Blanks(11);
  const std::string sep2 = Blanks(10) + "," + Blanks(11);
  const std::string sep3 = Blanks(11) + "," + Blanks(10);
  const Lines expected = {
      kListingCreditLine1,
      kListingCreditLine2,
      "! Generate at 2024/05/01  12:34:56",
      "! Measured Data: Use CH1 (0-500mA) and CH2(0-12.5mA)",
      "! Number of the Meas Points :  2 pts",
      "! Initial Base current           :  20.000",
      "! End of the Base current        :  -20.000",
      "! Number of the Meas Points :  2 pts",
      "! Initial Collector voltage      :  0.500",
      "! End of the Collector Voltage   :  1.000",
      "! ",
      "! ",
      "BaseSETCurrent , CollectorSET_V(V) ,BaseMeasured_V(V) , BaseMeasured_I   ,  "
      "CollectorMeasured_V(V), CollectorMeasured_I(mA) ",
      "20.000" + sep1 + "0.500" + sep2 + "0.714" + sep3 + "125.000" + sep3 + "1.530" + sep3 +
          "-7.813",
      "20.000" + sep1 + "1.000" + sep2 + "0.000" + sep3 + "0.000" + sep3 + "0.000" + sep3 + "0.000",
      "-20.000" + sep1 + "0.500" + sep2 + "0.000" + sep3 + "0.000" + sep3 + "0.000" + sep3 +
          "0.000",
      "-20.000" + sep1 + "1.000" + sep2 + "0.000" + sep3 + "0.000" + sep3 + "0.000" + sep3 +
          "0.000",
      "! ",
      "! ",
      "! 以下のデーターはグラフ化し易い用にデーターの配列方法を変えたものです",
      "!\u3000１行目は設定コレクタ電圧を表しています。",
      "!\u3000１列目は設定ベース電流を表しています",
      "!\u3000２行、２列目以降はコレクタ電流を表しています",
      "! ",
      "! ",
      Blanks(10) + "  ,  0.500  ,  1.000",
      "20.000  ,  -7.813  ,  0.000",
      "-20.000  ,  0.000  ,  0.000",
  };
  EXPECT_EQ(host.lines, expected);
  EXPECT_EQ(host.readingUnits, Lines(4, "uA"));
}

TEST_F(FamilySweepTest, FetListings) {
  SelectRanges(0, 500, 0, 12.5);
  controller.readings[7] = {1000};  // CH2 volts 5.100
  controller.readings[6] = {640};   // CH2 current 12.5 mA range: 2.500
  controller.readings[5] = {-200};  // CH1 volts -1.020
  controller.readings[4] = {100};   // CH1 current 500 mA range: 25.000
  Set(PowerFetDialogDefinition(), {{fb::kGatePoints, "2"},
                                   {fb::kDrainPoints, "2"},
                                   {fb::kDrainStart, "-0.5"},
                                   {fb::kWait, "0.2"}});
  PowerFetSweep(ctx, 1, 0);
  const Lines power(host.lines.begin() + 3, host.lines.begin() + 12);
  EXPECT_EQ(
      power,
      (Lines{"! FET parameter measure ", "! Measured Data: Use CH1 (0-500mA) and CH2(0-12.5mA)",
             "! Number of the Points :  2 pts", "! Initial voltage      :  -0.500",
             "! End of the setting V :  3.000", "! ", "! ",
             "GateSet_V(V)   ,  DrainSet_V(V)  , GateMeasured_V(V)  , GateMeasured_I "
             ", Drain_Measured_V(V) , DrainMeasured_I(mA)",
             "-2.500" + Blanks(10) + "," + Blanks(8) + "-0.500" + Blanks(8) + "," + Blanks(9) +
                 "5.100" + Blanks(9) + "," + Blanks(9) + "4.000" + Blanks(8) + "," + Blanks(9) +
                 "-1.020" + Blanks(9) + "," + Blanks(9) + "25.000"}));
  EXPECT_EQ(host.lines[18], "!\u3000１行目は設定ドレイン電圧を表しています。");
  EXPECT_EQ(host.lines[19], "!\u3000１列目は設定ゲート電圧を表しています");
  EXPECT_EQ(host.lines[20], "!\u3000２行、２列目以降はドレイン電流を表しています");
  EXPECT_EQ(Table(), (Lines{Blanks(10) + "  ,  -0.500  ,  3.000", "-2.500  ,  25.000  ,  0.000",
                            "0.000  ,  0.000  ,  0.000"}));

  // The small FET lists the gate (CH1) first; its table holds the CH2
  // (drain) currents, in uA on a microampere range under the fixed "(mA)".
  SelectRanges(0, 500, 3, 420);
  controller.Clear();
  controller.readings[7] = {1000};
  controller.readings[6] = {-1000};  // CH2 current 420 uA range: -210.000
  controller.readings[5] = {-200};
  controller.readings[4] = {100};
  Set(SmallFetDialogDefinition(), {{fb::kGatePoints, "2"},
                                   {fb::kDrainPoints, "2"},
                                   {fb::kDrainMaxCurrent, "100"},
                                   {fb::kWait, "0.2"}});
  SmallFetSweep(ctx, 1, 0);
  const Lines small(host.lines.begin() + 3, host.lines.begin() + 13);
  EXPECT_EQ(small,
            (Lines{"! Small Signal FET parameter measure ",
                   "! Measured Data: Use CH1 (0-500mA) and CH2(0-12.5mA)",
                   "! Number of the Points :  2 pts", "! Drain Initial voltage      :  0.500",
                   "! End of the setting Drain V :  3.000", "! Gate Voltage Set ", "! ", "! ",
                   "GateSet_V(V) ,DrainSet_V(V) ,GateMeasured_V(V),GateMeasured_I  ,"
                   "DrainMeasured_V(V),DrainMeasured_I(mA)",
                   "-2.500" + Blanks(8) + "," + Blanks(7) + "0.500" + Blanks(7) + "," + Blanks(8) +
                       "-1.020" + Blanks(7) + "," + Blanks(8) + "25.000" + Blanks(7) + "," +
                       Blanks(8) + "5.100" + Blanks(8) + "," + Blanks(8) + "-210.000"}));
  EXPECT_EQ(Table(), (Lines{Blanks(10) + "  ,  0.500  ,  3.000", "-2.500  ,  -210.000  ,  0.000",
                            "0.000  ,  0.000  ,  0.000"}));
  EXPECT_EQ(Calls()[4], "DA3 975 0x0080");  // Trunc(100 / 420 * 4096)
}

// --------------------------------------------------------------------- STOP

struct StopCase {
  const char* name;
  SweepFn sweep;
  const DialogDefinition& (*dialog)();
  Texts texts;
  int stopAtWait;
  Lines tail;  // the last calls and messages, from the stop on
  int dataLines;
  Lines table;
};

// Outer -1 (or -20), 0, 1 (or 20) in 3 steps, inner 2 points: waits 1 and 2
// in the first step, 3 and 4 in the second, 5 the crossing wait, 6 and 7 in
// the third.
TEST_F(FamilySweepTest, StopDuringAPointOrACrossingWait) {
  const Texts transistor = {{tb::kBaseStart, "-10"},     {tb::kBaseEnd, "10"},
                            {tb::kBasePoints, "3"},      {tb::kBaseMaxVoltage, "1.0"},
                            {tb::kCollectorStart, "1"},  {tb::kCollectorEnd, "2"},
                            {tb::kCollectorPoints, "2"}, {tb::kCollectorMaxCurrent, "20.0"},
                            {tb::kWait, "0.2"}};
  const Texts fet = {{fb::kGateStart, "-1"},  {fb::kGateEnd, "1"},
                     {fb::kGatePoints, "3"},  {fb::kGateMaxCurrent, "2.0"},
                     {fb::kDrainStart, "1"},  {fb::kDrainEnd, "2"},
                     {fb::kDrainPoints, "2"}, {fb::kDrainMaxCurrent, "20.0"},
                     {fb::kWait, "0.2"}};
  const std::string stop = kTransistorStopMessage;
  const std::string userStop = kPowerFetStopMessage;
  const Lines partialTable = {Blanks(10) + "  ,  1.000  ,  2.000", "-10.000  ,  0.000  ,  0.000",
                              "0.000  ,  0.000  ,  0.000", "0.000  ,  0.000  ,  0.000"};
  const Lines partialFetTable = {Blanks(10) + "  ,  1.000  ,  2.000", "-1.000  ,  0.000  ,  0.000",
                                 "0.000  ,  0.000  ,  0.000", "0.000  ,  0.000  ,  0.000"};
  const StopCase cases[] = {
      // The stop ends the points; the base step still crosses zero, with its
      // wait, before the end.
      {"transistor, point",
       &TransistorSweep,
       &TransistorDialogDefinition,
       transistor,
       3,
       {"DA0 409 0x0040", "DA0 0 0x0040", "message: " + stop, "POL2 1 0x0040", "DA3 0 0x00C0",
        "DA2 409 0x00C0", "DA0 0 0x00C0", "DA2 0 0x00C0"},
       2,
       partialTable},
      {"transistor, crossing wait",
       &TransistorSweep,
       &TransistorDialogDefinition,
       transistor,
       5,
       {"POL2 1 0x0040", "DA3 0 0x00C0", "DA0 0 0x00C0", "DA2 0 0x00C0", "message: " + stop,
        "DA0 0 0x00C0", "DA2 0 0x00C0"},
       4,
       partialTable},
      {"power FET, point",
       &PowerFetSweep,
       &PowerFetDialogDefinition,
       fet,
       3,
       {"DA0 409 0x0040", "DA0 0 0x0040", "message: " + userStop, "POL2 1 0x0040", "DA3 655 0x00C0",
        "DA0 0 0x00C0", "DA1 0 0x00C0", "DA2 0 0x00C0", "DA3 0 0x00C0"},
       2,
       partialFetTable},
      {"power FET, crossing wait",
       &PowerFetSweep,
       &PowerFetDialogDefinition,
       fet,
       5,
       {"POL2 1 0x0040", "DA0 0 0x00C0", "DA1 0 0x00C0", "DA2 0 0x00C0", "DA3 0 0x00C0",
        "message: " + userStop, "DA0 0 0x00C0", "DA1 0 0x00C0", "DA2 0 0x00C0", "DA3 0 0x00C0"},
       4,
       partialFetTable},
      {"small FET, point",
       &SmallFetSweep,
       &SmallFetDialogDefinition,
       fet,
       1,
       {"DA2 409 0x0080", "DA2 0 0x0080", "message: " + std::string(kSmallFetStopMessage),
        "DA2 0 0x0080", "DA3 0 0x0080", "DA0 0 0x0080", "DA1 0 0x0080"},
       0,
       {Blanks(10) + "  ,  1.000  ,  2.000", "-1.000  ,  0.000  ,  0.000",
        "0.000  ,  0.000  ,  0.000", "0.000  ,  0.000  ,  0.000"}},
      // Only the drain's outputs go to 0 in the crossing wait.
      {"small FET, crossing wait",
       &SmallFetSweep,
       &SmallFetDialogDefinition,
       fet,
       5,
       {"POL1 1 0x0080", "DA2 0 0x00C0", "DA3 0 0x00C0", "message: " + userStop, "DA2 0 0x00C0",
        "DA3 0 0x00C0", "DA0 0 0x00C0", "DA1 0 0x00C0"},
       4,
       partialFetTable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    controller.Clear();
    host.messages.clear();
    host.waitsStarted = 0;
    host.stopAtWait = c.stopAtWait;
    host.progressPosition = -1;
    controller.readings.clear();
    SelectRanges(15, 31.25, 0, 12.5);
    Set(c.dialog(), c.texts);
    c.sweep(ctx, 1, 0x0000);
    const Lines calls = Calls();
    ASSERT_GE(calls.size(), c.tail.size());
    EXPECT_EQ(Lines(calls.end() - static_cast<long>(c.tail.size()), calls.end()), c.tail);
    EXPECT_EQ(DataLines().size(), static_cast<std::size_t>(c.dataLines));
    EXPECT_EQ(host.progressPosition, c.dataLines == 0 ? -1 : c.dataLines);
    EXPECT_EQ(Table(), c.table);
    EXPECT_TRUE(state.StopRequested);  // the run reports that a STOP ended it
  }
}

// The measured currents of a stopped run stand in the table; what was not
// measured reads 0.000.
TEST_F(FamilySweepTest, StoppedRunKeepsWhatWasMeasuredInTheTable) {
  controller.readings[4] = {400, 800, 1200};  // 6.250, 12.500, 18.750 mA: count / 4 / 16
  host.stopAtWait = 4;
  Set(TransistorDialogDefinition(), {{tb::kBaseStart, "10"},
                                     {tb::kBaseEnd, "30"},
                                     {tb::kBasePoints, "3"},
                                     {tb::kCollectorStart, "1"},
                                     {tb::kCollectorEnd, "2"},
                                     {tb::kCollectorPoints, "2"},
                                     {tb::kWait, "0.2"}});
  TransistorSweep(ctx, 1, 0);
  EXPECT_EQ(Table(), (Lines{Blanks(10) + "  ,  1.000  ,  2.000", "10.000  ,  6.250  ,  12.500",
                            "20.000  ,  18.750  ,  0.000", "0.000  ,  0.000  ,  0.000"}));
}

// ------------------------------------------------------------------- limits

struct LimitCase {
  const char* name;
  SweepFn sweep;
  const DialogDefinition& (*dialog)();
  Texts texts;
  Lines messages;
  std::size_t callIndex;
  std::string call;
  Lines writes;  // texts written back into the dialog
};

TEST_F(FamilySweepTest, LimitChecksTheirMessagesAndCodes) {
  const std::string over500 = "電流値 500.0  を超えた値を設定することはできません";
  const std::string over125 = "電流値 125.0  を超えた値を設定することはできません";
  const std::string over12 = "電流値 12.5  を超えた値を設定することはできません";
  const std::string overCH1 = "電流値 31.3  を超えた値を設定することはできません";
  const LimitCase cases[] = {
      {"negative collector limit",
       &TransistorSweep,
       &TransistorDialogDefinition,
       {{tb::kCollectorMaxCurrent, "-20"}},
       {kNegativeCollectorLimitMessage},
       5,
       "DA1 2621 0x0000",
       {"MaxIComboBox=20.0000"}},
      {"collector limit above the range: two messages, the text kept",
       &TransistorSweep,
       &TransistorDialogDefinition,
       {{tb::kCollectorMaxCurrent, "40"}},
       {overCH1, kLimitCorrectedMessage},
       5,
       "DA1 4096 0x0000",
       {}},
      {"negative and above the range",
       &TransistorSweep,
       &TransistorDialogDefinition,
       {{tb::kCollectorMaxCurrent, "-40.5"}},
       {kNegativeCollectorLimitMessage, overCH1, kLimitCorrectedMessage},
       5,
       "DA1 4096 0x0000",
       {"MaxIComboBox=40.5000"}},
      {"base currents above the CH2 range keep their sign",
       &TransistorSweep,
       &TransistorDialogDefinition,
       {{tb::kBaseStart, "-200"}, {tb::kBaseEnd, "300"}},
       {over125, over125},
       3,
       "DA3 4096 0x0000",
       {}},
      {"base voltage limit and collector voltages",
       &TransistorSweep,
       &TransistorDialogDefinition,
       {{tb::kBaseMaxVoltage, "12"}, {tb::kCollectorStart, "-11"}, {tb::kCollectorEnd, "10"}},
       {msg::kVoltageHigh, msg::kVoltageLow},
       2,
       "DA2 4096 0x0000",
       {}},
      {"points out of bounds",
       &TransistorSweep,
       &TransistorDialogDefinition,
       {{tb::kBasePoints, "1.5"}, {tb::kCollectorPoints, "0"}},
       {msg::kTooFewPoints, msg::kTooFewPoints},
       2,
       "DA2 4096 0x0000",
       {}},
      {"power FET gate limit above the CH2 range",
       &PowerFetSweep,
       &PowerFetDialogDefinition,
       {{fb::kGateMaxCurrent, "20"}},
       {over12},
       1,
       "DA3 4096 0x0000",
       {}},
      {"power FET gate limit negative and above: one message",
       &PowerFetSweep,
       &PowerFetDialogDefinition,
       {{fb::kGateMaxCurrent, "-20"}},
       {msg::kNegativeCurrent},
       1,
       "DA3 4096 0x0000",
       {}},
      {"power FET drain limit above the CH1 range, gate 10 V",
       &PowerFetSweep,
       &PowerFetDialogDefinition,
       {{fb::kDrainMaxCurrent, "600"}, {fb::kGateStart, "10"}, {fb::kGateEnd, "10.5"}},
       {msg::kVoltageHigh, over500},
       2,
       "DA2 4096 0x0080",
       {}},
      {"small FET checks the gate against CH1, the drain against CH2",
       &SmallFetSweep,
       &SmallFetDialogDefinition,
       {{fb::kGateMaxCurrent, "-600"}, {fb::kDrainMaxCurrent, "13"}},
       {msg::kNegativeCurrent, over12},
       1,
       "DA1 4096 0x0000",
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    controller.Clear();
    host.messages.clear();
    parameters.writes.clear();
    SelectRanges(0, 500, 4, 125);
    if (c.sweep != &TransistorSweep) SelectRanges(0, 500, 0, 12.5);
    if (c.sweep == &TransistorSweep) state.CH1MaxCurrent = 31.25;
    Set(c.dialog(), c.texts);
    parameters[transistor_box::kWait] = "0.2";
    if (c.sweep == &TransistorSweep) {
      parameters[tb::kBaseMaxVoltage] =
          c.texts.count(tb::kBaseMaxVoltage) ? c.texts.at(tb::kBaseMaxVoltage) : std::string("10");
    }
    c.sweep(ctx, 1, 0);
    EXPECT_EQ(host.messages, c.messages);
    Lines calls;
    for (const std::string& call : Calls())
      if (call.rfind("message: ", 0) != 0) calls.push_back(call);
    ASSERT_GT(calls.size(), c.callIndex);
    EXPECT_EQ(calls[c.callIndex], c.call);
    EXPECT_EQ(parameters.writes, c.writes);
  }
}

// ------------------------------------------------------------ bad texts

struct KindCase {
  const char* name;
  SweepFn sweep;
  const DialogDefinition& (*dialog)();
  Lines readOrder;
  Lines callsBeforeWait;
};

const KindCase kKinds[] = {
    {"transistor",
     &TransistorSweep,
     &TransistorDialogDefinition,
     {"BStartComboBox", "BEndComboBox", "MaxVComboBox", "BMptsComboBox", "CStartComboBox",
      "CEndComboBox", "MaxIComboBox", "CMptsComboBox", "MeasTimeComboBox"},
     {"POL2 0 0x0000", "DA3 0 0x0000", "DA2 409 0x0000"}},
    {"power FET",
     &PowerFetSweep,
     &PowerFetDialogDefinition,
     {"GStartComboBox", "GEndComboBox", "MaxGIComboBox", "GMptsComboBox", "DStartComboBox",
      "DEndComboBox", "MaxDIComboBox", "DMptsComboBox", "MeasTimeComboBox"},
     {"POL2 0 0x0000", "DA3 4096 0x0000"}},
    {"small FET",
     &SmallFetSweep,
     &SmallFetDialogDefinition,
     {"GStartComboBox", "GEndComboBox", "MaxGIComboBox", "GMptsComboBox", "DStartComboBox",
      "DEndComboBox", "MaxDIComboBox", "DMptsComboBox", "MeasTimeComboBox"},
     {"POL1 0 0x0000", "DA1 655 0x0000"}},
};

// A text that is not a number ends the run where it is read: a sweep box
// before anything is sent, the wait after the outer supply was prepared; no
// listing line is written either way.
TEST_F(FamilySweepTest, TextThatIsNotANumberAtEachRead) {
  for (const auto& kind : kKinds) {
    for (const std::string& box : kind.readOrder) {
      SCOPED_TRACE(std::string(kind.name) + " " + box);
      controller.Clear();
      host.lines = {"old listing"};
      parameters.reads.clear();
      SelectRanges(15, 31.25, 0, 12.5);
      Set(kind.dialog(), {});
      if (kind.sweep == &PowerFetSweep) parameters[fb::kGateMaxCurrent] = "12.5";
      parameters[box] = "1.0V";
      try {
        kind.sweep(ctx, 1, 0x0000);
        ADD_FAILURE() << "no error";
      } catch (const ConversionError& e) {
        EXPECT_EQ(e.text(), "1.0V");
      }
      EXPECT_TRUE(host.lines.empty());
      EXPECT_EQ(parameters.reads.back(), box);
      if (box != "MeasTimeComboBox") {
        EXPECT_TRUE(controller.calls.empty());
      } else {
        EXPECT_EQ(Calls(), kind.callsBeforeWait);
      }
    }
  }
}

TEST_F(FamilySweepTest, ParametersAreReadInOrder) {
  for (const auto& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    parameters.reads.clear();
    Set(kind.dialog(), {{"MeasTimeComboBox", "0.2"}});
    kind.sweep(ctx, 1, 0);
    EXPECT_EQ(parameters.reads, kind.readOrder);
  }
}

TEST_F(FamilySweepTest, WaitPerPointAndTruncatedCounts) {
  const struct {
    const char* wait;
    const char* points;
    int pointCount;
    int waitMs;
  } cases[] = {{"0.1", "2", 2, 200}, {"0.25", "2", 2, 250}, {"0.2", "5.9", 5, 200}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wait);
    clock = VirtualClock{};
    Set(TransistorDialogDefinition(), {{tb::kBaseStart, "10"},
                                       {tb::kBaseEnd, "20"},
                                       {tb::kBasePoints, "2"},
                                       {tb::kCollectorPoints, c.points},
                                       {tb::kWait, c.wait}});
    TransistorSweep(ctx, 1, 0);
    EXPECT_EQ(DataLines().size(), static_cast<std::size_t>(2 * c.pointCount));
    EXPECT_EQ(clock.Now(), milliseconds(2 * c.pointCount * c.waitMs));
  }
}

// Whatever else ends a run half-way (here a failure while the window events
// are handled during the third wait), the outputs are set back as at the end
// of a run before the failure travels on.
TEST_F(FamilySweepTest, FailureDuringTheRunSetsTheOutputsBack) {
  const struct {
    SweepFn sweep;
    const DialogDefinition& (*dialog)();
    Lines tail;
  } cases[] = {
      {&TransistorSweep, &TransistorDialogDefinition, {"DA0 0 0x0080", "DA2 0 0x0080"}},
      {&PowerFetSweep,
       &PowerFetDialogDefinition,
       {"DA0 0 0x00C0", "DA1 0 0x00C0", "DA2 0 0x00C0", "DA3 0 0x00C0"}},
      {&SmallFetSweep,
       &SmallFetDialogDefinition,
       {"DA2 0 0x00C0", "DA3 0 0x00C0", "DA0 0 0x00C0", "DA1 0 0x00C0"}},
  };
  for (const auto& c : cases) {
    controller.Clear();
    host.waitsStarted = 0;
    host.onEvents = [&] {
      if (host.waitsStarted == 3) throw std::runtime_error("event handler failed");
    };
    SelectRanges(15, 31.25, 0, 12.5);
    Set(c.dialog(), {{"MeasTimeComboBox", "0.2"}});
    if (c.sweep == &TransistorSweep) {
      parameters[tb::kBaseStart] = "1";
      parameters[tb::kBaseEnd] = "2";
    } else {
      parameters[fb::kGateStart] = "1";
      parameters[fb::kGateEnd] = "2";
    }
    EXPECT_THROW(c.sweep(ctx, 1, 0x0000), std::runtime_error);
    const Lines calls = Calls();
    ASSERT_GE(calls.size(), c.tail.size());
    EXPECT_EQ(Lines(calls.end() - static_cast<long>(c.tail.size()), calls.end()), c.tail);
  }
}

// A controller that changes the low bits of the word on every call, as the
// real one may: each call must get the word the previous call returned.
class WordChangingController : public testing::RecordingController {
 public:
  std::vector<std::pair<uint16_t, uint16_t>> words;  // (passed, returned)

  uint16_t DADataSet(int32_t h, int32_t w, uint16_t word, int32_t code, int32_t ch) override {
    RecordingController::DADataSet(h, w, word, code, ch);
    return Next(word, word);
  }
  uint32_t ADDataGet(int32_t h, int32_t w, uint16_t word, int32_t ch) override {
    RecordingController::ADDataGet(h, w, word, ch);
    return static_cast<uint32_t>(Next(word, word)) << 16;
  }
  uint16_t SetCH1PSPol(uint8_t p, int32_t h, int32_t w, uint16_t word) override {
    return Next(RecordingController::SetCH1PSPol(p, h, w, word), word);
  }
  uint16_t SetCH2PSPol(uint8_t p, int32_t h, int32_t w, uint16_t word) override {
    return Next(RecordingController::SetCH2PSPol(p, h, w, word), word);
  }

 private:
  uint16_t Next(uint16_t result, uint16_t passed) {
    const uint16_t out = static_cast<uint16_t>((result & ~0x3F) | ((result + 1) & 0x3F));
    words.emplace_back(passed, out);
    return out;
  }
};

TEST_F(FamilySweepTest, EveryCallGetsTheLatestWord) {
  for (const auto& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    WordChangingController changing;
    changing.applyPolarityBits = true;
    SweepContext context{changing, state, host, clock, parameters};
    Set(kind.dialog(), {{"MeasTimeComboBox", "0.2"}, {"DStartComboBox", "-1"}});
    const uint16_t result = kind.sweep(context, 7, 0xFE00);
    ASSERT_GT(changing.words.size(), 10u);
    for (std::size_t i = 1; i < changing.words.size(); ++i)
      EXPECT_EQ(changing.words[i].first & 0x3F, changing.words[i - 1].second & 0x3F) << i;
    EXPECT_EQ(result, changing.words.back().second);
    EXPECT_EQ(result & 0xFF00, 0xFE00);
  }
}

}  // namespace
}  // namespace semitest
