#include "measure/core/transistor_sweep.h"

#include <cmath>

#include "link/core/number_text.h"
#include "measure/core/diode_sweeps.h"
#include "measure/core/family_sweep.h"
#include "measure/core/limits.h"
#include "measure/core/listing_vocabulary.h"
#include "measure/core/parameter_dialogs.h"
#include "measure/core/sweep_parameters.h"

namespace semitest {
namespace {

const FamilyProcedure kTransistor = {
    &kCH2,
    &kCH1,
    true,
    MessageId::StoppedByUserEnglish,
    MessageId::StoppedByUserEnglish,
    {kCH1.voltageDac, kCH2.voltageDac},
    {kCH1.voltageDac, kCH2.voltageDac},
    {"           ,           ", "          ,           ", "           ,          ",
     "           ,          ", "           ,          "},
    {"!　１行目は設定コレクタ電圧を表しています。", "!　１列目は設定ベース電流を表しています",
     "!　２行、２列目以降はコレクタ電流を表しています"},
};

// The magnitude is limited to the CH2 full scale, the sign kept.
double LimitBaseCurrent(double current, InstrumentState& state, MessageDisplay& messages) {
  const double magnitude = LimitCH2Current(std::fabs(current), state, messages);
  return current > 0 ? magnitude : -magnitude;
}

}  // namespace

uint16_t TransistorSweep(SweepContext& ctx, int32_t handle, uint16_t portData) {
  InstrumentState& state = ctx.state;
  SweepHost& host = ctx.host;
  ParameterView& parameters = ctx.parameters;

  host.listing.ShowDataWindow();
  host.listing.ClearListing();

  FamilySettings s;
  const double baseStart = ReadParameter(parameters, transistor_box::kBaseStart);
  const double baseEnd = ReadParameter(parameters, transistor_box::kBaseEnd);
  const double baseVoltageLimit = ReadParameter(parameters, transistor_box::kBaseMaxVoltage);
  s.outerPoints =
      LimitPoints(ReadCountParameter(parameters, transistor_box::kBasePoints), host.messages);
  const double collectorStart = ReadParameter(parameters, transistor_box::kCollectorStart);
  const double collectorEnd = ReadParameter(parameters, transistor_box::kCollectorEnd);
  double collectorLimit = ReadParameter(parameters, transistor_box::kCollectorMaxCurrent);
  s.innerPoints =
      LimitPoints(ReadCountParameter(parameters, transistor_box::kCollectorPoints), host.messages);

  s.outerLimit = LimitVoltage(baseVoltageLimit, host.messages);
  s.outerStart = LimitBaseCurrent(baseStart, state, host.messages);
  s.outerEnd = LimitBaseCurrent(baseEnd, state, host.messages);
  s.innerStart = LimitVoltage(collectorStart, host.messages);
  s.innerEnd = LimitVoltage(collectorEnd, host.messages);
  if (collectorLimit < 0) {
    collectorLimit = -collectorLimit;
    parameters.SetText(transistor_box::kCollectorMaxCurrent,
                       FormatFloat("#0.0000", collectorLimit));
    host.messages.ShowMessage(Message(MessageId::NegativeCollectorLimit));
  }
  if (collectorLimit > state.CH1MaxCurrent) {
    host.messages.ShowMessage(
        Message(MessageId::CurrentAboveMaximum, FormatFloat("#0.0", state.CH1MaxCurrent)));
    host.messages.ShowMessage(Message(MessageId::LimitCorrected));
    collectorLimit = state.CH1MaxCurrent;
  }
  s.innerLimit = collectorLimit;
  s.waitBox = transistor_box::kWait;

  s.header = {
      kBothChannelsMeasuredDataLine,
      PointsLine(kMeasPointsLabel, s.outerPoints),
      "! Initial Base current           :  " + FormatFloat("#0.000", s.outerStart),
      "! End of the Base current        :  " + FormatFloat("#0.000", s.outerEnd),
      PointsLine(kMeasPointsLabel, s.innerPoints),
      "! Initial Collector voltage      :  " + FormatFloat("#0.000", s.innerStart),
      "! End of the Collector Voltage   :  " + FormatFloat("#0.000", s.innerEnd),
      "! ",
      "! ",
      kTransistorColumnTitle,
  };
  return RunFamilySweep(kTransistor, s, ctx, handle, portData);
}

}  // namespace semitest
