// Settings remembered between starts: kept at exit, restored at the next
// start exactly as typed, reset to the start-up ones, and a damaged file
// refused as a whole with one message.
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>
#include <memory>

#include "app/ui/settings_memory.h"
#include "app/ui/setup_menu.h"
#include "link/ui/range_set_form.h"
#include "main_window_fixture.h"
#include "measure/core/parameter_dialogs.h"
#include "measure/ui/diode_forms.h"
#include "measure/ui/parameter_dialog.h"
#include "measure/ui/sweep_options_group.h"
#include "plot/ui/graph_window.h"

namespace semitest {

class SettingsMemoryTest : public QObject, private testing::MainWindowFixture {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<SettingsMemory> memory_;

  QString file() const { return dir_->filePath(QStringLiteral("semitest/semitest.conf")); }

  // A start of the program: its windows, then what the file remembers.
  QString start() {
    memory_.reset();
    tearDown();
    buildRecorded();
    memory_ = std::make_unique<SettingsMemory>(*app_, file());
    return memory_->Restore();
  }
  ParameterDialog& dialogOf(DeviceType type) { return *app_->ParameterDialogOf(type); }
  QAction* showGraphOnStart() {
    return app_->Graph().findChild<QAction*>(QStringLiteral("GraphShowOnStart"));
  }
  void writeFile(const QByteArray& contents) {
    QDir().mkpath(QFileInfo(file()).path());
    QFile out(file());
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(contents);
  }

  // Every text, selection and value a fresh install starts with.
  void verifyStartUp() {
    QCOMPARE(form().DeviceTypeIndex(), 0);
    QCOMPARE(app_->RangeSetForm().CH1Index(), 0);
    QCOMPARE(app_->RangeSetForm().CH2Index(), 0);
    QCOMPARE(child<QComboBox>("PortComboBox")->currentText(), QStringLiteral("COM1"));
    QCOMPARE(state().WaitTime, 500);
    QVERIFY(showGraphOnStart()->isChecked());
    for (int type = 0; type < TForm1::kAllDeviceTypeCount; ++type) {
      const ParameterDialog& dialog = dialogOf(static_cast<DeviceType>(type));
      for (const ParameterBoxDefinition& box : dialog.Definition().boxes)
        QCOMPARE(dialog.Text(box.controlName), QString::fromStdString(box.defaultText));
      QVERIFY(dialog.CurrentSweepOptions() == SweepOptions{});
      if (const SweepOptionsGroup* group = dialog.SweepOptionsControls())
        QVERIFY2(!group->IsOpen(), dialog.Definition().className.c_str());
    }
  }
  static SweepOptions diodeOptions() { return {0.25, 0.005, true, 7, 10, true}; }
  static SweepOptions gummelOptions() {
    SweepOptions options;
    options.readingsPerPoint = 3;
    return options;
  }

  // A session's worth of changes, as the operator makes them.
  void changeEverything() {
    form().SelectDeviceType(static_cast<int>(DeviceType::Transistor));
    app_->RangeSetForm().SetCH1Index(3);
    app_->RangeSetForm().SetCH2Index(5);
    form().DACComboBoxChangeGuarded();
    dialogOf(DeviceType::SmallDiode).SetText(diode_box::kEnd, QStringLiteral(" 0,75 "));
    dialogOf(DeviceType::SmallDiode).SetText(diode_box::kPoints, QString());
    dialogOf(DeviceType::Transistor)
        .SetText(transistor_box::kCollectorStart, QStringLiteral("\"-1.5\" = x; #"));
    child<QComboBox>("PortComboBox")->setCurrentText(QStringLiteral("COM3"));
    state().WaitTime = 2500;
    showGraphOnStart()->setChecked(false);
    dialogOf(DeviceType::SmallFetTransfer).SetText(fet_box::kGateStart, QStringLiteral("-2.5"));
    dialogOf(DeviceType::SmallDiode).SweepOptionsControls()->SetOptions(diodeOptions());
    dialogOf(DeviceType::Gummel).SweepOptionsControls()->SetOptions(gummelOptions());
    child<QToolButton>("SweepOptionsToggle")->setChecked(true);
    app_->Graph().show();
    app_->Graph().setGeometry(140, 120, 720, 410);
  }

 private slots:
  void init() { dir_ = std::make_unique<QTemporaryDir>(); }
  void cleanup() {
    memory_.reset();
    tearDown();
  }

  void aFreshInstallStartsWithTheStartUpSettingsAndCallsNothingMore() {
    QCOMPARE(start(), QString());
    verifyStartUp();
    QCOMPARE(recorder_->calls.size(), std::size_t{1});  // GetWaitTime(500), at creation
  }

