#include "measure/core/point_options.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "link/core/number_text.h"
#include "link/core/ranges.h"
#include "measure/core/delay.h"

namespace semitest {
namespace {

std::string Volts(double volts) {
  return FormatFloat("#0.000", volts) + " V";
}

std::string Watts(double watts) {
  return FormatFloat("#0.0000", watts) + " W";
}

}  // namespace

PointOptions::PointOptions(SweepContext& ctx, const SupplyChannel& main, int32_t handle)
    : PointOptions(ctx, main, main, handle) {}

PointOptions::PointOptions(SweepContext& ctx, const SupplyChannel& main, const SupplyChannel& swept,
                           int32_t handle)
    : ctx_(ctx),
      options_(ctx.options),
      main_(main),
      swept_(swept),
      handle_(handle),
      ampsPerUnit_(std::string_view(main.UnitSent(ctx.state)) == "uA" ? 1e-6 : 1e-3),
      unit_(main.UnitSent(ctx.state)) {}

void PointOptions::StartCurve() {
  lastSafeCode_ = 0;
  lastSafeVolts_ = 0;
  pointsBefore_ = 0;
}

double PointOptions::Amps(double current) const {
  return std::fabs(current) * ampsPerUnit_;
}

double PointOptions::PowerOf(const VIReading& reading) const {
  return std::fabs(reading.*main_.volt) * Amps(reading.*main_.current);
}

CurveEnd PointOptions::PowerEnd(const std::string& how, double watts, double setVolts) const {
  return {std::string(sweep_option_text::kPowerLimit) + ShortestNumber(options_.powerLimitWatts) +
              " W: " + Watts(watts) + " " + how + " at " + Volts(setVolts),
          false};
}

std::optional<CurveEnd> PointOptions::PredictedOverLimit(double setVolts) const {
  if (!options_.PowerLimitOn() || pointsBefore_ == 0 || &swept_ != &main_) return std::nullopt;
  // The current of the point before at the new voltage. A curve that rises
  // steeply is under-predicted: the read right after setting catches it.
  const double watts = std::fabs(setVolts) * previousAmps_;
  if (watts <= options_.powerLimitWatts) return std::nullopt;
  return PowerEnd("predicted, not driven,", watts, setVolts);
}

void PointOptions::SetBackToSafe(uint16_t& word) {
  word = ctx_.controller.DADataSet(handle_, ctx_.state.WaitTime, word, lastSafeCode_,
                                   swept_.voltageDac);
}

std::optional<CurveEnd> PointOptions::CheckAfterSet(uint16_t& word, double setVolts) {
  if (!options_.PowerLimitOn()) return std::nullopt;
  const InstrumentState& state = ctx_.state;
  const VIReading reading = ReadBack(ctx_.controller, handle_, state.WaitTime, word,
                                     state.CH1RangeSent, state.CH2RangeSent);
  word = reading.PortWord;
  const double watts = PowerOf(reading);
  if (watts <= options_.powerLimitWatts) return std::nullopt;
  SetBackToSafe(word);
  return PowerEnd("read right after setting, set back to " + Volts(lastSafeVolts_) + ",", watts,
                  setVolts);
}

PointReading PointOptions::Read(uint16_t& word) {
  const InstrumentState& state = ctx_.state;
  const auto readOnce = [&] {
    const VIReading reading = ReadBack(ctx_.controller, handle_, state.WaitTime, word,
                                       state.CH1RangeSent, state.CH2RangeSent);
    word = reading.PortWord;
    return reading;
  };
  PointReading point{readOnce(), 0};
  const int count = options_.readingsPerPoint;
  if (count <= 1) return point;

  VIReading& mean = point.mean;
  double sum = mean.*main_.current;
  double sumOfSquares = sum * sum;
  for (int n = 1; n < count; ++n) {
    const VIReading reading = readOnce();
    mean.CH1Volt += reading.CH1Volt;
    mean.CH1Current += reading.CH1Current;
    mean.CH2Volt += reading.CH2Volt;
    mean.CH2Current += reading.CH2Current;
    mean.PortWord = reading.PortWord;
    const double current = reading.*main_.current;
    sum += current;
    sumOfSquares += current * current;
  }
  mean.CH1Volt /= count;
  mean.CH1Current /= count;
  mean.CH2Volt /= count;
  mean.CH2Current /= count;
  const double variance = (sumOfSquares - sum * sum / count) / (count - 1);
  point.currentSpread = std::sqrt(std::max(0.0, variance));
  return point;
}

DrivenPoint PointOptions::Drive(uint16_t& word, double setVolts, int32_t waitMs) {
  DrivenPoint driven;
  driven.curveEnd = PredictedOverLimit(setVolts);
  if (driven.curveEnd) return driven;
  drivenCode_ = VoltageCode(std::fabs(static_cast<long double>(setVolts)));
  drivenVolts_ = setVolts;
  word =
      ctx_.controller.DADataSet(handle_, ctx_.state.WaitTime, word, drivenCode_, swept_.voltageDac);
  driven.curveEnd = CheckAfterSet(word, setVolts);
  if (driven.curveEnd) return driven;
  if (!Delay(waitMs, ctx_.state, ctx_.host.events, ctx_.clock)) {
    driven.stopped = true;
    return driven;
  }
  driven.reading = Read(word);
  return driven;
}

std::optional<CurveEnd> PointOptions::AfterPoint(uint16_t& word, const PointReading& point) {
  if (!options_.AnyOn()) return std::nullopt;
  const double setVolts = drivenVolts_;
  const double watts = PowerOf(point.mean);
  if (options_.PowerLimitOn() && watts > options_.powerLimitWatts) {
    SetBackToSafe(word);
    return PowerEnd("read after the wait, set back to " + Volts(lastSafeVolts_) + ",", watts,
                    setVolts);
  }
  lastSafeCode_ = drivenCode_;
  lastSafeVolts_ = setVolts;
  previousAmps_ = Amps(point.mean.*main_.current);
  ++pointsBefore_;

  const double current = point.mean.*main_.current;
  if (options_.StopCurrentOn() && Amps(current) >= options_.stopCurrentAmps) {
    return CurveEnd{"stop current " + ShortestNumber(options_.stopCurrentAmps) + " A: " +
                        FormatFloat("#0.000", current) + " " + unit_ + " at " + Volts(setVolts),
                    options_.stopEndsRun};
  }
  return std::nullopt;
}

std::string PointOptions::SpreadColumn(const char* separator, const PointReading& point) const {
  if (!options_.AveragingOn()) return {};
  return separator + FormatFloat("#0.0000", point.currentSpread);
}

void AppendCurveEnd(ListingSink& listing, const CurveEnd& end) {
  listing.AppendLine(
      (end.endsRun ? sweep_option_text::kRunEndedLabel : sweep_option_text::kCurveEndedLabel) +
      end.reason);
}

}  // namespace semitest
