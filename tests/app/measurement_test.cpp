// SET Parameter, START and STOP Measure on the main window, and closing the
// program while a measurement runs.
#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/app_messages.h"
#include "app/ui/application.h"
#include "app/ui/help_window.h"
#include "app/ui/main_window.h"
#include "data/ui/measured_data_window.h"
#include "link/ui/range_set_form.h"
#include "main_window_fixture.h"
#include "measure/core/clock.h"
#include "measure/core/diode_sweeps.h"
#include "measure/core/generated_at.h"
#include "measure/core/limits.h"
#include "measure/core/parameter_dialogs.h"
#include "measure/core/start_measure.h"
#include "measure/ui/autorange_forms.h"
#include "measure/ui/diode_forms.h"
#include "measure/ui/measurement_session.h"
#include "sim/simulated_instrument.h"
#include "support/diode_texts.h"
#include "support/recording_controller.h"
#include "support/scripted_dialogs.h"
#include "support/window_lookup.h"

namespace semitest {
namespace {

QString J(const char* utf8) {
  return QString::fromUtf8(utf8);
}

// "DADataSet <handle> <wait> <word> <code> <channel> -> <word>"
bool IsVoltageDacZero(const std::string& call) {
  return call.starts_with("DADataSet ") && call.find(" 0 2 -> ") != std::string::npos;
}

// The controls a running measurement disables, and those it leaves usable.
const char* const kBlockedButtons[] = {"MeasButton", "Button1", "ReadADButton", "Button4",
                                       "Button3"};
const char* const kUsableButtons[] = {"Button2", "PortCloseButton", "ParamButton"};

}  // namespace

class MeasurementTest : public QObject, private testing::MainWindowFixture {
  Q_OBJECT

 private:
  void buildRecorded() {
    MainWindowFixture::buildRecorded();
    recorder_->Clear();
  }
  void setSmallDiode(const char* start, const char* end, const char* points,
                     const char* wait = "0.5") {
    testing::SetDiodeTexts(
        app_->SDForm(),
        {.start = start, .end = end, .maxCurrent = {}, .points = points, .wait = wait});
  }
  // START, running `during` in the first event-processing pass of the
  // measurement (not at all when the run processes no events).
  void startWith(const std::function<void()>& during) {
    QTimer hook;
    hook.setSingleShot(true);
    connect(&hook, &QTimer::timeout, during);
    hook.start(0);
    click("MeasButton");
  }
  QStringList dataLines() { return testing::DataLines(app_->DataWindow().Lines()); }
  bool controlsShowRunning(bool running) {
    for (const char* name : kBlockedButtons)
      if (button(name)->isEnabled() == running) return false;
    for (const char* name : kUsableButtons)
      if (!button(name)->isEnabled()) return false;
    for (int i = 0; i < TForm1::kDeviceTypeCount; ++i)
      if (testing::DeviceTypeItem(form(), i)->isEnabled() == running) return false;
    // The Range Setting dialog's own SET Range.
    auto* setRange = app_->RangeSetForm().findChild<QPushButton*>("Button2");
    return setRange != nullptr && setRange->isEnabled() != running;
  }

 private slots:
  void cleanup() { tearDown(); }

  void startWithThePortClosedOnlyShowsTheMessage() {
    buildRecorded();
    QTimer* timer = form().Timer();
    const bool timerWasActive = timer->isActive();
    state().PortData = 0x1234;
    click("MeasButton");
    QCOMPARE(dialogs_->informations, QStringList{J(kStartPortClosedMessage)});
    QVERIFY(recorder_->calls.empty());
    QCOMPARE(timer->isActive(), timerWasActive);
    QCOMPARE(state().PortData, uint16_t{0x1234});
    QVERIFY(!app_->DataWindow().isVisible());
    QVERIFY(controlsShowRunning(false));
  }

  void stopBeforeStartHasNoEffect() {
    buildRecorded();
    openPort();
    setSmallDiode("0.0", "1.0", "3");
    click("Button2");
    child<QAction>("StopMeasure1")->trigger();
    click("MeasButton");
    QCOMPARE(dataLines().size(), 3);
    QVERIFY(dialogs_->AllMessages().isEmpty());
    QVERIFY(!state().StopRequested);
  }

