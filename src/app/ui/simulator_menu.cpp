#include "app/ui/simulator_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include "app/core/self_check.h"
#include "app/ui/main_window.h"
#include "measure/core/transfer_sweeps.h"
#include "measure/ui/measurement_session.h"
#include "sim/device_catalog.h"
#include "sim/simulated_instrument.h"

namespace semitest {

SimulatorMenu::SimulatorMenu(TForm1& form, SimulatedInstrument& instrument,
                             const std::string& device)
    : QObject(&form), form_(form), instrument_(instrument) {
  menu_ = form.menuBar()->addMenu("Simulator");
  menu_->setObjectName("SimulatorMenu");
  group_ = new QActionGroup(this);
  group_->setExclusive(true);

  match_ = menu_->addAction("Match the device type");
  match_->setObjectName("SimMatchDeviceType");
  match_->setCheckable(true);
  group_->addAction(match_);
  match_->setChecked(true);
  menu_->addSeparator();

  for (const std::string& name : SimulatedInstrument::DeviceNames()) {
    const std::string caption = DeviceCaption(name);
    QAction* item = menu_->addAction(
        QString::fromStdString(caption.empty() ? name : caption + "  (" + name + ")"));
    item->setObjectName(QString::fromStdString("Sim_" + name));
    item->setData(QString::fromStdString(name));
    item->setCheckable(true);
    group_->addAction(item);
    if (name == device) item->setChecked(true);
  }

  menu_->addSeparator();
  errors_ = menu_->addAction("Offsets and gain errors");
  errors_->setObjectName("SimOffsetsAndGainErrors");
  errors_->setCheckable(true);
  errors_->setChecked(instrument.options().offsetsAndGainErrors);
  connect(errors_, &QAction::toggled, this,
          [this](bool on) { instrument_.SetOffsetsAndGainErrors(on); });

  connect(group_, &QActionGroup::triggered, this, &SimulatorMenu::Attach);
  connect(&form, &TForm1::deviceTypeChanged, this, &SimulatorMenu::Attach);
  connect(&form, &TForm1::selfCheckPhaseChanged, this, &SimulatorMenu::FollowSelfCheck);
  Attach();
}

void SimulatorMenu::FollowRuns(MeasurementSession& session,
                               std::function<std::string(DeviceType)> endText) {
  endText_ = std::move(endText);
  // Emitted before the sweep's first call to the instrument.
  connect(&session, &MeasurementSession::runningChanged, this, [this](bool running) {
    if (!running) return;
    // One seed, one listing: every run draws its reading noise afresh.
    instrument_.SetReadingNoise(instrument_.options().readingNoiseCounts,
                                instrument_.options().seed);
    Attach();
  });
}

void SimulatorMenu::FollowSelfCheck(int phase) {
  selfCheckPhase_ = phase;
  Attach();
}

void SimulatorMenu::Attach() {
  QAction* chosen = group_->checkedAction();
  if (!chosen || chosen == match_) {
    switch (static_cast<SelfCheckPhase>(selfCheckPhase_)) {
      case SelfCheckPhase::OpenOutputs:
        instrument_.SetDevice("open");
        return;
      case SelfCheckPhase::ShortedOutputs:
        instrument_.SetDevice("short");
        return;
      case SelfCheckPhase::None:
        break;
    }
    const auto type = static_cast<DeviceType>(form_.DeviceTypeIndex());
    instrument_.SetDevice(DeviceForRun(static_cast<int>(SameDeviceAs(type)),
                                       endText_ ? endText_(type) : std::string()));
  } else {
    instrument_.SetDevice(chosen->data().toString().toStdString());
  }
}

}  // namespace semitest
