#include "measure/core/fet_sweeps.h"

#include "link/core/number_text.h"
#include "measure/core/family_sweep.h"
#include "measure/core/limits.h"
#include "measure/core/listing_vocabulary.h"
#include "measure/core/parameter_dialogs.h"
#include "measure/core/sweep_parameters.h"

namespace semitest {
namespace {

constexpr std::array<const char*, 3> kFetTableExplanation = {
    "!　１行目は設定ドレイン電圧を表しています。", "!　１列目は設定ゲート電圧を表しています",
    "!　２行、２列目以降はドレイン電流を表しています"};

// Drain on CH1, gate on CH2. A STOP in the gate's settling wait sets all four
// outputs to 0.
const FamilyProcedure kPowerFet = {
    &kCH2,
    &kCH1,
    false,
    MessageId::StoppedByUser,
    MessageId::StoppedByUser,
    {kCH1.voltageDac, kCH1.currentDac, kCH2.voltageDac, kCH2.currentDac},
    {kCH1.voltageDac, kCH1.currentDac, kCH2.voltageDac, kCH2.currentDac},
    {"          ,        ", "        ,         ", "         ,         ", "        ,         ",
     "         ,         "},
    kFetTableExplanation,
};

// Gate on CH1, drain on CH2. A STOP in the gate's settling wait sets only the
// drain's outputs to 0; the end of the run sets all four.
const FamilyProcedure kSmallFet = {
    &kCH1,
    &kCH2,
    false,
    MessageId::StoppedByUserEnglish,
    MessageId::StoppedByUser,
    {kCH2.voltageDac, kCH2.currentDac},
    {kCH2.voltageDac, kCH2.currentDac, kCH1.voltageDac, kCH1.currentDac},
    {"        ,       ", "       ,        ", "       ,        ", "       ,        ",
     "        ,        "},
    kFetTableExplanation,
};

// Reads and checks the eight sweep boxes; the gate limit is checked against
// the gate's supply, the drain limit against the drain's.
FamilySettings ReadFetSettings(const FamilyProcedure& p, SweepContext& ctx) {
  InstrumentState& state = ctx.state;
  SweepHost& host = ctx.host;
  const ParameterView& parameters = ctx.parameters;
  const auto limitCurrent = [&](const SupplyChannel& supply, double current) {
    return LimitCurrent(supply, current, state, host.messages);
  };

  FamilySettings s;
  const double gateStart = ReadParameter(parameters, fet_box::kGateStart);
  const double gateEnd = ReadParameter(parameters, fet_box::kGateEnd);
  const double gateLimit = ReadParameter(parameters, fet_box::kGateMaxCurrent);
  s.outerPoints = LimitPoints(ReadCountParameter(parameters, fet_box::kGatePoints), host.messages);
  const double drainStart = ReadParameter(parameters, fet_box::kDrainStart);
  const double drainEnd = ReadParameter(parameters, fet_box::kDrainEnd);
  const double drainLimit = ReadParameter(parameters, fet_box::kDrainMaxCurrent);
  s.innerPoints = LimitPoints(ReadCountParameter(parameters, fet_box::kDrainPoints), host.messages);

  s.outerLimit = limitCurrent(*p.outer, gateLimit);
  s.outerStart = LimitVoltage(gateStart, host.messages);
  s.outerEnd = LimitVoltage(gateEnd, host.messages);
  s.innerStart = LimitVoltage(drainStart, host.messages);
  s.innerEnd = LimitVoltage(drainEnd, host.messages);
  s.innerLimit = limitCurrent(*p.inner, drainLimit);
  s.waitBox = fet_box::kWait;
  return s;
}

}  // namespace

uint16_t PowerFetSweep(SweepContext& ctx, int32_t handle, uint16_t portData) {
  ctx.host.listing.ShowDataWindow();
  ctx.host.listing.ClearListing();
  FamilySettings s = ReadFetSettings(kPowerFet, ctx);
  s.header = {
      "! FET parameter measure ",
      kBothChannelsMeasuredDataLine,
      PointsLine(kPointsLabel, s.innerPoints),
      "! Initial voltage      :  " + FormatFloat("#0.000", s.innerStart),
      "! End of the setting V :  " + FormatFloat("#0.000", s.innerEnd),
      "! ",
      "! ",
      kPowerFetColumnTitle,
  };
  return RunFamilySweep(kPowerFet, s, ctx, handle, portData);
}

uint16_t SmallFetSweep(SweepContext& ctx, int32_t handle, uint16_t portData) {
  ctx.host.listing.ShowDataWindow();
  ctx.host.listing.ClearListing();
  FamilySettings s = ReadFetSettings(kSmallFet, ctx);
  s.header = {
      "! Small Signal FET parameter measure ",
      kBothChannelsMeasuredDataLine,
      PointsLine(kPointsLabel, s.innerPoints),
      "! Drain Initial voltage      :  " + FormatFloat("#0.000", s.innerStart),
      "! End of the setting Drain V :  " + FormatFloat("#0.000", s.innerEnd),
      "! Gate Voltage Set ",
      "! ",
      "! ",
      kSmallFetColumnTitle,
  };
  return RunFamilySweep(kSmallFet, s, ctx, handle, portData);
}

}  // namespace semitest
