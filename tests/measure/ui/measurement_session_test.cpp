#include <QCheckBox>
#include <QProgressBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "data/ui/measured_data_window.h"
#include "link/core/instrument_state.h"
#include "measure/core/clock.h"
#include "measure/core/diode_sweeps.h"
#include "measure/core/listing.h"
#include "measure/ui/diode_forms.h"
#include "measure/ui/gui_sweep_host.h"
#include "measure/ui/measurement_session.h"
#include "measure/ui/qt_measurement_timer.h"
#include "support/diode_texts.h"
#include "support/recording_controller.h"
#include "support/scripted_dialogs.h"
#include "support/window_lookup.h"

using namespace semitest;
using semitest::testing::RecordingController;
using semitest::testing::ScriptedDialogs;

namespace {

// The front panel as a record: readings counted, check box states kept, and
// a hook for each reading.
struct RecordedPanel : FrontPanel {
  int readingsShown = 0;
  std::vector<bool> ch2CheckBox;
  std::function<void()> onReading;
  void ShowReading(const VIReading&, const std::string&) override {
    ++readingsShown;
    if (onReading) onReading();
  }
  void SetCH1CheckBox(bool) override {}
  void SetCH2CheckBox(bool checked) override { ch2CheckBox.push_back(checked); }
  void BeforeEvents() override {}
};

// The main window's parts around one measurement session, on the recording
// controller and virtual time, with the small-diode dialog registered.
struct Rig {
  RecordingController controller;
  InstrumentState state;
  VirtualClock clock;
  ScriptedDialogs dialogs;
  QWidget mainWindow;
  TForm2 dataWindow{dialogs};
  QProgressBar progressBar;
  TSDForm sdForm;
  QTimer readBackTimer;
  QtMeasurementTimer timer{readBackTimer};
  RecordedPanel panel;
  GuiSweepHost host{dataWindow, panel, progressBar, dialogs, &mainWindow};
  MeasurementSession session{
      controller, state, clock, host, dialogs, timer, [] { return RangeSelections{0, 0}; }};

  Rig() {
    state.PortHandle = 1;
    state.PortOpened = true;
    state.WaitTime = 500;
    controller.applyPolarityBits = true;
    readBackTimer.setInterval(1000);
    readBackTimer.start();
    session.SetParameterDialog(DeviceType::SmallDiode, &sdForm);
    host.SetGeneratedAtSource([] { return "05.03.2024  14:07:09"; });
    host.SetReadingClock(clock);  // a run's readings 200 ms apart: each one shown
    SetTexts("0.0", "1.0", "2.0", "3", "0.2");
  }

  void SetTexts(const QString& start, const QString& end, const QString& limit,
                const QString& points, const QString& wait) {
    semitest::testing::SetDiodeTexts(sdForm, {start, end, limit, points, wait});
  }

  // Listing lines after the column title.
  QStringList DataLines() const { return semitest::testing::DataLines(dataWindow.Lines()); }

  std::vector<std::string> VoltageDacWrites() const {
    return controller.CallsStartingWith("DADataSet");
  }
};

bool IsVoltageDacZero(const std::string& call) {
  // "DADataSet <handle> <wait> <word> <code> <channel> -> <word>"
  return call.starts_with("DADataSet ") && call.find(" 0 2 -> ") != std::string::npos;
}

}  // namespace

class MeasurementSessionTest : public QObject {
  Q_OBJECT

