#include "measure/core/transfer_sweeps.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "link/core/failure_safety.h"
#include "link/core/number_text.h"
#include "link/core/ranges.h"
#include "link/core/readback.h"
#include "link/core/supply_channel.h"
#include "measure/core/delay.h"
#include "measure/core/limits.h"
#include "measure/core/listing.h"
#include "measure/core/point_options.h"
#include "measure/core/sweep_option_checks.h"
#include "measure/core/sweep_parameters.h"
#include "measure/core/sweep_path.h"
#include "measure/core/transfer_dialogs.h"
#include "measure/core/transfer_vocabulary.h"

namespace semitest {
namespace {

// Where one transfer measurement finds its settings, and which supply does
// what. An empty box name: the drain's last voltage and count of the
// Gummel plot, which holds one collector voltage.
struct TransferProcedure {
  TransferKind kind;
  const SupplyChannel& held;
  const SupplyChannel& swept;
  std::string_view sweptStart, sweptEnd, sweptLimit, sweptPoints;
  std::string_view heldFirst, heldLast, heldCount, heldLimit;
  std::string_view wait;
  const char* sweptName;  // "Gate", "Base"
  const char* heldName;   // "Drain", "Collector"
};

// The two FET transfers differ only in which supply holds the drain.
TransferProcedure FetTransfer(TransferKind kind, const SupplyChannel& drain,
                              const SupplyChannel& gate) {
  namespace b = transfer_box;
  return {kind,
          drain,
          gate,
          b::kGateStart,
          b::kGateEnd,
          b::kGateMaxCurrent,
          b::kGatePoints,
          b::kDrainFirst,
          b::kDrainLast,
          b::kDrainCount,
          b::kDrainMaxCurrent,
          b::kWait,
          "Gate",
          "Drain"};
}

const TransferProcedure kPowerFetTransfer = FetTransfer(TransferKind::PowerFet, kCH1, kCH2);
const TransferProcedure kSmallFetTransfer = FetTransfer(TransferKind::SmallFet, kCH2, kCH1);

const TransferProcedure kGummel = {
    TransferKind::Gummel,
    kCH1,
    kCH2,
    gummel_box::kBaseStart,
    gummel_box::kBaseEnd,
    gummel_box::kBaseMaxCurrent,
    gummel_box::kBasePoints,
    gummel_box::kCollectorVoltage,
    {},
    {},
    gummel_box::kCollectorMaxCurrent,
    gummel_box::kWait,
    "Base",
    "Collector",
};

// What the sweep read and corrected before any call to the instrument.
struct TransferSettings {
  double sweptStart = 0, sweptEnd = 0, sweptLimit = 0;
  int32_t points = 2;
  double heldFirst = 0, heldLast = 0, heldLimit = 0;
  int32_t heldCount = 1;
  int32_t waitMs = 200;

