#include "measure/core/family_sweep.h"

#include <cmath>
#include <optional>

#include "link/core/control_word.h"
#include "link/core/failure_safety.h"
#include "link/core/number_text.h"
#include "link/core/ranges.h"
#include "link/core/readback.h"
#include "measure/core/delay.h"
#include "measure/core/listing.h"
#include "measure/core/point_options.h"
#include "measure/core/result_grid.h"
#include "measure/core/stepped_value.h"
#include "measure/core/sweep_parameters.h"
#include "measure/core/sweep_path.h"

namespace semitest {
namespace {

constexpr int32_t kCrossingWaitMs = 500;
constexpr const char* kTableIntro =
    "! 以下のデーターはグラフ化し易い用にデーターの配列方法を変えたものです";
constexpr const char* kTableCellSeparator = "  ,  ";

std::string DataLine(const FamilyProcedure& p, double outerValue, double innerValue,
                     const VIReading& reading) {
  std::string line = FormatFloat("#0.000", outerValue);
  line += p.separators[0];
  line += FormatFloat("#0.000", innerValue);
  line += p.separators[1];
  line += FormatFloat("#0.000", reading.*p.outer->volt);
  line += p.separators[2];
  line += FormatFloat("#0.000", reading.*p.outer->current);
  line += p.separators[3];
  line += FormatFloat("#0.000", reading.*p.inner->volt);
  line += p.separators[4];
  line += FormatFloat("#0.000", reading.*p.inner->current);
  return line;
}

void AppendRearrangedTable(const FamilyProcedure& p, const ResultGrid& grid, int32_t innerPoints,
                           int32_t outerPoints, SweepHost& host) {
  host.listing.AppendLine("! ");
  host.listing.AppendLine("! ");
  host.listing.AppendLine(kTableIntro);
  for (const char* line : p.tableExplanation) host.listing.AppendLine(line);
  host.listing.AppendLine("! ");
  host.listing.AppendLine("! ");

  std::string line(10, ' ');
  for (int32_t i = 1; i <= innerPoints; ++i) {
    line += kTableCellSeparator;
    line += FormatFloat("###0.000", grid.At(i, 0));
  }
  host.listing.AppendLine(line);
  for (int32_t o = 1; o <= outerPoints; ++o) {
    line = FormatFloat("###0.000", grid.At(0, o));
    for (int32_t i = 1; i <= innerPoints; ++i) {
      line += kTableCellSeparator;
      line += FormatFloat("###0.000", grid.At(i, o));
    }
    host.listing.AppendLine(line);
  }
}

}  // namespace

uint16_t RunFamilySweep(const FamilyProcedure& p, const FamilySettings& s, SweepContext& ctx,
                        int32_t handle, uint16_t word) {
  Controller& controller = ctx.controller;
  InstrumentState& state = ctx.state;
  SweepHost& host = ctx.host;
  const SupplyChannel& outer = *p.outer;
  const SupplyChannel& inner = *p.inner;
  const auto setDac = [&](int32_t code, int32_t dac) {
    word = controller.DADataSet(handle, state.WaitTime, word, code, dac);
  };

  ResultGrid grid(s.innerPoints, s.outerPoints);
  SteppedValue outerSweep(s.outerStart, s.outerEnd, s.outerPoints);
  SweepPath innerSweep(s.innerStart, s.innerEnd, s.innerPoints, ctx.options.doubleSweep);

  const int32_t outerSetDac = p.outerDrivesCurrent ? outer.currentDac : outer.voltageDac;
  const int32_t outerLimitDac = p.outerDrivesCurrent ? outer.voltageDac : outer.currentDac;
  const double outerMaximum = state.*outer.maxCurrent;
  const int32_t outerLimitCode =
      p.outerDrivesCurrent ? VoltageCode(std::fabs(static_cast<long double>(s.outerLimit)))
                           : CurrentCode(s.outerLimit, outerMaximum);
  const auto outerSetCode = [&](double value) {
    const long double magnitude = std::fabs(static_cast<long double>(value));
    return p.outerDrivesCurrent ? CurrentCode(magnitude, std::fabs(outerMaximum))
                                : VoltageCode(magnitude);
  };
  const int32_t innerLimitCode =
      CurrentCode(std::fabs(static_cast<long double>(s.innerLimit)),
                  std::fabs(static_cast<long double>(state.*inner.maxCurrent)));

  // Prepare the outer supply.
  word = outer.SetPolarity(controller, outerSweep.Positive(), handle, state.WaitTime, word);
  if (p.outerDrivesCurrent) setDac(0, outerSetDac);
  setDac(outerLimitCode, outerLimitDac);

  const int32_t waitPerPoint = ReadWaitParameter(ctx.parameters, s.waitBox);

  AppendListingHead(host);
  // The option lines go just before the column titles, the header's last line.
  for (std::size_t n = 0; n < s.header.size(); ++n) {
    if (n + 1 == s.header.size()) {
      for (const std::string& line : SweepOptionHeaderLines(ctx.options, inner))
        host.listing.AppendLine(line);
    }
    host.listing.AppendLine(s.header[n]);
  }
  const int32_t curvePoints = innerSweep.Count();
  host.progress.SetProgressMaximum(curvePoints * s.outerPoints);

  const char* ch2Unit = kCH2.UnitSent(state);
  bool stopped = false;
  PointOptions pointOptions(ctx, inner, handle);
  std::optional<CurveEnd> curveEnd;
  {
    // A failure half-way sets the outputs back as the end of a run does.
    const OutputsOffOnFailure outputsOff(ctx.controller, state, handle, word, p.endZeros);
    for (int32_t o = 1; o <= s.outerPoints; ++o) {
      grid.At(0, o) = outerSweep.Value();
      setDac(outerSetCode(outerSweep.Value()), outerSetDac);

      innerSweep.Restart();
      word = inner.SetPolarity(controller, innerSweep.Positive(), handle, state.WaitTime, word);
      setDac(innerLimitCode, inner.currentDac);

      pointOptions.StartCurve();
      for (int32_t i = 1; i <= curvePoints; ++i) {
        const double setVolts = innerSweep.Value();
        if (innerSweep.ReturnStartsHere()) host.listing.AppendLine(sweep_option_text::kReturnLine);
        const DrivenPoint driven = pointOptions.Drive(word, setVolts, waitPerPoint);
        if (driven.curveEnd) {
          curveEnd = driven.curveEnd;
          break;
        }
        if (driven.stopped) {
          setDac(0, inner.voltageDac);
          host.messages.ShowMessage(Message(p.pointStopMessage));
          stopped = true;
          break;
        }
        const PointReading& point = driven.reading;
        const VIReading& reading = point.mean;
        host.panel.ShowReading(reading, ch2Unit);
        host.listing.AppendLine(DataLine(p, outerSweep.Value(), setVolts, reading) +
                                pointOptions.SpreadColumn(p.separators[4], point));
        if (i <= s.innerPoints) grid.At(i, o) = reading.*inner.current;
        if (const auto end = pointOptions.AfterPoint(word, point)) {
          curveEnd = end;
          break;
        }

        // Polarity for the next inner point (also after the last one).
        if (innerSweep.Advance()) {
          word = inner.SetPolarity(controller, innerSweep.Positive(), handle, state.WaitTime, word);
          setDac(innerLimitCode, inner.currentDac);
          pointOptions.PolarityChanged();
        }
        host.progress.SetProgressPosition((o - 1) * curvePoints + i);
      }
      if (curveEnd) {
        // Nothing stays driven on the inner supply while the outer one moves on.
        AppendCurveEnd(host.listing, *curveEnd);
        setDac(0, inner.voltageDac);
        if (curveEnd->endsRun) break;
        curveEnd.reset();
      }

      // The outer value crossing zero (also one step beyond the end, and also
      // after a stop during a point): new polarity, then a settling wait.
      if (outerSweep.Advance()) {
        word = outer.SetPolarity(controller, outerSweep.Positive(), handle, state.WaitTime, word);
        if (p.outerDrivesCurrent) setDac(0, outerSetDac);
        if (!Delay(kCrossingWaitMs, state, host.events, ctx.clock)) {
          for (const int32_t dac : p.crossingStopZeros) setDac(0, dac);
          host.messages.ShowMessage(Message(p.crossingStopMessage));
          stopped = true;
          break;
        }
        setDac(outerLimitCode, outerLimitDac);
      }
      if (stopped) break;
    }

    word = control_word::WithBit(word, inner.positiveBit, innerSweep.StartsPositive());
    for (const int32_t dac : p.endZeros) setDac(0, dac);
  }

  innerSweep.Restart();
  for (int32_t i = 1; i <= s.innerPoints; ++i) {
    grid.At(i, 0) = innerSweep.Value();
    innerSweep.Advance();
  }
  AppendRearrangedTable(p, grid, s.innerPoints, s.outerPoints, host);

  // The crossing wait that follows a stop during a point clears the stop
  // request on entry: keep it raised, so whoever started the run sees that a
  // STOP ended it.
  if (stopped) state.StopRequested = true;
  return word;
}

}  // namespace semitest
