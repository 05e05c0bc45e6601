// Check Offset on the main window: the button, the windows it shows, the
// controls it disables, STOP and Port Close during the check, and the
// simulator following the operator's wiring.
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/app_messages.h"
#include "app/core/self_check.h"
#include "app/ui/application.h"
#include "app/ui/calibration_forms.h"
#include "app/ui/main_window.h"
#include "app/ui/self_check_session.h"
#include "app/ui/simulator_menu.h"
#include "data/ui/measured_data_window.h"
#include "link/ui/range_set_form.h"
#include "main_window_fixture.h"
#include "measure/core/clock.h"
#include "sim/simulated_instrument.h"
#include "support/fault_injecting_controller.h"
#include "support/recording_controller.h"
#include "support/scripted_dialogs.h"
#include "support/window_lookup.h"

namespace semitest {
namespace {

QString J(const char* utf8) {
  return QString::fromUtf8(utf8);
}

const char* const kBlockedButtons[] = {"MeasButton", "Button1", "ReadADButton", "Button4",
                                       "Button3"};
const char* const kUsableButtons[] = {"Button2", "PortCloseButton", "ParamButton"};

}  // namespace

class SelfCheckWindowTest : public QObject, private testing::MainWindowFixture {
  Q_OBJECT

 private:
  std::unique_ptr<testing::FaultInjectingController> faulty_;

  void build(Controller& controller) override {
    MainWindowFixture::build(controller);
    form().Timer()->stop();  // ticks are driven by hand
  }
  // Check Offset answered `answers`, running `during` in the first
  // event-processing pass of the check.
  void checkWith(std::deque<UiDialogs::Answer> answers, const std::function<void()>& during) {
    dialogs_->answers = std::move(answers);
    QTimer hook;
    hook.setSingleShot(true);
    connect(&hook, &QTimer::timeout, during);
    hook.start(0);
    click("Button4");
  }
  bool controlsShowRunning(bool running) {
    for (const char* name : kBlockedButtons)
      if (button(name)->isEnabled() == running) return false;
    for (const char* name : kUsableButtons)
      if (!button(name)->isEnabled()) return false;
    for (int i = 0; i < TForm1::kDeviceTypeCount; ++i)
      if (testing::DeviceTypeItem(form(), i)->isEnabled() == running) return false;
    return true;
  }
  bool rangeGroupsEnabled() {
    for (QGroupBox* group : app_->RangeSetForm().findChildren<QGroupBox*>())
      if (!group->isEnabled()) return false;
    return true;
  }

 private slots:
  void cleanup() {
    tearDown();
    faulty_.reset();
  }

  void checkOffsetWithThePortClosedOnlyShowsTheMessage() {
    buildRecorded();
    recorder_->Clear();
    click("Button4");
    QCOMPARE(dialogs_->informations, QStringList{J(messages::kPortNotOpenError)});
    QVERIFY(dialogs_->questions.isEmpty());
    QVERIFY(recorder_->calls.empty());
  }

  void calibrationWindowsHaveTheirTexts() {
    buildRecorded();
    TCal1Form& cal1 = app_->Cal1Form();
    TCal2Form& cal2 = app_->Cal2Form();
    QCOMPARE(cal1.windowTitle(), QString("Caliburation in process"));
    QCOMPARE(cal2.windowTitle(), QString("Caliburation in process"));
    QCOMPARE(cal1.findChild<QLabel*>("Label1")->text(),
             QString("Caliburating the I-offset and Voltage"));
    QCOMPARE(cal2.findChild<QLabel*>("Label1")->text(), QString("Caliburating the Current Gain"));
    QCOMPARE(cal1.findChild<QLabel*>("Label2")->text(), QString("please wait"));
    QCOMPARE(cal1.Progress()->maximum(), 782);
    QCOMPARE(cal2.Progress()->maximum(), 782);
    QCOMPARE(cal1.Progress()->toolTip(), J("電圧の設定値と電流のオフセットを読み取っています。"));
    QCOMPARE(cal2.Progress()->toolTip(), J("電流設定値の精度を内蔵のDAを使って測定しています"));
  }

