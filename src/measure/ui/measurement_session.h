#pragma once

#include <QObject>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "measure/core/sweep.h"

namespace semitest {

class Clock;
class Controller;
class GuiSweepHost;
class MeasurementTimer;
class ParameterDialog;
class RangeView;
class UiDialogs;
struct InstrumentState;

// The range indexes selected in the Range Setting dialog.
struct RangeSelections {
  int ch1 = 0;
  int ch2 = 0;
};

// START and STOP Measure for the main window: runs the sweep of a device type
// on the shared instrument state, with the periodic read-back off, reading the
// parameter dialog registered for that type. A text that is not a number (or
// any other failure) ends the run in the application's error box. One sweep at
// a time: a Start that arrives while a sweep runs (from a click handled in its
// wait) is ignored. runningChanged tells when START really begins a sweep
// and when it has returned.
class MeasurementSession : public QObject {
  Q_OBJECT

 public:
  MeasurementSession(Controller& controller, InstrumentState& state, Clock& clock,
                     GuiSweepHost& host, UiDialogs& dialogs, MeasurementTimer& timer,
                     std::function<RangeSelections()> rangeSelections, QObject* parent = nullptr);

  // The dialog whose boxes the sweep of `type` reads.
  void SetParameterDialog(DeviceType type, ParameterDialog* dialog);

  // The widgets START brings in line with the selected ranges before the
  // sweep reads its parameters (DACComboBoxChange's view).
  void SetSelectionView(RangeView* view) { selectionView_ = view; }

  // START Measure for `type`. Returns when the sweep has returned.
  void Start(DeviceType type);
  bool IsRunning() const { return running_; }

  // How the last sweep ended, known when runningChanged(false) is emitted.
  struct RunEnd {
    DeviceType type = DeviceType::SmallDiode;
    bool stopped = false;
    std::string failure;  // the error box's text; empty when none
  };
  const RunEnd& LastRunEnd() const { return lastRunEnd_; }

  // STOP Measure: the running sweep stops in its current or next wait.
  void RequestStop();

  // For closing the program: when a sweep runs, requests its stop and runs
  // `then` once, after the sweep has returned (its stop path has set the
  // outputs back) and runningChanged(false) was emitted, and returns true. The
  // caller holds the request until then (the front panel raises it again
  // before every event pass, as a wait clears it on entry). When no sweep
  // runs: returns false and does nothing. `then` may delete the session.
  bool DeferUntilStopped(std::function<void()> then);

 signals:
  void runningChanged(bool running);

 private:
  void SetRunning(bool running);

  Controller& controller_;
  InstrumentState& state_;
  Clock& clock_;
  GuiSweepHost& host_;
  UiDialogs& dialogs_;
  MeasurementTimer& timer_;
  std::function<RangeSelections()> rangeSelections_;
  RangeView* selectionView_ = nullptr;
  std::map<DeviceType, ParameterDialog*> parameterDialogs_;
  std::vector<std::function<void()>> afterStop_;
  RunEnd lastRunEnd_;
  bool running_ = false;
};

}  // namespace semitest
