#include "measure/core/start_measure.h"

#include <stdexcept>
#include "link/core/failure_safety.h"
#include "link/core/number_text.h"

#include "link/core/range_application.h"
#include "measure/core/diode_autorange_sweep.h"
#include "measure/core/diode_sweeps.h"
#include "measure/core/fet_sweeps.h"
#include "measure/core/transfer_sweeps.h"
#include "measure/core/transistor_sweep.h"

namespace semitest {
namespace {

using SweepProcedure = uint16_t (*)(SweepContext&, int32_t, uint16_t);

// The sweep START runs for each device type; nullptr for a value outside them.
SweepProcedure SweepOf(DeviceType type) {
  switch (type) {
    case DeviceType::SmallDiode:
      return &SmallDiodeSweep;
    case DeviceType::PowerDiode:
      return &PowerDiodeSweep;
    case DeviceType::DiodeAutoRange:
      return &DiodeAutoRangeSweep;
    case DeviceType::Transistor:
      return &TransistorSweep;
    case DeviceType::PowerFet:
      return &PowerFetSweep;
    case DeviceType::SmallFet:
      return &SmallFetSweep;
    case DeviceType::PowerFetTransfer:
      return &PowerFetTransferSweep;
    case DeviceType::SmallFetTransfer:
      return &SmallFetTransferSweep;
    case DeviceType::Gummel:
      return &GummelSweep;
  }
  return nullptr;
}

// Keeps the periodic read-back off for its lifetime.
class TimerPause {
 public:
  explicit TimerPause(MeasurementTimer& timer) : timer_(timer) { timer_.SetEnabled(false); }
  ~TimerPause() { timer_.SetEnabled(true); }
  TimerPause(const TimerPause&) = delete;
  TimerPause& operator=(const TimerPause&) = delete;

 private:
  MeasurementTimer& timer_;
};

// A range selected without SET Range would otherwise be sent while the limits
// are still computed on the old range's full scale. The manual CH2 current
// text is no parameter of the run: when it is not a number the change has
// still completed, and Manual SET reports the text when it reads it.
void ApplySelectionForRun(InstrumentState& state, int ch1, int ch2, RangeView& view) {
  try {
    ApplyRangeSelection(state, ch1, ch2, view);
  } catch (const ConversionError&) {
  }
}

}  // namespace

bool StartMeasure(SweepContext& ctx, DeviceType type, int ch1Selection, int ch2Selection,
                  MeasurementTimer& timer, const std::function<void()>& sweepStarting,
                  RangeView* selectionView) {
  InstrumentState& state = ctx.state;
  if (!state.PortOpened) {
    ctx.host.messages.ShowMessage(Message(MessageId::PortNotOpenError));
    return false;
  }
  const SweepProcedure sweep = SweepOf(type);
  if (sweep == nullptr) throw std::logic_error("no measurement for this device type");
  if (sweepStarting) sweepStarting();
  if (selectionView != nullptr)
    ApplySelectionForRun(state, ch1Selection, ch2Selection, *selectionView);

  TimerPause pause(timer);
  // A run that fails half-way leaves PortData as the controller left it and,
  // unless a parameter text ended it before anything was driven, both
  // voltages at 0.
  WordTrackingController tracked(ctx.controller);
  SweepContext run{tracked, state, ctx.host, ctx.clock, ctx.parameters, ctx.options};
  try {
    state.PortData = RangeDataSet(tracked, state, state.PortHandle, state.WaitTime, state.PortData,
                                  ch1Selection, ch2Selection);
    state.PortData = sweep(run, state.PortHandle, state.PortData);
  } catch (const ConversionError&) {
    if (tracked.LastWord()) state.PortData = *tracked.LastWord();
    throw;
  } catch (...) {
    if (tracked.LastWord()) state.PortData = *tracked.LastWord();
    SetVoltagesToZero(ctx.controller, state);
    throw;
  }
  return true;
}

}  // namespace semitest
