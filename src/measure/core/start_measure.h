#pragma once

#include <functional>

#include "measure/core/sweep.h"
#include "text/core/messages.h"

namespace semitest {

class RangeView;

// The periodic read-back timer of the main window (or the runner's stand-in).
class MeasurementTimer {
 public:
  virtual ~MeasurementTimer() = default;
  virtual void SetEnabled(bool enabled) = 0;
};

inline constexpr const char* kStartPortClosedMessage = JapaneseText(MessageId::PortNotOpenError);
// START Measure. With the port closed: the message, nothing else, false.
// Otherwise
// `sweepStarting` runs (the caller learns that a sweep really starts), the
// selection is applied to `selectionView` when one is given (as
// DACComboBoxChange does: CH1MaxCurrent/CH2MaxCurrent, lists and labels
// follow the ranges about to be sent, so the sweep's current limits are
// computed on them), the
// timer is switched off, the selected ranges are sent (PortData :=
// RangeDataSet), the sweep of `type` runs on PortHandle and PortData and its
// result is stored in PortData, and the timer is switched on again on every
// way out, exceptions included (they propagate: a parameter text that is not a
// number arrives as ConversionError). On a failure PortData is the last word
// the controller returned, and after any failure but a ConversionError both
// voltage DACs are written to 0 where the controller still answers. Returns
// true when the sweep ran;
// state.StopRequested then tells whether a STOP ended it.
bool StartMeasure(SweepContext& ctx, DeviceType type, int ch1Selection, int ch2Selection,
                  MeasurementTimer& timer, const std::function<void()>& sweepStarting = {},
                  RangeView* selectionView = nullptr);

}  // namespace semitest