  // Every way out of a run enables the controls and the read-back timer again.
  void controlsAreDisabledDuringARunOnly_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("points");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QStringList>("messages");
    const QStringList stopped{J(kSmallDiodeStopMessage)};
    QTest::newRow("finished") << ""
                              << "3" << 3 << QStringList{};
    QTest::newRow("STOP button") << "Button2"
                                 << "3" << 0 << stopped;
    QTest::newRow("Stop Measure menu") << "StopMeasure1"
                                       << "3" << 0 << stopped;
    QTest::newRow("Port Close") << "PortCloseButton"
                                << "3" << 0 << stopped;
    QTest::newRow("text that is not a number")
        << ""
        << "x" << 0 << QStringList{J("'x' は浮動小数点数ではありません")};
  }
  void controlsAreDisabledDuringARunOnly() {
    QFETCH(QString, action);
    QFETCH(QString, points);
    QFETCH(int, lines);
    QFETCH(QStringList, messages);
    buildRecorded();
    openPort();
    setSmallDiode("0.0", "1.0", points.toUtf8().constData());
    QSignalSpy running(&app_->Session(), &MeasurementSession::runningChanged);

    bool sawRunning = false;
    bool timerOffInside = false;
    startWith([&] {
      sawRunning = app_->Session().IsRunning() && controlsShowRunning(true);
      timerOffInside = !form().Timer()->isActive();
      // A second START from inside the wait must not start another sweep.
      form().MeasButtonClick();
      if (action == "StopMeasure1")
        child<QAction>("StopMeasure1")->trigger();
      else if (!action.isEmpty())
        click(action.toUtf8().constData());
    });

    QCOMPARE(sawRunning, points != "x");  // no wait before the conversion error
    if (points != "x") QVERIFY(timerOffInside);
    QCOMPARE(dataLines().size(), lines);
    QCOMPARE(dialogs_->AllMessages(), messages);
    QCOMPARE(recorder_->CallsStartingWith("PortDataSet").size(), size_t{1});  // one RangeDataSet
    QVERIFY(!app_->Session().IsRunning());
    QVERIFY(controlsShowRunning(false));
    QVERIFY(form().Timer()->isActive());
    if (points != "x") QCOMPARE(running.size(), 2);
  }

  // On the program's own clock: a click on STOP, delivered by the event loop
  // 50 ms into a real wait, ends the run there. The waits are long (1 s) so a
  // loaded machine that delivers the click late still finds the run going;
  // the run ends at the click, so they cost nothing.
  void stopDuringARealWait() {
    recorder_ = std::make_unique<testing::RecordingController>();
    dialogs_ = std::make_unique<testing::ScriptedDialogs>();
    app_ = std::make_unique<Application>(*recorder_, *dialogs_);
    openPort();
    setSmallDiode("0.0", "1.0", "3", "1.0");
    startWith([this] { QTimer::singleShot(50, button("Button2"), &QPushButton::click); });
    QVERIFY(dataLines().size() < 3);  // normally 0; a loaded machine may finish a point first
    QCOMPARE(dialogs_->informations, QStringList{J(kSmallDiodeStopMessage)});
    QVERIFY(IsVoltageDacZero(recorder_->calls.back()));
  }

  void fullSmallDiodeRunOnTheSimulator() {
    instrument_ = std::make_unique<SimulatedInstrument>();
    instrument_->SetDevice("diode-ch2");
    build(*instrument_);
    openPort();
    setSmallDiode("1.0", "-1.0", "5");
    QVERIFY(child<QCheckBox>("CH2CheckBox")->isChecked());  // negative since program start
    const QString generatedBefore = QString::fromStdString(CurrentGeneratedAtText());
    click("MeasButton");
    const QString generatedAfter = QString::fromStdString(CurrentGeneratedAtText());

    QVERIFY(dialogs_->AllMessages().isEmpty());
    QVERIFY(app_->DataWindow().isVisible());
    const QStringList listing = app_->DataWindow().Lines();
    QVERIFY(listing.size() >= 8);
    QVERIFY(listing[0].startsWith("! ") && listing[1].startsWith("! "));
    // The runner's text: the user's short date and long time, no time zone.
    QVERIFY(listing[2] == "! Generate at " + generatedBefore ||
            listing[2] == "! Generate at " + generatedAfter);
    QCOMPARE(listing.mid(3, 5),
             (QStringList{"! Measured Data: Use CH2 0-12.50  mA", "! Number of the Points :  5 pts",
                          "! Initial voltage      :  1.000", "! End of the setting V :  -1.000",
                          "Set_V(V)     , Set_I(mA)   ,Measured_V(V), Measured_I(mA)"}));
    const QStringList data = dataLines();
    QCOMPARE(data.size(), 5);
    const QStringList setVolts{"1.000", "0.500", "0.000", "-0.500", "-1.000"};
    for (int i = 0; i < data.size(); ++i) {
      const QStringList fields = data[i].split("       ,       ");
      QCOMPARE(fields.size(), 4);
      QCOMPARE(fields[0], setVolts[i]);
      QCOMPARE(fields[1], QString("2.000"));
    }
    // Forward: the 2 mA limit holds; reverse: next to no current.
    QCOMPARE(data[0].split("       ,       ")[3], QString("2.000"));
    QCOMPARE(data[4].split("       ,       ")[3].toDouble(), 0.0);
    // The read-back panel shows the last reading, as DispVI does.
    const QStringList last = data[4].split("       ,       ");
    QCOMPARE(child<QLineEdit>("CH7Memo")->text(), last[2]);
    QCOMPARE(child<QLineEdit>("CH6Memo")->text(), last[3]);

    // Back at the start polarity, shown as a click on the box would show it.
    QCheckBox* ch2 = child<QCheckBox>("CH2CheckBox");
    QVERIFY(!ch2->isChecked());
    QCOMPARE(ch2->text(), QString("Positive"));
    QVERIFY(state().CH2PolChanged);
    QVERIFY(state().PortData & 0x80);
    QCOMPARE(instrument_->DacCode(2), 0);
    QCOMPARE(form().Progress()->maximum(), 5);
    QCOMPARE(form().Progress()->value(), 5);
    QVERIFY(form().Timer()->isActive());
  }

