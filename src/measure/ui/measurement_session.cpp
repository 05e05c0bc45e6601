#include "measure/ui/measurement_session.h"

#include <optional>
#include <stdexcept>
#include <utility>

#include "link/core/instrument_state.h"
#include "measure/core/parameter_view.h"
#include "measure/core/start_measure.h"
#include "measure/ui/dialog_parameter_view.h"
#include "measure/ui/gui_sweep_host.h"
#include "measure/ui/parameter_dialog.h"
#include "widgets/ui/ui_dialogs.h"

namespace semitest {

MeasurementSession::MeasurementSession(Controller& controller, InstrumentState& state, Clock& clock,
                                       GuiSweepHost& host, UiDialogs& dialogs,
                                       MeasurementTimer& timer,
                                       std::function<RangeSelections()> rangeSelections,
                                       QObject* parent)
    : QObject(parent),
      controller_(controller),
      state_(state),
      clock_(clock),
      host_(host),
      dialogs_(dialogs),
      timer_(timer),
      rangeSelections_(std::move(rangeSelections)) {}

void MeasurementSession::SetParameterDialog(DeviceType type, ParameterDialog* dialog) {
  parameterDialogs_[type] = dialog;
}

void MeasurementSession::Start(DeviceType type) {
  if (running_) return;

  const auto dialog = parameterDialogs_.find(type);
  lastRunEnd_ = RunEnd{type, false, {}};
  RunGuarded(dialogs_, host_.MessageParent(), [&] {
    const ReadingBatchFlushAtExit lastReadingShown(host_.Readings());
    const FlushAtExit lastPositionShown(host_.Progress());
    const RangeSelections ranges = rangeSelections_ ? rangeSelections_() : RangeSelections{};
    // Without a dialog (START with the port closed) no box is read.
    ParameterTextMap none;
    std::optional<DialogParameterView> view;
    if (dialog != parameterDialogs_.end() && dialog->second != nullptr)
      view.emplace(*dialog->second);
    SweepContext ctx{controller_, state_, host_, clock_,
                     view ? static_cast<ParameterView&>(*view) : none};
    if (view) ctx.options = dialog->second->CurrentSweepOptions();
    try {
      StartMeasure(
          ctx, type, ranges.ch1, ranges.ch2, timer_, [this] { SetRunning(true); }, selectionView_);
      lastRunEnd_.stopped = state_.StopRequested;
    } catch (const std::exception& error) {
      lastRunEnd_.failure = error.what();
      throw;
    }
  });

  if (running_) SetRunning(false);
  // Last: a callback may close the program and delete this session.
  const std::vector<std::function<void()>> afterStop = std::exchange(afterStop_, {});
  for (const auto& then : afterStop) then();
}

void MeasurementSession::RequestStop() {
  state_.StopRequested = true;
}

bool MeasurementSession::DeferUntilStopped(std::function<void()> then) {
  if (!running_) return false;
  RequestStop();
  afterStop_.push_back(std::move(then));
  return true;
}

void MeasurementSession::SetRunning(bool running) {
  running_ = running;
  emit runningChanged(running);
}

}  // namespace semitest
