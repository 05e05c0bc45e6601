#pragma once

#include <QObject>
#include <functional>
#include <string>

#include "measure/core/sweep.h"

class QAction;
class QActionGroup;
class QMenu;

namespace semitest {

class MeasurementSession;
class SimulatedInstrument;
class TForm1;

// The "Simulator" menu of the main window, present only while the simulated
// instrument is in use: chooses the device attached to its terminals, or
// follows the selected device type ("Match the device type"), at START also
// the sign of the transistor's or FET's end voltage (see FollowRuns); while the
// offset self-check runs, matching means what the operator was asked to
// connect: nothing in phase 1, a short to ground in phase 2. "Offsets and
// gain errors" turns on the simulator's fixed calibration errors.
class SimulatorMenu : public QObject {
  Q_OBJECT

 public:
  // An empty `device` starts with "Match the device type".
  SimulatorMenu(TForm1& form, SimulatedInstrument& instrument, const std::string& device);

  // At every START of `session`, matching reads the collector or drain end
  // text `endText` gives for the device type: negative attaches the PNP or
  // P-channel device. The simulator's reading noise starts from its seed
  // again at every START.
  void FollowRuns(MeasurementSession& session, std::function<std::string(DeviceType)> endText);

  QMenu* Menu() const { return menu_; }

 private:
  void Attach();
  void FollowSelfCheck(int phase);

  TForm1& form_;
  SimulatedInstrument& instrument_;
  QMenu* menu_ = nullptr;
  QActionGroup* group_ = nullptr;
  QAction* match_ = nullptr;
  QAction* errors_ = nullptr;
  int selfCheckPhase_ = 0;
  std::function<std::string(DeviceType)> endText_;
};

}  // namespace semitest