  // A run that replaces the listing (a measurement, the offset check) forgets
  // the file the previous listing was saved to: Save asks for a name again.
  void aNewRunForgetsTheSavedFile() {
    buildRecorded();
    openPort();
    setSmallDiode("0.0", "1.0", "2", "0.2");
    QTemporaryDir dir;
    TForm2& data = app_->DataWindow();
    for (const char* start : {"MeasButton", "Button4"}) {
      click("MeasButton");
      const QString name = QString(start) + ".txt";
      dialogs_->saveNames.push_back(dir.filePath(name));
      testing::Child<QAction>(data, "SaveAs1")->trigger();
      QCOMPARE(data.windowTitle(), name);
      dialogs_->answers = {UiDialogs::Answer::Yes, UiDialogs::Answer::Cancel};
      click(start);
      QCOMPARE(data.DataFileName(), QString("Untitled"));
      QCOMPARE(data.windowTitle(), QString("Untitled"));
    }
    QVERIFY(dialogs_->errors.isEmpty());
  }

  // CH2 moved from 4.2 uA to 12.5 mA in the Range Setting dialog without SET
  // Range: START sends 12.5 mA, so the 2 uA limit must be computed on it.
  void startAppliesARangeSelectedWithoutSetRange() {
    buildRecorded();
    openPort();
    app_->RangeSetForm().SetCH2Index(7);
    click("Button3");  // SET Range: 4.2 uA applied
    QCOMPARE(state().CH2MaxCurrent, 4.2);
    app_->RangeSetForm().SetCH2Index(0);
    testing::SetDiodeTexts(
        app_->SDForm(),
        {.start = "0.0", .end = "1.0", .maxCurrent = "2.0", .points = "2", .wait = "0.2"});
    click("MeasButton");

    QVERIFY(dialogs_->AllMessages().isEmpty());
    QCOMPARE(state().CH2RangeSent, uint8_t{0});
    QCOMPARE(app_->DataWindow().Lines().value(3), QString("! Measured Data: Use CH2 0-12.50  mA"));
    QCOMPARE(child<QLabel>("CH2Label")->text(), QString("(0 - 12.5 mA)"));
    std::vector<int> limitCodes;  // CH2 current DAC writes below full scale
    for (const std::string& call : recorder_->CallsStartingWith("DADataSet")) {
      const QStringList fields = QString::fromStdString(call).split(' ');
      if (fields.value(5) == "3" && fields.value(4) != "4095")
        limitCodes.push_back(fields[4].toInt());
    }
    QVERIFY(!limitCodes.empty());
    QCOMPARE(limitCodes.front(), 655);  // Trunc(2 / 12.5 * 4096)
  }

