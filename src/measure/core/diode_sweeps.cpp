#include "measure/core/diode_sweeps.h"

#include <cmath>
#include <exception>
#include <string>

#include "link/core/control_word.h"
#include "link/core/number_text.h"
#include "link/core/ranges.h"
#include "link/core/readback.h"
#include "measure/core/delay.h"
#include "measure/core/limits.h"
#include "measure/core/listing.h"
#include "measure/core/parameter_dialogs.h"
#include "measure/core/sweep_parameters.h"

namespace semitest {
namespace {

// Everything in which the CH1 and CH2 diode sweeps differ.
struct DiodeChannel {
  int32_t voltageDac;
  int32_t currentDac;
  uint16_t positiveBit;
  uint16_t (Controller::*setPolarity)(uint8_t, int32_t, int32_t, uint16_t);
  double (*limitCurrent)(double, InstrumentState&, SweepHost&);
  double InstrumentState::*maxCurrent;
  const char* (*unit)(const InstrumentState&);
  std::string (*measuredDataLine)(const InstrumentState&, const std::string& unit);
  std::string (*columnTitle)(const std::string& unit);
  const char* separator;
  double VIReading::*measuredVolt;
  double VIReading::*measuredCurrent;
  const char* stopMessage;
  // The polarity check box shown at the end, or nullptr to leave it alone.
  void (SweepHost::*showPolarity)(bool negative);
};

const DiodeChannel kCH2Diode = {
    channel::kCH2VoltageDac,
    channel::kCH2CurrentDac,
    control_word::kCH2PositiveBit,
    &Controller::SetCH2PSPol,
    &LimitCH2Current,
    &InstrumentState::CH2MaxCurrent,
    [](const InstrumentState& s) { return CH2UnitOfRange(s.CH2RangeSent); },
    [](const InstrumentState& s, const std::string& unit) {
      return "! Measured Data: Use CH2 0-" + FormatFloat("###0.00", s.CH2MaxCurrent) + "  " + unit;
    },
    [](const std::string& unit) {
      return "Set_V(V)     , Set_I(" + unit + ")   ,Measured_V(V), Measured_I(" + unit + ")";
    },
    "       ,       ",
    &VIReading::CH2Volt,
    &VIReading::CH2Current,
    kSmallDiodeStopMessage,
    &SweepHost::SetCH2CheckBox,
};

const DiodeChannel kCH1Diode = {
    channel::kCH1VoltageDac,
    channel::kCH1CurrentDac,
    control_word::kCH1PositiveBit,
    &Controller::SetCH1PSPol,
    &LimitCH1Current,
    &InstrumentState::CH1MaxCurrent,
    [](const InstrumentState&) { return "mA"; },
    [](const InstrumentState&, const std::string&) {
      return std::string("! Measured Data: Use CH1 (0-500mA)");
    },
    [](const std::string&) {
      return std::string("Set_V(V)    , Set_I(mA)    ,Measured_V(V), Measured_I(mA)");
    },
    "      ,      ",
    &VIReading::CH1Volt,
    &VIReading::CH1Current,
    kPowerDiodeStopMessage,
    nullptr,
};

constexpr std::size_t kHeaderLabelWidth = 21;

// While the points run: when a failure (say in an event handler during a
// wait) ends the sweep half-way, sets the voltage DAC back to 0 so the device
// is not left driven, then lets the failure travel on.
class VoltageOffOnFailure {
 public:
  VoltageOffOnFailure(const DiodeChannel& ch, SweepContext& ctx, int32_t handle,
                      const uint16_t& word)
      : ch_(ch), ctx_(ctx), handle_(handle), word_(word) {}
  ~VoltageOffOnFailure() {
    if (std::uncaught_exceptions() <= failuresAtStart_) return;
    try {
      ctx_.controller.DADataSet(handle_, ctx_.state.WaitTime, word_, 0, ch_.voltageDac);
    } catch (...) {
      // The failure already on its way is the one to report.
    }
  }
  VoltageOffOnFailure(const VoltageOffOnFailure&) = delete;
  VoltageOffOnFailure& operator=(const VoltageOffOnFailure&) = delete;