  // A complete check: both questions, the windows during each phase, the
  // instrument held, and the labels and ranges it leaves behind.
  void completeCheckLeavesTheLastRangesSelected() {
    buildRecorded();
    openPort();
    app_->DataWindow().AppendLine("earlier text");
    bool sawPhase1 = false;
    checkWith({UiDialogs::Answer::Yes, UiDialogs::Answer::Yes}, [&] {
      sawPhase1 = app_->SelfCheck().IsRunning() && controlsShowRunning(true) && state().ADBusy &&
                  app_->Cal1Form().isVisible() && !rangeGroupsEnabled() &&
                  app_->RangeSetForm().isVisible();
      recorder_->Clear();
      form().Timer1Timer();  // a tick while the check holds the instrument
      sawPhase1 = sawPhase1 && recorder_->calls.empty();
    });
    QVERIFY(sawPhase1);
    QCOMPARE(dialogs_->questions,
             (QStringList{J(kSelfCheckOpenQuestion), J(kSelfCheckShortQuestion)}));
    QCOMPARE(app_->DataWindow().Lines().size(), 102);
    QVERIFY(!app_->Cal1Form().isVisible());
    QVERIFY(!app_->Cal2Form().isVisible());
    QCOMPARE(app_->Cal2Form().Progress()->value(), 781);
    QVERIFY(rangeGroupsEnabled());
    QCOMPARE(app_->RangeSetForm().CH1Index(), 15);
    QCOMPARE(app_->RangeSetForm().CH2Index(), 7);
    QCOMPARE(form().findChild<QLabel*>("CH1Label")->text(), QString("(0 - 31.25mA)"));
    QCOMPARE(form().findChild<QLabel*>("CH2Label")->text(), QString("(0 - 4.20 uA)"));
    QCOMPARE(state().CH1RangeSent, uint8_t{15});
    QCOMPARE(state().CH2RangeSent, uint8_t{7});
    QCOMPARE(state().PortData, uint16_t{0x0700});
    QVERIFY(!state().ADBusy);
    QVERIFY(controlsShowRunning(false));
    QVERIFY(!app_->SelfCheck().LastOutcome().AnyPhaseStopped());
  }

  void stopRequestsEndThePhase_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("STOP button") << "Button2";
    QTest::newRow("Stop Measure menu") << "StopMeasure1";
    QTest::newRow("Port Close") << "PortCloseButton";
  }
  void stopRequestsEndThePhase() {
    QFETCH(QString, action);
    buildRecorded();
    openPort();
    checkWith({UiDialogs::Answer::Yes, UiDialogs::Answer::Yes}, [&] {
      if (action == "StopMeasure1") {
        form().findChild<QAction*>("StopMeasure1")->trigger();
      } else {
        click(action.toUtf8().constData());
        if (action == "PortCloseButton") click(action.toUtf8().constData());  // twice
      }
    });
    const bool portClosed = action == "PortCloseButton";
    QVERIFY(app_->SelfCheck().LastOutcome().phase1Stopped);
    QCOMPARE(app_->SelfCheck().LastOutcome().phase2Ran, !portClosed);
    QCOMPARE(dialogs_->questions.size(), 2);  // the second question is still asked
    QCOMPARE(app_->DataWindow().Lines().size(), 102);
    QVERIFY(!state().ADBusy);
    QVERIFY(controlsShowRunning(false));
    QCOMPARE(state().PortOpened, !portClosed);
    if (portClosed) {
      // The outputs were set back before the port closed; nothing followed.
      const std::vector<std::string>& calls = recorder_->calls;
      QCOMPARE(recorder_->CallsStartingWith("RSPortClose").size(), size_t{1});
      QCOMPARE(state().PortData, uint16_t{0});
      QVERIFY(calls.back().starts_with("RSPortClose"));
      QVERIFY(calls[calls.size() - 2].starts_with("DADataSet 1 500 0xFE40 0 2"));
      QVERIFY(calls[calls.size() - 3].starts_with("DADataSet 1 500 0xFE40 0 0"));
    }
  }