  // The close waits for the sweep's stop path: the voltage is back at 0
  // before the data window asks about the listing, and no sweep is left.
  void closingDuringARunStopsItFirst_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::newRow("close box") << "close" << int(UiDialogs::Answer::No) << true;
    QTest::newRow("Exit button") << "CloseButton" << int(UiDialogs::Answer::No) << true;
    QTest::newRow("Exit menu") << "ExitPorgramE1" << int(UiDialogs::Answer::No) << true;
    QTest::newRow("close query cancelled") << "close" << int(UiDialogs::Answer::Cancel) << false;
  }
  void closingDuringARunStopsItFirst() {
    QFETCH(QString, how);
    QFETCH(int, answer);
    QFETCH(bool, closes);
    buildRecorded();
    openPort();
    form().show();
    setSmallDiode("0.0", "1.0", "5");
    QSignalSpy closed(&form(), &TForm1::mainWindowClosed);
    dialogs_->answers.push_back(static_cast<UiDialogs::Answer>(answer));
    std::vector<std::string> callsAtQuestion;
    bool runningAtQuestion = true;
    dialogs_->onQuestion = [&](const QString&) {
      callsAtQuestion = recorder_->calls;
      runningAtQuestion = app_->Session().IsRunning();
    };

    startWith([&] {
      // A second close while the first waits for the stop asks nothing more.
      for (int i = 0; i < 2; ++i) {
        if (how == "close")
          form().close();
        else if (how == "ExitPorgramE1")
          child<QAction>("ExitPorgramE1")->trigger();
        else
          click(how.toUtf8().constData());
      }
      QVERIFY(form().isVisible());  // still open while the sweep stops
    });

    QCOMPARE(dialogs_->questions.size(), 1);
    QVERIFY(!runningAtQuestion);
    // The sweep's last call set the voltage to 0; Exit then closed the port.
    const bool exit = how != "close";
    QVERIFY(callsAtQuestion.size() >= 2);
    QVERIFY(IsVoltageDacZero(callsAtQuestion[callsAtQuestion.size() - (exit ? 2 : 1)]));
    QCOMPARE(std::count(callsAtQuestion.begin(), callsAtQuestion.end(), "RSPortClose 1"),
             exit ? 1 : 0);
    if (exit) QCOMPARE(callsAtQuestion.back(), std::string("RSPortClose 1"));
    QCOMPARE(dialogs_->informations, QStringList{J(kSmallDiodeStopMessage)});
    QVERIFY(!app_->Session().IsRunning());
    QCOMPARE(closed.size(), closes ? 1 : 0);
    QCOMPARE(form().isVisible(), !closes);
    QVERIFY(controlsShowRunning(false));
  }

  // A close that arrives while the sweep shows a limit message (before its
  // first wait, which clears the stop flag) still stops the sweep first.
  void closeOutsideAWaitStillStopsTheSweep() {
    buildRecorded();
    openPort();
    form().show();
    setSmallDiode("0.0", "1.0", "1");  // 1 point: corrected to 2 with a message
    QSignalSpy closed(&form(), &TForm1::mainWindowClosed);
    dialogs_->answers.push_back(UiDialogs::Answer::No);  // discard the listing
    dialogs_->onInformation = [&](const QString& text) {
      if (text == J(limit_message::kTooFewPoints)) form().close();
    };
    click("MeasButton");
    QCOMPARE(closed.size(), 1);
    QVERIFY(dataLines().isEmpty());
    QCOMPARE(dialogs_->informations.last(), J(kSmallDiodeStopMessage));
    QVERIFY(IsVoltageDacZero(recorder_->calls.back()));
  }

  // Port Close during a run: the sweep's stop path still reaches the
  // instrument, so the device is not left driven, and then the port closes.
  void portCloseDuringARunSetsTheOutputsBackFirst() {
    instrument_ = std::make_unique<SimulatedInstrument>();
    instrument_->SetDevice("resistor-1k-ch2");
    build(*instrument_);
    openPort();
    setSmallDiode("1.0", "2.0", "5");
    int dacAtClick = -1;
    startWith([&] {
      dacAtClick = instrument_->DacCode(2);
      click("PortCloseButton");
      click("PortCloseButton");  // a second click while the sweep stops
    });
    QVERIFY(dacAtClick > 0);
    QCOMPARE(dialogs_->informations, QStringList{J(kSmallDiodeStopMessage)});
    QCOMPARE(instrument_->DacCode(2), 0);
    QVERIFY(!state().PortOpened);
    QCOMPARE(state().PortData, uint16_t{0});
    QCOMPARE(child<QFrame>("PStatShape")->palette().color(QPalette::Window), QColor(Qt::blue));
    click("portOpenButton");  // the handle was really given back
    QVERIFY(state().PortOpened);
  }

  // The diode auto-range run through the windows on the simulated diode
  // (0.372 V at 4 uA, 0.423 V at 12 uA, 0.479 V at 40 uA): the wait message
  // shows while probing; then the dialog shows what probing found, the Range
  // Setting dialog keeps the last range measured and CH2Label its unit.
  void autoRangeRunThroughTheWindows() {
    instrument_ = std::make_unique<SimulatedInstrument>();
    instrument_->SetDevice("diode-ch2");
    build(*instrument_);
    openPort();
    click("Button1");  // Manual SET: the CH2 polarity box (Negative) is sent
    QVERIFY(!state().CH2PolChanged);
    testing::DeviceTypeItem(form(), 1)->trigger();
    click("ParamButton");
    TSDAutoForm& dialog = app_->SDAutoForm();
    QVERIFY(dialog.isVisible());
    dialog.SetText("SDEndComboBox", "0.5");
    dialog.SetText("MptsComboBox", "2");

    bool waitShown = false;
    QString counter;
    startWith([&] {
      waitShown = app_->WaitMsgForm().isVisible();
      counter = app_->WaitMsgForm().Counter();
    });
    QVERIFY(waitShown);
    QCOMPARE(counter, "1");
    QVERIFY(!app_->WaitMsgForm().isVisible());
    QVERIFY(dialogs_->AllMessages().isEmpty());

    // Probing ends at Range 2: 1.05 x 0.479 V is above 0.5 V.
    const QString stops[] = {"0.372", "0.423", "0.500"};
    for (int n = 0; n < autorange_box::kRangeCount; ++n) {
      QCOMPARE(dialog.RangeStopBox(n)->text(), n < 3 ? stops[n] : QString("0.000"));
      QCOMPARE(dialog.RangeLabel(n)->palette().color(QPalette::WindowText),
               n < 3 ? QColor(Qt::yellow) : QColor(Qt::blue));
    }
    QCOMPARE(dialog.RangeStartBox(2)->text(), "0.423");
    QCOMPARE(dataLines().size(), 6);
    QCOMPARE(app_->RangeSetForm().CH2Index(), 5);  // Range 2 is the 42 uA range
    QCOMPARE(child<QLabel>("CH2Label")->text(), "uA");
    QCOMPARE(instrument_->DacCode(2), 0);
    QCOMPARE(instrument_->DacCode(3), 4095);
    QVERIFY(controlsShowRunning(false));
    // CH2 was driven positive, and its polarity box says so: the next
    // Manual SET keeps CH2 positive, as the box shows.
    QVERIFY(!child<QCheckBox>("CH2CheckBox")->isChecked());
    QVERIFY(state().CH2PolChanged);
    QVERIFY(instrument_->Channel(2).positive);
    click("Button1");
    QVERIFY(instrument_->Channel(2).positive);
    QVERIFY(!state().CH2PolChanged);

    // Its Help opens its own page.
    dialog.Button("Button1")->click();
    QCOMPARE(app_->Help().Browser()->source(), QUrl("qrc:/help/TSDAutoForm.html"));
  }

  void setParameterShowsTheDialogOfTheSelectedType_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("dialog");
    const char* const names[] = {"TSDForm", "TSDAutoForm", "TLDForm",
                                 "TTRForm", "TFETForm",    "TSFETForm"};
    for (int i = 0; i < TForm1::kDeviceTypeCount; ++i)
      QTest::addRow("%s", names[i]) << i << QString(names[i]);
  }
  void setParameterShowsTheDialogOfTheSelectedType() {
    QFETCH(int, type);
    QFETCH(QString, dialog);
    buildRecorded();
    testing::DeviceTypeItem(form(), type)->trigger();
    click("ParamButton");
    QStringList visible;
    for (QWidget* window : app_->Windows())
      if (window->isVisible()) visible << window->objectName();
    QCOMPARE(visible, QStringList{dialog});
    QVERIFY(recorder_->calls.empty());
  }

  void setParameterAppliesTheRangeSelectionFirst() {
    buildRecorded();
    app_->RangeSetForm().SetCH2Index(3);  // 420 uA, not applied yet
    click("ParamButton");
    QCOMPARE(testing::Child<QLabel>(app_->SDForm(), "SDILabel")->text(), QString("uA"));
    QVERIFY(app_->SDForm().isVisible());

    // A CH2 current text that is not a number stops the range application
    // and the dialog stays hidden.
    app_->SDForm().hide();
    app_->RangeSetForm().SetCH2Index(0);
    child<QComboBox>("DACDComboBox")->setEditText("abc");
    click("ParamButton");
    QCOMPARE(dialogs_->errors, QStringList{J("'abc' は浮動小数点数ではありません")});
    QVERIFY(!app_->SDForm().isVisible());
  }
};

}  // namespace semitest

QTEST_MAIN(semitest::MeasurementTest)
#include "measurement_test.moc"
