#pragma once

#include <QObject>
#include <string>

class QAction;
class QActionGroup;
class QMenu;

namespace semitest {

class SimulatedInstrument;
class TForm1;

// The "Simulator" menu of the main window, present only while the simulated
// instrument is in use: chooses the device attached to its terminals, or
// follows the selected device type ("Match the device type").
class SimulatorMenu : public QObject {
  Q_OBJECT

 public:
  // An empty `device` starts with "Match the device type".
  SimulatorMenu(TForm1& form, SimulatedInstrument& instrument, const std::string& device);

  QMenu* Menu() const { return menu_; }

 private:
  void Attach();

  TForm1& form_;
  SimulatedInstrument& instrument_;
  QMenu* menu_ = nullptr;
  QActionGroup* group_ = nullptr;
  QAction* match_ = nullptr;
};

}  // namespace semitest