 private:
  const DiodeChannel& ch_;
  SweepContext& ctx_;
  int32_t handle_;
  const uint16_t& word_;
  int failuresAtStart_ = std::uncaught_exceptions();
};

uint16_t DiodeSweep(const DiodeChannel& ch, SweepContext& ctx, int32_t handle, uint16_t word) {
  Controller& controller = ctx.controller;
  InstrumentState& state = ctx.state;
  SweepHost& host = ctx.host;

  host.ShowDataWindow();
  host.ClearListing();

  const ParameterView& parameters = ctx.parameters;
  const double startText = ReadParameter(parameters, diode_box::kStart);
  const double endText = ReadParameter(parameters, diode_box::kEnd);
  const double enteredLimit = ReadParameter(parameters, diode_box::kMaxCurrent);
  const int32_t pointsText = ReadCountParameter(parameters, diode_box::kPoints);

  const int32_t points = LimitPoints(pointsText, host);
  const double start = LimitVoltage(startText, host);
  const double end = LimitVoltage(endText, host);
  const double limit = ch.limitCurrent(enteredLimit, state, host);
  if (limit != enteredLimit) host.ShowMessage(kLimitCorrectedMessage);

  // Extended precision for every step of the arithmetic, each result stored
  // as a double: the listing's last digits depend on it.
  const double step = static_cast<double>((static_cast<long double>(end) - start) / (points - 1));
  double volts = start;

  const bool startPositive = start > 0 || (start == 0 && end >= 0);
  bool positive = startPositive;
  word = control_word::WithBit(word, ch.positiveBit, startPositive);

  const int32_t limitCode = CurrentCode(limit, state.*ch.maxCurrent);
  word = controller.DADataSet(handle, state.WaitTime, word, 0, ch.voltageDac);
  word = controller.DADataSet(handle, state.WaitTime, word, 4095, ch.currentDac);
  word = controller.DADataSet(handle, state.WaitTime, word, limitCode, ch.currentDac);

  const int32_t waitPerPoint = ReadWaitParameter(parameters, diode_box::kWait);
  const std::string unit = ch.unit(state);

  AppendListingHead(host);
  host.AppendLine(ch.measuredDataLine(state, unit));
  host.AppendLine(
      HeaderLine("Number of the Points", kHeaderLabelWidth, std::to_string(points) + " pts"));
  host.AppendLine(HeaderLine("Initial voltage", kHeaderLabelWidth, FormatFloat("#0.000", start)));
  host.AppendLine(
      HeaderLine("End of the setting V", kHeaderLabelWidth, FormatFloat("#0.000", end)));
  host.AppendLine(ch.columnTitle(unit));

  host.SetProgressMaximum(points);
  const std::string limitText = FormatFloat("#0.000", limit);
  const char* ch2Unit = CH2UnitOfRange(state.CH2RangeSent);

  const VoltageOffOnFailure voltageOff(ch, ctx, handle, word);
  for (int32_t i = 1; i <= points; ++i) {
    word = controller.DADataSet(handle, state.WaitTime, word,
                                VoltageCode(std::fabs(static_cast<long double>(volts))),
                                ch.voltageDac);
    if (!Delay(waitPerPoint, state, host, ctx.clock)) {
      word = controller.DADataSet(handle, state.WaitTime, word, 0, ch.voltageDac);
      host.ShowMessage(ch.stopMessage);
      break;
    }
    const VIReading reading =
        ReadBack(controller, handle, state.WaitTime, word, state.CH1RangeSent, state.CH2RangeSent);
    host.ShowReading(reading, ch2Unit);
    word = reading.PortWord;

    std::string line = FormatFloat("#0.000", volts);
    line += ch.separator;
    line += limitText;
    line += ch.separator;
    line += FormatFloat("#0.000", reading.*ch.measuredVolt);
    line += ch.separator;
    line += FormatFloat("#0.000", reading.*ch.measuredCurrent);
    host.AppendLine(line);

    // Polarity for the next point (also after the last one): the value before
    // this step is taken as new value - step, in extended precision.
    volts = static_cast<double>(static_cast<long double>(volts) + step);
    if (volts > 0 && !positive) {
      word = (controller.*ch.setPolarity)(1, handle, state.WaitTime, word);
      word = controller.DADataSet(handle, state.WaitTime, word, limitCode, ch.currentDac);
      positive = true;
    } else if (volts <= 0 && static_cast<long double>(volts) - step > 0) {
      word = (controller.*ch.setPolarity)(0, handle, state.WaitTime, word);
      word = controller.DADataSet(handle, state.WaitTime, word, limitCode, ch.currentDac);
      positive = false;
    }
    host.SetProgressPosition(i);
  }

  word = control_word::WithBit(word, ch.positiveBit, startPositive);
  if (ch.showPolarity != nullptr) (host.*ch.showPolarity)(!startPositive);
  return controller.DADataSet(handle, state.WaitTime, word, 0, ch.voltageDac);
}

}  // namespace

uint16_t SmallDiodeSweep(SweepContext& ctx, int32_t handle, uint16_t portData) {
  return DiodeSweep(kCH2Diode, ctx, handle, portData);
}

uint16_t PowerDiodeSweep(SweepContext& ctx, int32_t handle, uint16_t portData) {
  return DiodeSweep(kCH1Diode, ctx, handle, portData);
}

}  // namespace semitest
