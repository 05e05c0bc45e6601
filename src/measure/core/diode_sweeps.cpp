#include "measure/core/diode_sweeps.h"

#include <span>
#include <string>

#include "link/core/control_word.h"
#include "link/core/failure_safety.h"
#include "link/core/number_text.h"
#include "link/core/ranges.h"
#include "link/core/readback.h"
#include "link/core/supply_channel.h"
#include "measure/core/limits.h"
#include "measure/core/listing.h"
#include "measure/core/parameter_dialogs.h"
#include "measure/core/point_options.h"
#include "measure/core/sweep_option_checks.h"
#include "measure/core/sweep_parameters.h"
#include "measure/core/sweep_path.h"

namespace semitest {
namespace {

// What the two diode listings add to the supply they sweep.
struct DiodeListing {
  const SupplyChannel& supply;
  std::string (*measuredDataLine)(const InstrumentState&, const std::string& unit);
  std::string (*columnTitle)(const std::string& unit);
  const char* separator;
  MessageId stopMessage;
  // Whether the end shows the start polarity in the supply's check box.
  bool showsPolarityAtEnd;
};

const DiodeListing kSmallDiode = {
    kCH2,
    [](const InstrumentState& s, const std::string& unit) {
      return kCH2MeasuredDataLabel + FormatFloat("###0.00", s.CH2MaxCurrent) + "  " + unit;
    },
    [](const std::string& unit) { return SmallDiodeColumnTitle(unit); },
    "       ,       ",
    MessageId::StoppedByUser,
    true,
};

const DiodeListing kPowerDiode = {
    kCH1,
    [](const InstrumentState&, const std::string&) { return std::string(kCH1MeasuredDataLine); },
    [](const std::string&) { return std::string(kPowerDiodeColumnTitle); },
    "      ,      ",
    MessageId::StoppedByUserEnglish,
    false,
};

constexpr std::size_t kHeaderLabelWidth = 21;

uint16_t DiodeSweep(const DiodeListing& listing, SweepContext& ctx, int32_t handle, uint16_t word) {
  const SupplyChannel& ch = listing.supply;
  Controller& controller = ctx.controller;
  InstrumentState& state = ctx.state;
  SweepHost& host = ctx.host;

  host.listing.ShowDataWindow();
  host.listing.ClearListing();

  const ParameterView& parameters = ctx.parameters;
  const SweepOptions& options = ctx.options;
  const double startText = ReadParameter(parameters, diode_box::kStart);
  const double endText = ReadParameter(parameters, diode_box::kEnd);
  const double enteredLimit = ReadParameter(parameters, diode_box::kMaxCurrent);
  // Log steps take the place of the point count.
  const int32_t pointsText =
      options.LogStepsOn() ? 2 : ReadCountParameter(parameters, diode_box::kPoints);

  const int32_t enteredPoints = LimitPoints(pointsText, host.messages);
  const double start = LimitVoltage(startText, host.messages);
  const double end = LimitVoltage(endText, host.messages);
  if (options.LogStepsOn()) {
    if (const auto problem = LogStepsProblem(start, end)) {
      host.messages.ShowMessage(*problem);
      return word;
    }
  }
  const double limit = LimitCurrent(ch, enteredLimit, state, host.messages);
  if (limit != enteredLimit) host.messages.ShowMessage(Message(MessageId::LimitCorrected));

  SweepPath volts =
      options.LogStepsOn()
          ? SweepPath::Logarithmic(start, end, options.logStepsPerDecade, options.doubleSweep)
          : SweepPath(start, end, enteredPoints, options.doubleSweep);
  const int32_t points = volts.ThereCount();
  word = control_word::WithBit(word, ch.positiveBit, volts.StartsPositive());

  const int32_t limitCode = CurrentCode(limit, state.*ch.maxCurrent);
  word = controller.DADataSet(handle, state.WaitTime, word, 0, ch.voltageDac);
  word = controller.DADataSet(handle, state.WaitTime, word, 4095, ch.currentDac);
  word = controller.DADataSet(handle, state.WaitTime, word, limitCode, ch.currentDac);

  const int32_t waitPerPoint = ReadWaitParameter(parameters, diode_box::kWait);
  const std::string unit = ch.UnitSent(state);

  AppendListingHead(host);
  host.listing.AppendLine(listing.measuredDataLine(state, unit));
  host.listing.AppendLine(PointsLine(kPointsLabel, points));
  host.listing.AppendLine(
      HeaderLine("Initial voltage", kHeaderLabelWidth, FormatFloat("#0.000", start)));
  host.listing.AppendLine(
      HeaderLine("End of the setting V", kHeaderLabelWidth, FormatFloat("#0.000", end)));
  for (const std::string& line : SweepOptionHeaderLines(options, ch)) host.listing.AppendLine(line);
  host.listing.AppendLine(listing.columnTitle(unit));

  host.progress.SetProgressMaximum(volts.Count());
  const std::string limitText = FormatFloat("#0.000", limit);
  const char* ch2Unit = kCH2.UnitSent(state);

  // A failure half-way sets the swept voltage back to 0.
  const OutputsOffOnFailure voltageOff(ctx.controller, state, handle, word,
                                       std::span(&ch.voltageDac, 1));
  PointOptions pointOptions(ctx, ch, handle);
  for (int32_t i = 1; i <= volts.Count(); ++i) {
    const double setVolts = volts.Value();
    if (volts.ReturnStartsHere()) host.listing.AppendLine(sweep_option_text::kReturnLine);
    const DrivenPoint driven = pointOptions.Drive(word, setVolts, waitPerPoint);
    if (driven.curveEnd) {
      AppendCurveEnd(host.listing, *driven.curveEnd);
      break;
    }
    if (driven.stopped) {
      word = controller.DADataSet(handle, state.WaitTime, word, 0, ch.voltageDac);
      host.messages.ShowMessage(Message(listing.stopMessage));
      break;
    }
    const PointReading& point = driven.reading;
    const VIReading& reading = point.mean;
    host.panel.ShowReading(reading, ch2Unit);

    std::string line = FormatFloat("#0.000", setVolts);
    line += listing.separator;
    line += limitText;
    line += listing.separator;
    line += FormatFloat("#0.000", reading.*ch.volt);
    line += listing.separator;
    line += FormatFloat("#0.000", reading.*ch.current);
    line += pointOptions.SpreadColumn(listing.separator, point);
    host.listing.AppendLine(line);
    if (const auto curveEnd = pointOptions.AfterPoint(word, point)) {
      AppendCurveEnd(host.listing, *curveEnd);
      break;
    }

    // Polarity for the next point (also after the last one).
    if (volts.Advance()) {
      word = ch.SetPolarity(controller, volts.Positive(), handle, state.WaitTime, word);
      word = controller.DADataSet(handle, state.WaitTime, word, limitCode, ch.currentDac);
      pointOptions.PolarityChanged();
    }
    host.progress.SetProgressPosition(i);
  }

  word = control_word::WithBit(word, ch.positiveBit, volts.StartsPositive());
  if (listing.showsPolarityAtEnd) host.panel.SetPolarityCheckBox(ch, !volts.StartsPositive());
  return controller.DADataSet(handle, state.WaitTime, word, 0, ch.voltageDac);
}

}  // namespace

uint16_t SmallDiodeSweep(SweepContext& ctx, int32_t handle, uint16_t portData) {
  return DiodeSweep(kSmallDiode, ctx, handle, portData);
}

uint16_t PowerDiodeSweep(SweepContext& ctx, int32_t handle, uint16_t portData) {
  return DiodeSweep(kPowerDiode, ctx, handle, portData);
}

}  // namespace semitest