  void whatASessionLeftComesBackAtTheNextStartAsTyped() {
    QVERIFY(start().isEmpty());
    changeEverything();
    QCOMPARE(memory_->Save(), QString());

    QCOMPARE(start(), QString());
    QCOMPARE(form().DeviceTypeIndex(), static_cast<int>(DeviceType::Transistor));
    QCOMPARE(app_->RangeSetForm().CH1Index(), 3);
    QCOMPARE(app_->RangeSetForm().CH2Index(), 5);
    QCOMPARE(state().CH2MaxCurrent, 42.0);  // applied as SET Range applies it
    QCOMPARE(dialogOf(DeviceType::SmallDiode).Text(diode_box::kEnd), QStringLiteral(" 0,75 "));
    QCOMPARE(dialogOf(DeviceType::SmallDiode).Text(diode_box::kPoints), QString());
    QCOMPARE(dialogOf(DeviceType::Transistor).Text(transistor_box::kCollectorStart),
             QStringLiteral("\"-1.5\" = x; #"));
    QCOMPARE(child<QComboBox>("PortComboBox")->currentText(), QStringLiteral("COM3"));
    QCOMPARE(state().WaitTime, 2500);
    QVERIFY(!showGraphOnStart()->isChecked());
    QCOMPARE(app_->Graph().geometry(), QRect(140, 120, 720, 410));
    QCOMPARE(dialogOf(DeviceType::SmallFetTransfer).Text(fet_box::kGateStart),
             QStringLiteral("-2.5"));
    QVERIFY(dialogOf(DeviceType::SmallDiode).CurrentSweepOptions() == diodeOptions());
    QVERIFY(dialogOf(DeviceType::Gummel).CurrentSweepOptions() == gummelOptions());
    QVERIFY(dialogOf(DeviceType::Transistor).CurrentSweepOptions() == SweepOptions{});
    // Restoring sends nothing: the ranges go out at START.
    QCOMPARE(recorder_->calls.size(), std::size_t{1});
  }

  // A transfer curve as the device type; options turned off since the last
  // save stay off.
  void aTransferKindComesBackAndOptionsTurnedOffStayOff() {
    QVERIFY(start().isEmpty());
    form().SelectDeviceType(static_cast<int>(DeviceType::PowerFetTransfer));
    dialogOf(DeviceType::PowerFetTransfer).SweepOptionsControls()->SetOptions(gummelOptions());
    QVERIFY(memory_->Save().isEmpty());
    QVERIFY(start().isEmpty());
    QCOMPARE(form().DeviceTypeIndex(), static_cast<int>(DeviceType::PowerFetTransfer));
    QVERIFY(dialogOf(DeviceType::PowerFetTransfer).CurrentSweepOptions() == gummelOptions());

    dialogOf(DeviceType::PowerFetTransfer).SweepOptionsControls()->SetOptions(SweepOptions{});
    QVERIFY(memory_->Save().isEmpty());
    QVERIFY(start().isEmpty());
    QVERIFY(dialogOf(DeviceType::PowerFetTransfer).CurrentSweepOptions() == SweepOptions{});
  }

  void resetBringsBackTheStartUpSettingsAndForgetsTheKeptOnes() {
    QVERIFY(start().isEmpty());
    changeEverything();
    QVERIFY(memory_->Save().isEmpty());
    QSettings(file(), QSettings::IniFormat).setValue(QStringLiteral("language"), "en");
    QVERIFY(start().isEmpty());
    child<QToolButton>("SweepOptionsToggle")->setChecked(true);

    SetupMenu menu(*form().menuBar(), *app_, *dialogs_, memory_.get());
    dialogs_->answers.push_back(UiDialogs::Answer::Cancel);
    menu.Menu()->findChild<QAction*>(QStringLiteral("SetupReset"))->trigger();
    QCOMPARE(state().WaitTime, 2500);  // a Cancel keeps everything

    dialogs_->answers.push_back(UiDialogs::Answer::Yes);
    menu.Menu()->findChild<QAction*>(QStringLiteral("SetupReset"))->trigger();
    verifyStartUp();
    QSettings kept(file(), QSettings::IniFormat);
    QVERIFY2(kept.allKeys().isEmpty(), qPrintable(kept.allKeys().join(u' ')));

    QVERIFY(start().isEmpty());
    verifyStartUp();
  }

  // One bad value refuses the whole file: nothing half-applied.
  void aDamagedFileStartsWithTheStartUpSettingsAndOneMessage_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("why");
    QTest::newRow("range out of its table")
        << QByteArray("deviceType=transistor\nch1Range=99\n") << "ch1Range='99': not from 0 to 15";
    QTest::newRow("unknown device type") << QByteArray("ch1Range=2\ndeviceType=triode\n")
                                         << "deviceType='triode': no such device type";
    QTest::newRow("wrong type") << QByteArray("ch1Range=2\nwaitTime=@ByteArray(12)\n")
                                << "waitTime: not a single text";
    QTest::newRow("a list for a box")
        << QByteArray("ch1Range=2\n[dialogs]\nTSDForm\\MptsComboBox=1, 2\n")
        << "dialogs/TSDForm/MptsComboBox: not a single text";
    QTest::newRow("a sweep option out of its range")
        << QByteArray("ch1Range=2\n[dialogs]\nTTRForm\\sweep.average=500\n")
        << "dialogs/TTRForm/sweep.average='500': not from 1 to 100";
    QTest::newRow("not a settings file")
        << QByteArray("ch1Range=2\n[dialogs\nTSDForm\\MptsComboBox=1\n")
        << "it is not a settings file";
  }
  void aDamagedFileStartsWithTheStartUpSettingsAndOneMessage() {
    QFETCH(QByteArray, contents);
    QFETCH(QString, why);
    writeFile(contents);
    const QString message = start();
    QVERIFY2(
        message.startsWith(
            QStringLiteral("The remembered settings in %1 cannot be used (%2)").arg(file(), why)),
        qPrintable(message));
    verifyStartUp();
    // The damaged file is kept for a look; what is kept at exit is sound.
    QCOMPARE(QFile(file() + QStringLiteral(".damaged")).size(), contents.size());
    QVERIFY(memory_->Save().isEmpty());
    QCOMPARE(start(), QString());
    verifyStartUp();
  }
};

}  // namespace semitest

QTEST_MAIN(semitest::SettingsMemoryTest)
#include "settings_memory_test.moc"