  double HeldValue(int32_t index) const {
    if (heldCount < 2) return heldFirst;
    return static_cast<double>(heldFirst + (static_cast<long double>(heldLast) - heldFirst) *
                                               index / (heldCount - 1));
  }
};

int32_t LimitHeldCount(int32_t count, MessageDisplay& messages) {
  if (count >= 1 && count <= kMostHeldVoltages) return count;
  messages.ShowMessage(Message(MessageId::HeldVoltageCountCorrected));
  return count < 1 ? 1 : kMostHeldVoltages;
}

// Every text is read first, in dialog order, then checked: a text that is
// not a number ends the run before anything is driven.
TransferSettings ReadSettings(const TransferProcedure& p, SweepContext& ctx) {
  const ParameterView& parameters = ctx.parameters;
  MessageDisplay& messages = ctx.host.messages;
  const double sweptStart = ReadParameter(parameters, p.sweptStart);
  const double sweptEnd = ReadParameter(parameters, p.sweptEnd);
  const double sweptLimit = ReadParameter(parameters, p.sweptLimit);
  // Log steps take the place of the point count.
  const int32_t points =
      ctx.options.LogStepsOn() ? 2 : ReadCountParameter(parameters, p.sweptPoints);
  const double heldFirst = ReadParameter(parameters, p.heldFirst);
  const double heldLast = p.heldLast.empty() ? heldFirst : ReadParameter(parameters, p.heldLast);
  const int32_t heldCount = p.heldCount.empty() ? 1 : ReadCountParameter(parameters, p.heldCount);
  const double heldLimit = ReadParameter(parameters, p.heldLimit);

  TransferSettings s;
  s.sweptStart = LimitVoltage(sweptStart, messages);
  s.sweptEnd = LimitVoltage(sweptEnd, messages);
  s.sweptLimit = LimitCurrent(p.swept, sweptLimit, ctx.state, messages);
  s.points = LimitPoints(points, messages);
  s.heldFirst = LimitVoltage(heldFirst, messages);
  s.heldLast = LimitVoltage(heldLast, messages);
  s.heldCount = LimitHeldCount(heldCount, messages);
  s.heldLimit = LimitCurrent(p.held, heldLimit, ctx.state, messages);
  s.waitMs = ReadWaitParameter(parameters, p.wait);
  return s;
}

std::string Volts(double value) {
  return FormatFloat("#0.000", value);
}

std::string Current(double value, const char* unit) {
  return FormatFloat("#0.000", value) + " " + unit;
}

void AppendHeader(const TransferProcedure& p, const TransferSettings& s, int32_t curvePoints,
                  SweepContext& ctx) {
  SweepHost& host = ctx.host;
  const InstrumentState& state = ctx.state;
  const auto line = [&](const std::string& label, const std::string& value) {
    host.listing.AppendLine(HeaderLine(label, kTransferLabelWidth, value));
  };
  const std::string swept = p.sweptName;
  const std::string held = p.heldName;
  AppendListingHead(host);
  host.listing.AppendLine(std::string(TransferTitleLine(p.kind)));
  host.listing.AppendLine(kBothChannelsMeasuredDataLine);
  host.listing.AppendLine(PointsLine(kPointsLabel, curvePoints));
  line(swept + " Initial voltage", Volts(s.sweptStart));
  line(swept + " End voltage", Volts(s.sweptEnd));
  if (p.heldCount.empty()) {
    line(held + " voltage", Volts(s.heldFirst));
  } else {
    line(kHeldVoltagesLabel, std::to_string(s.heldCount));
    line(held + " First voltage", Volts(s.heldFirst));
    line(held + " Last voltage", Volts(s.heldLast));
  }
  line(HeldLimitLabel(p.kind), Current(s.heldLimit, p.held.UnitSent(state)));
  line(SweptLimitLabel(p.kind), Current(s.sweptLimit, p.swept.UnitSent(state)));
  line(kCH1FullScaleLabel,
       Current(static_cast<double>(kCH1.fullScale(state.CH1RangeSent)), kCH1.UnitSent(state)));
  line(kCH2FullScaleLabel,
       Current(static_cast<double>(kCH2.fullScale(state.CH2RangeSent)), kCH2.UnitSent(state)));
  for (const std::string& option : SweepOptionHeaderLines(ctx.options, p.held))
    host.listing.AppendLine(option);
  host.listing.AppendLine(TransferColumnTitle(p.kind, kCH2.UnitSent(state)));
}

constexpr const char* kDataSeparator = " , ";

std::string DataLine(const TransferProcedure& p, double heldSet, double sweptSet,
                     const VIReading& reading) {
  std::string line = Volts(heldSet);
  for (const double value : {sweptSet, reading.*p.swept.volt, reading.*p.swept.current,
                             reading.*p.held.volt, reading.*p.held.current}) {
    line += kDataSeparator;
    line += Volts(value);
  }
  return line;
}

int32_t MagnitudeCode(double volts) {
  return VoltageCode(std::fabs(static_cast<long double>(volts)));
}

SweepPath SweptPath(const TransferSettings& s, const SweepOptions& options) {
  if (options.LogStepsOn()) {
    return SweepPath::Logarithmic(s.sweptStart, s.sweptEnd, options.logStepsPerDecade,
                                  options.doubleSweep);
  }
  return SweepPath(s.sweptStart, s.sweptEnd, s.points, options.doubleSweep);
}

uint16_t RunTransferSweep(const TransferProcedure& p, SweepContext& ctx, int32_t handle,
                          uint16_t word) {
  Controller& controller = ctx.controller;
  InstrumentState& state = ctx.state;
  SweepHost& host = ctx.host;
  const SupplyChannel& held = p.held;
  const SupplyChannel& swept = p.swept;

  host.listing.ShowDataWindow();
  host.listing.ClearListing();
  const TransferSettings s = ReadSettings(p, ctx);
  if (ctx.options.LogStepsOn()) {
    if (const auto problem = LogStepsProblem(s.sweptStart, s.sweptEnd)) {
      host.messages.ShowMessage(*problem);
      return word;
    }
  }

  const auto setDac = [&](int32_t code, int32_t dac) {
    word = controller.DADataSet(handle, state.WaitTime, word, code, dac);
  };
  const auto setPolarity = [&](const SupplyChannel& supply, bool positive) {
    word = supply.SetPolarity(controller, positive, handle, state.WaitTime, word);
  };
  const auto limitCode = [&](const SupplyChannel& supply, double limit) {
    return CurrentCode(std::fabs(static_cast<long double>(limit)),
                       std::fabs(static_cast<long double>(state.*supply.maxCurrent)));
  };
  const int32_t heldLimitCode = limitCode(held, s.heldLimit);
  const int32_t sweptLimitCode = limitCode(swept, s.sweptLimit);

  SweepPath sweptPath = SweptPath(s, ctx.options);
  const int32_t curvePoints = sweptPath.Count();
  AppendHeader(p, s, sweptPath.ThereCount(), ctx);
  host.progress.SetProgressMaximum(s.heldCount * curvePoints);
  const char* ch2Unit = kCH2.UnitSent(state);

  // The held voltage goes to 0 first: with the gate or base still driven the
  // device would otherwise keep conducting.
  const std::array<int32_t, 2> voltagesOff = {held.voltageDac, swept.voltageDac};
  const OutputsOffOnFailure outputsOff(ctx.controller, state, handle, word, voltagesOff);
  // The options watch the held supply, which carries the main current.
  PointOptions pointOptions(ctx, held, swept, handle);
  for (int32_t h = 0; h < s.heldCount; ++h) {
    const double heldValue = s.HeldValue(h);
    setPolarity(held, heldValue >= 0);
    setDac(heldLimitCode, held.currentDac);
    setDac(MagnitudeCode(heldValue), held.voltageDac);
    sweptPath.Restart();
    setPolarity(swept, sweptPath.Positive());
    setDac(sweptLimitCode, swept.currentDac);

    pointOptions.StartCurve();
    for (int32_t i = 1; i <= curvePoints; ++i) {
      const double setVolts = sweptPath.Value();
      if (sweptPath.ReturnStartsHere()) host.listing.AppendLine(sweep_option_text::kReturnLine);
      const DrivenPoint driven = pointOptions.Drive(word, setVolts, s.waitMs);
      if (driven.stopped) {
        for (const int32_t dac : voltagesOff) setDac(0, dac);
        host.messages.ShowMessage(Message(MessageId::StoppedByUser));
        return word;
      }
      std::optional<CurveEnd> curveEnd = driven.curveEnd;
      if (!curveEnd) {
        const PointReading& point = driven.reading;
        host.panel.ShowReading(point.mean, ch2Unit);
        host.listing.AppendLine(DataLine(p, heldValue, setVolts, point.mean) +
                                pointOptions.SpreadColumn(kDataSeparator, point));
        curveEnd = pointOptions.AfterPoint(word, point);
      }
      if (curveEnd) {
        AppendCurveEnd(host.listing, *curveEnd);
        // Nothing stays driven on the swept supply while the held one moves on.
        setDac(0, swept.voltageDac);
        if (curveEnd->endsRun) {
          for (const int32_t dac : voltagesOff) setDac(0, dac);
          return word;
        }
        break;
      }
      if (sweptPath.Advance() && i < curvePoints) {
        setPolarity(swept, sweptPath.Positive());
        setDac(sweptLimitCode, swept.currentDac);
        pointOptions.PolarityChanged();
      }
      host.progress.SetProgressPosition(h * curvePoints + i);
    }
  }
  for (const int32_t dac : voltagesOff) setDac(0, dac);
  return word;
}

}  // namespace

uint16_t PowerFetTransferSweep(SweepContext& ctx, int32_t handle, uint16_t portData) {
  return RunTransferSweep(kPowerFetTransfer, ctx, handle, portData);
}

uint16_t SmallFetTransferSweep(SweepContext& ctx, int32_t handle, uint16_t portData) {
  return RunTransferSweep(kSmallFetTransfer, ctx, handle, portData);
}

uint16_t GummelSweep(SweepContext& ctx, int32_t handle, uint16_t portData) {
  return RunTransferSweep(kGummel, ctx, handle, portData);
}

}  // namespace semitest