 private slots:
  void smallDiodeRunFillsTheDataWindowAndProgressBar() {
    Rig rig;
    rig.controller.readings[7] = {0, 98, 196};  // CH2 voltage: 0, 0.4998, 0.9996 V
    QSignalSpy running(&rig.session, &MeasurementSession::runningChanged);
    bool timerOffDuringRun = false;
    QTimer::singleShot(0, [&] { timerOffDuringRun = !rig.readBackTimer.isActive(); });

    rig.session.Start(DeviceType::SmallDiode);

    QCOMPARE(
        rig.dataWindow.Lines(),
        (QStringList{kListingCreditLine1, kListingCreditLine2, "! Generate at 05.03.2024  14:07:09",
                     "! Measured Data: Use CH2 0-12.50  mA", "! Number of the Points :  3 pts",
                     "! Initial voltage      :  0.000", "! End of the setting V :  1.000",
                     "Set_V(V)     , Set_I(mA)   ,Measured_V(V), Measured_I(mA)",
                     "0.000       ,       2.000       ,       0.000       ,       0.000",
                     "0.500       ,       2.000       ,       0.500       ,       0.000",
                     "1.000       ,       2.000       ,       1.000       ,       0.000"}));
    QVERIFY(rig.dataWindow.isVisible());
    QCOMPARE(rig.progressBar.minimum(), 0);
    QCOMPARE(rig.progressBar.maximum(), 3);
    QCOMPARE(rig.progressBar.value(), 3);
    QCOMPARE(rig.panel.readingsShown, 3);
    QCOMPARE(rig.panel.ch2CheckBox, std::vector<bool>{false});  // back to the start polarity
    QVERIFY(timerOffDuringRun);
    QVERIFY(rig.readBackTimer.isActive());
    QVERIFY(rig.dialogs.AllMessages().isEmpty());
    QVERIFY(!rig.session.IsRunning());
    QCOMPARE(running.size(), 2);
    QCOMPARE(running[0][0].toBool(), true);
    QCOMPARE(running[1][0].toBool(), false);
  }

  void textThatIsNotANumberEndsTheRunInTheErrorBox() {
    Rig rig;
    rig.SetTexts("0.0", "1,0x", "2.0", "3", "0.2");
    QSignalSpy running(&rig.session, &MeasurementSession::runningChanged);

    rig.session.Start(DeviceType::SmallDiode);

    QCOMPARE(rig.dialogs.errors, QStringList{"'1,0x' は浮動小数点数ではありません"});
    QVERIFY(rig.readBackTimer.isActive());
    QVERIFY(!rig.session.IsRunning());
    QCOMPARE(running.size(), 2);
    QVERIFY(rig.dataWindow.Lines().join("").isEmpty());  // shown and cleared, nothing written
    QVERIFY(rig.VoltageDacWrites().empty());
  }

  void startWithThePortClosedShowsItsMessageOnly() {
    Rig rig;
    rig.state.PortOpened = false;
    QSignalSpy running(&rig.session, &MeasurementSession::runningChanged);

    rig.session.Start(DeviceType::SmallDiode);

    QCOMPARE(rig.dialogs.informations, QStringList{kStartPortClosedMessage});
    QVERIFY(rig.controller.calls.empty());
    QVERIFY(running.isEmpty());
    QVERIFY(!rig.dataWindow.isVisible());
  }

  void startDuringARunIsIgnored() {
    Rig rig;
    bool runningWhenClicked = false;
    QTimer::singleShot(0, [&] {
      runningWhenClicked = rig.session.IsRunning();
      rig.session.Start(DeviceType::SmallDiode);
    });
    QSignalSpy running(&rig.session, &MeasurementSession::runningChanged);

    rig.session.Start(DeviceType::SmallDiode);

    QVERIFY(runningWhenClicked);
    QCOMPARE(rig.DataLines().size(), 3);
    QCOMPARE(rig.controller.CallsStartingWith("PortDataSet").size(), 1u);  // one range setting
    QCOMPARE(running.size(), 2);
  }

  // STOP after the second point's read-back lands in the third point's wait.
  void stopDuringAWaitEndsTheRunWithTheStopMessage() {
    Rig rig;
    rig.panel.onReading = [&] {
      if (rig.panel.readingsShown == 2) QTimer::singleShot(0, [&] { rig.session.RequestStop(); });
    };

    rig.session.Start(DeviceType::SmallDiode);

    QCOMPARE(rig.dialogs.informations, QStringList{kSmallDiodeStopMessage});
    QCOMPARE(rig.DataLines().size(), 2);
    QCOMPARE(rig.progressBar.value(), 2);
    QVERIFY(IsVoltageDacZero(rig.VoltageDacWrites().back()));
    QVERIFY(rig.readBackTimer.isActive());
    QVERIFY(!rig.session.IsRunning());
  }