  // However phase 2 ends, its progress window goes and the range groups
  // come back; phase 1's went when phase 1 ended.
  void everyEndOfPhase2TakesItsWindowDown_data() {
    QTest::addColumn<QString>("end");
    for (const char* end : {"finished", "STOP", "Port Close", "failure"}) QTest::newRow(end) << end;
  }
  void everyEndOfPhase2TakesItsWindowDown() {
    QFETCH(QString, end);
    instrument_ = std::make_unique<SimulatedInstrument>();
    faulty_ = std::make_unique<testing::FaultInjectingController>(*instrument_);
    build(*faulty_);
    openPort();
    bool sawWindow = false;
    connect(&form(), &TForm1::selfCheckPhaseChanged, this, [&](int phase) {
      if (phase != static_cast<int>(SelfCheckPhase::ShortedOutputs)) return;
      QTimer::singleShot(0, this, [&] {
        sawWindow = app_->Cal2Form().isVisible() && !rangeGroupsEnabled();
        if (end == "STOP") click("Button2");
        if (end == "Port Close") click("PortCloseButton");
        if (end == "failure") faulty_->Arm(testing::Fault::kLinkFailure, 1);
      });
    });
    dialogs_->answers = {UiDialogs::Answer::Yes, UiDialogs::Answer::Yes};
    click("Button4");
    QVERIFY(sawWindow);
    QVERIFY(!app_->SelfCheck().IsRunning());
    QCOMPARE(dialogs_->errors.size(), end == "failure" ? 1 : 0);
    QVERIFY(!app_->Cal1Form().isVisible());
    QVERIFY(!app_->Cal2Form().isVisible());
    QVERIFY(rangeGroupsEnabled());
  }

  // The ranges applied at the end meet a CH2 current that is not a number:
  // the error box, and the instrument and the controls are given back.
  void aTextThatIsNotANumberAtTheEndReleasesTheInstrument() {
    buildRecorded();
    openPort();
    form().findChild<QComboBox*>("DACDComboBox")->setEditText("abc");
    dialogs_->answers = {UiDialogs::Answer::Yes, UiDialogs::Answer::Cancel};
    click("Button4");
    QCOMPARE(dialogs_->errors, QStringList{J("'abc' は浮動小数点数ではありません")});
    QCOMPARE(app_->DataWindow().Lines().size(), 102);
    QVERIFY(!state().ADBusy);
    QVERIFY(!app_->SelfCheck().IsRunning());
    QVERIFY(controlsShowRunning(false));
    QCOMPARE(state().PortData, uint16_t{0x0700});
  }

  // Closing the program during the check: the phase stops, the second
  // question is not asked, the listing is kept for the close query.
  void closingDuringTheCheckStopsItFirst() {
    buildRecorded();
    openPort();
    bool queried = false;
    form().SetCloseQuery([&] {
      queried = !app_->SelfCheck().IsRunning();
      return true;
    });
    checkWith({UiDialogs::Answer::Yes}, [&] { click("CloseButton"); });
    QVERIFY(queried);
    QCOMPARE(dialogs_->questions.size(), 1);
    QCOMPARE(app_->DataWindow().Lines().size(), 102);
    QVERIFY(!state().PortOpened);
    QVERIFY(!form().isVisible());
  }

  // With "Match the device type" the simulator has nothing connected in
  // phase 1 and both outputs shorted in phase 2; "Offsets and gain errors"
  // switches its calibration errors.
  void simulatorFollowsTheOperatorsWiring() {
    instrument_ = std::make_unique<SimulatedInstrument>();
    build(*instrument_);
    auto* menu = new SimulatorMenu(form(), *instrument_, "");
    QAction* errors = form().findChild<QAction*>("SimOffsetsAndGainErrors");
    QVERIFY(errors && errors->isCheckable() && !errors->isChecked());
    QCOMPARE(errors->text(), QString("Offsets and gain errors"));
    errors->trigger();
    QVERIFY(instrument_->options().offsetsAndGainErrors);
    openPort();

    std::vector<std::string> devices;
    connect(&form(), &TForm1::selfCheckPhaseChanged, menu,
            [&](int) { devices.push_back(instrument_->DeviceName()); });
    dialogs_->answers = {UiDialogs::Answer::Yes, UiDialogs::Answer::Yes};
    click("Button4");
    QCOMPARE(devices.front(), std::string("open"));
    QVERIFY(std::find(devices.begin(), devices.end(), "short") != devices.end());
    QCOMPARE(instrument_->DeviceName(), std::string("diode-ch2"));
    // The offsets the simulator's ADCs add, found on every CH1 range.
    const SelfCheckTables& tables = app_->SelfCheck().Tables();
    QCOMPARE(tables.ch1Offset[1][0][8], -0.25);
    QCOMPARE(tables.ch1Offset[0][3][8], -0.25 / 4);
    errors->trigger();
    QVERIFY(!instrument_->options().offsetsAndGainErrors);
  }
};

}  // namespace semitest

QTEST_MAIN(semitest::SelfCheckWindowTest)
#include "self_check_window_test.moc"
