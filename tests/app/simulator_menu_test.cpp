#include "app/ui/simulator_menu.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "app/ui/application.h"
#include "app/ui/main_window.h"
#include "sim/device_catalog.h"
#include "sim/simulated_instrument.h"
#include "support/scripted_dialogs.h"
#include "support/window_lookup.h"

namespace semitest {

class SimulatorMenuTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<SimulatedInstrument> instrument_;
  std::unique_ptr<testing::ScriptedDialogs> dialogs_;
  std::unique_ptr<Application> app_;

  TForm1& form() { return app_->MainWindow(); }
  void start(const std::string& device) {
    instrument_ = std::make_unique<SimulatedInstrument>();
    dialogs_ = std::make_unique<testing::ScriptedDialogs>();
    app_ = std::make_unique<Application>(*instrument_, *dialogs_);
    form().Timer()->stop();
    menu_ = new SimulatorMenu(form(), *instrument_, device);  // owned by the main window
    menu_->FollowRuns(app_->Session(),
                      [this](DeviceType type) { return app_->PolarityEndText(type); });
  }
  SimulatorMenu* menu_ = nullptr;
  // START, stopped in its first wait; returns the device the run measured.
  std::string startAndStop() {
    QTimer::singleShot(0, [this] { form().findChild<QPushButton*>("Button2")->click(); });
    form().findChild<QPushButton*>("MeasButton")->click();
    return instrument_->DeviceName();
  }
  void choose(const char* name) { form().findChild<QAction*>(name)->trigger(); }

 private slots:
  void cleanup() {
    app_.reset();
    dialogs_.reset();
    instrument_.reset();
  }

  void followsTheDeviceTypeByDefault() {
    start("");
    QMenu* menu = form().findChild<QMenu*>("SimulatorMenu");
    QVERIFY(menu);
    QCOMPARE(form().menuBar()->actions().last()->text(), QString("Simulator"));
    QVERIFY(form().findChild<QAction*>("SimMatchDeviceType")->isChecked());
    QCOMPARE(instrument_->DeviceName(), DeviceForDeviceType(0));

    testing::DeviceTypeItem(form(), 2)->trigger();
    QCOMPARE(instrument_->DeviceName(), DeviceForDeviceType(2));

    choose("Sim_short");
    QCOMPARE(instrument_->DeviceName(), std::string("short"));
    testing::DeviceTypeItem(form(), 4)->trigger();  // a chosen device stays attached
    QCOMPARE(instrument_->DeviceName(), std::string("short"));

    choose("SimMatchDeviceType");
    QCOMPARE(instrument_->DeviceName(), DeviceForDeviceType(4));
  }

  // The transistor dialog starts with PNP texts: matching attaches what the
  // collector (or drain) end text at START asks for.
  void matchingFollowsTheEndVoltageAtStart() {
    start("");
    form().findChild<QPushButton*>("portOpenButton")->click();
    testing::DeviceTypeItem(form(), 3)->trigger();
    QCOMPARE(startAndStop(), std::string("pnp"));
    auto* collectorEnd = app_->Windows()[5]->findChild<QComboBox*>("CEndComboBox");
    QVERIFY(collectorEnd);
    collectorEnd->setEditText("2.0");
    QCOMPARE(startAndStop(), std::string("npn"));
    testing::DeviceTypeItem(form(), 5)->trigger();
    QCOMPARE(startAndStop(), std::string("nfet-small"));
    choose("Sim_short");  // a chosen device is never replaced
    testing::DeviceTypeItem(form(), 3)->trigger();
    collectorEnd->setEditText("-2.0");
    QCOMPARE(startAndStop(), std::string("short"));
  }

  void startsWithTheDeviceOfTheCommandLine() {
    start("npn");
    QVERIFY(form().findChild<QAction*>("Sim_npn")->isChecked());
    QCOMPARE(instrument_->DeviceName(), std::string("npn"));
  }

  void manualSetAndReadBackOnTheSimulator() {
    start("resistor-1k-ch2");
    form().findChild<QPushButton*>("portOpenButton")->click();
    QVERIFY(form().State().PortOpened);
    form().findChild<QCheckBox*>("CH2CheckBox")->setChecked(false);
    form().findChild<QComboBox*>("DACCComboBox")->setEditText("1.00");
    form().findChild<QComboBox*>("DACDComboBox")->setEditText("12.5");
    form().findChild<QPushButton*>("Button1")->click();
    form().findChild<QPushButton*>("ReadADButton")->click();
    QVERIFY2(dialogs_->AllMessages().isEmpty(), qPrintable(dialogs_->AllMessages().join('|')));
    const double volts = form().findChild<QLineEdit*>("CH7Memo")->text().toDouble();
    const double milliamps = form().findChild<QLineEdit*>("CH6Memo")->text().toDouble();
    QVERIFY2(qAbs(volts - 1.0) < 0.01, qPrintable(QString::number(volts)));
    QVERIFY2(qAbs(milliamps - 1.0) < 0.01, qPrintable(QString::number(milliamps)));
  }
};

}  // namespace semitest

QTEST_MAIN(semitest::SimulatorMenuTest)
#include "simulator_menu_test.moc"