  // The bar shows the last run's position until the next run measures its
  // first point, also when the next run's maximum lies below that position.
  void progressBarKeepsTheLastRunUntilTheNextRunMovesIt() {
    Rig rig;
    rig.SetTexts("0.0", "1.0", "2.0", "10", "0.2");
    rig.session.Start(DeviceType::SmallDiode);
    QCOMPARE(rig.progressBar.value(), 10);

    rig.SetTexts("0.0", "1.0", "2.0", "3", "0.2");
    QTimer::singleShot(0, [&] { rig.session.RequestStop(); });  // in the first wait
    rig.session.Start(DeviceType::SmallDiode);
    QVERIFY(rig.DataLines().isEmpty());
    QCOMPARE(rig.progressBar.maximum(), 10);
    QCOMPARE(rig.progressBar.value(), 10);

    rig.session.Start(DeviceType::SmallDiode);
    QCOMPARE(rig.progressBar.maximum(), 3);
    QCOMPARE(rig.progressBar.value(), 3);
  }

  void deferUntilStoppedRunsAfterTheOutputsAreSetBack() {
    Rig rig;
    bool deferred = false;
    int calls = 0;
    bool calledBeforeReturn = false;
    std::vector<std::string> callsAtThen;
    bool runningAtThen = true;
    QTimer::singleShot(0, [&] {
      deferred = rig.session.DeferUntilStopped([&] {
        ++calls;
        runningAtThen = rig.session.IsRunning();
        callsAtThen = rig.VoltageDacWrites();
      });
      calledBeforeReturn = calls > 0;
    });

    rig.session.Start(DeviceType::SmallDiode);

    QVERIFY(deferred);
    QVERIFY(!calledBeforeReturn);
    QCOMPARE(calls, 1);
    QVERIFY(!runningAtThen);
    QVERIFY(IsVoltageDacZero(callsAtThen.back()));
    QCOMPARE(callsAtThen, rig.VoltageDacWrites());  // nothing sent after it
    QVERIFY(rig.DataLines().isEmpty());
    QCOMPARE(rig.dialogs.informations, QStringList{kSmallDiodeStopMessage});
  }

  void deferWhileIdleDoesNothing() {
    Rig rig;
    bool called = false;
    QVERIFY(!rig.session.DeferUntilStopped([&] { called = true; }));
    rig.session.Start(DeviceType::SmallDiode);
    QVERIFY(!called);
    QCOMPARE(rig.DataLines().size(), 3);  // no stop was left pending
  }

  void typeWithoutARegisteredDialogEndsInTheErrorBox() {
    Rig rig;
    rig.session.Start(DeviceType::PowerDiode);
    QCOMPARE(rig.dialogs.errors.size(), 1);
    QVERIFY(rig.readBackTimer.isActive());
    QVERIFY(!rig.session.IsRunning());
  }

  // The dialog's "Sweep options" group is closed and every option off at
  // first; what is set there reaches the sweep.
  void sweepOptionsGroupReachesTheSweep() {
    Rig rig;
    rig.sdForm.AddSweepOptions(true);
    rig.sdForm.show();
    auto* toggle = rig.sdForm.findChild<QToolButton*>("SweepOptionsToggle");
    auto* twice = rig.sdForm.findChild<QCheckBox*>("DoubleSweepCheckBox");
    auto* average = rig.sdForm.findChild<QSpinBox*>("AverageSpinBox");
    QVERIFY(toggle && twice && average);
    QVERIFY(!twice->isVisible());
    QVERIFY(rig.sdForm.CurrentSweepOptions() == SweepOptions{});
    toggle->click();
    QVERIFY(twice->isVisible());
    twice->setChecked(true);
    average->setValue(2);

    rig.session.Start(DeviceType::SmallDiode);

    const QStringList lines = rig.dataWindow.Lines();
    QVERIFY(lines.contains("! Sweep option: double sweep, there and back"));
    QVERIFY(lines.contains("! Return sweep"));
    QCOMPARE(rig.DataLines().size(), 6);  // 3 there, the return line, 2 back
    QCOMPARE(rig.progressBar.maximum(), 5);
  }
};

QTEST_MAIN(MeasurementSessionTest)
#include "measurement_session_test.moc"
