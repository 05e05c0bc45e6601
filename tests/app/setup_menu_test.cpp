// Setups in the program: saved from the windows and opened into them as SET
// Range would apply them (nothing sent), refused when damaged or too new,
// and from the history: a run saved as a setup, and run again to the same
// listing.
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "app/core/measure_options.h"
#include "app/core/setup_sweep_options.h"
#include "app/ui/history_setup_actions.h"
#include "app/ui/program_history.h"
#include "app/ui/setup_menu.h"
#include "app/ui/simulator_menu.h"
#include "app/ui/window_setup.h"
#include "data/ui/measured_data_window.h"
#include "history/ui/history_window.h"
#include "history/ui/run_table_model.h"
#include "link/ui/range_set_form.h"
#include "main_window_fixture.h"
#include "measure/core/parameter_dialogs.h"
#include "measure/core/transfer_dialogs.h"
#include "measure/ui/diode_forms.h"
#include "measure/ui/parameter_dialog.h"
#include "measure/ui/sweep_options_group.h"
#include "sim/instrument_choice.h"

namespace semitest {

class SetupMenuTest : public QObject, private testing::MainWindowFixture {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<SetupMenu> menu_;

  QString path(const char* name) const { return dir_->filePath(QLatin1String(name)); }
  ParameterDialog& dialogOf(DeviceType type) { return *app_->ParameterDialogOf(type); }
  QAction* action(const char* name) {
    return form().menuBar()->findChild<QAction*>(QLatin1String(name));
  }
  void writeFile(const QString& name, const QByteArray& contents) {
    QFile out(name);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(contents);
  }
  // Every box of `type`'s dialog gets a text of its own, as typed.
  void typeInto(DeviceType type, const QString& tag) {
    for (const std::string& box : dialogOf(type).Definition().BoxNames())
      dialogOf(type).SetText(box, tag + QString::fromStdString(box));
  }
  // Options on for every control `type`'s dialog has (none for a dialog
  // without the group).
  SweepOptions someOptionsFor(DeviceType type) {
    SweepOptions options;
    if (dialogOf(type).SweepOptionsControls() == nullptr) return options;
    options.powerLimitWatts = 0.25;
    options.stopCurrentAmps = 0.005;
    options.stopEndsRun = true;
    options.readingsPerPoint = 3;
    options.doubleSweep = true;
    if (type == DeviceType::SmallDiode || type == DeviceType::PowerDiode)
      options.logStepsPerDecade = 10;
    return options;
  }
  void setOptions(DeviceType type, const SweepOptions& options) {
    if (SweepOptionsGroup* group = dialogOf(type).SweepOptionsControls())
      group->SetOptions(options);
  }
  void selectRanges(int ch1, int ch2) {
    app_->RangeSetForm().SetCH1Index(ch1);
    app_->RangeSetForm().SetCH2Index(ch2);
    form().DACComboBoxChangeGuarded();
  }

 private slots:
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", dir_->path().toUtf8());
    buildRecorded();
    menu_ = std::make_unique<SetupMenu>(*form().menuBar(), *app_, *dialogs_, nullptr);
  }
  void cleanup() {
    menu_.reset();
    tearDown();
  }

  // Each kind, the transfer curves' too: what was saved, its sweep options
  // with it, comes back into the windows, and nothing goes to the instrument.
  void aSavedSetupOpensAsItWasForEveryKind() {
    for (int index = 0; index < TForm1::kAllDeviceTypeCount; ++index) {
      const auto type = static_cast<DeviceType>(index);
      form().SelectDeviceType(index);
      selectRanges(index + 2, index % 8);
      typeInto(type, QStringLiteral("saved "));
      state().WaitTime = 1500 + index;
      const SweepOptions saved = someOptionsFor(type);
      setOptions(type, saved);
      const QString file = path(kMeasureKindNames[index]) + QStringLiteral(".json");
      dialogs_->saveNames.push_back(file);
      action("SetupSave")->trigger();
      QVERIFY2(QFile::exists(file), kMeasureKindNames[index]);

      form().SelectDeviceType((index + 1) % TForm1::kAllDeviceTypeCount);
      selectRanges(0, 0);
      typeInto(type, QStringLiteral("changed "));
      setOptions(type, SweepOptions{});
      state().WaitTime = 500;
      recorder_->Clear();
      dialogs_->openNames.push_back(file);
      action("SetupOpen")->trigger();

      QCOMPARE(form().DeviceTypeIndex(), index);
      QCOMPARE(app_->RangeSetForm().CH1Index(), index + 2);
      QCOMPARE(app_->RangeSetForm().CH2Index(), index % 8);
      QCOMPARE(static_cast<int>(state().CH1RangeSel), index + 2);  // applied as SET Range does
      for (const std::string& box : dialogOf(type).Definition().BoxNames())
        QCOMPARE(dialogOf(type).Text(box), QStringLiteral("saved ") + QString::fromStdString(box));
      QCOMPARE(state().WaitTime, 1500 + index);
      QVERIFY(dialogOf(type).CurrentSweepOptions() == saved);
      QVERIFY(recorder_->calls.empty());
    }
    QVERIFY(dialogs_->errors.isEmpty());
    // The newest first, eight at most.
    QCOMPARE(menu_->RecentSetups().size(), SetupMenu::kRecentCount);
    QCOMPARE(menu_->RecentSetups().front(), path("bjt-gummel.json"));
  }

  // A setup that leaves the options out opens with them off.
  void aSetupWithoutOptionsTurnsThemOff() {
    setOptions(DeviceType::Transistor, someOptionsFor(DeviceType::Transistor));
    writeFile(path("plain.json"),
              "{\"format\": 1, \"kind\": \"transistor\", \"boxes\": {}, "
              "\"ch1_range\": 3, \"ch2_range\": 0, \"wait_time\": 500}");
    QVERIFY(menu_->OpenSetup(path("plain.json")));
    QVERIFY(dialogOf(DeviceType::Transistor).CurrentSweepOptions() == SweepOptions{});
  }

  void aRecentSetupOpensFromItsMenu() {
    dialogOf(DeviceType::SmallDiode).SetText(diode_box::kPoints, QStringLiteral("7"));
    dialogs_->saveNames.push_back(path("seven.json"));
    action("SetupSave")->trigger();
    dialogOf(DeviceType::SmallDiode).SetText(diode_box::kPoints, QStringLiteral("9"));
    action("SetupRecent1")->trigger();
    QCOMPARE(dialogOf(DeviceType::SmallDiode).Text(diode_box::kPoints), QStringLiteral("7"));
  }

  // Refused with a message naming the file and what is wrong; the windows
  // keep what they hold.
  void aDamagedOrNewerSetupIsRefused_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("what");
    QTest::newRow("damaged") << QByteArray("{\"format\": 1, \"kind\": \"diode-ch2\", \"boxes\"")
                             << QStringLiteral("not JSON");
    QTest::newRow("newer") << QByteArray(
                                  "{\"format\": 2, \"kind\": \"diode-ch2\", \"boxes\": {}, "
                                  "\"ch1Range\": 3, \"ch2Range\": 0, \"waitTime\": 500}")
                           << QStringLiteral("newer version");
    QTest::newRow("options that do not read")
        << QByteArray(
               "{\"format\": 1, \"kind\": \"diode-ch2\", \"boxes\": {}, \"ch1_range\": 3, "
               "\"ch2_range\": 0, \"wait_time\": 500, \"sweep_options\": {\"average\": 0}}")
        << QStringLiteral("average");
    QTest::newRow("options the kind cannot take")
        << QByteArray(
               "{\"format\": 1, \"kind\": \"transistor\", \"boxes\": {}, \"ch1_range\": 3, "
               "\"ch2_range\": 0, \"wait_time\": 500, \"sweep_options\": {\"log_steps\": 10}}")
        << QStringLiteral("log steps");
  }
  void aDamagedOrNewerSetupIsRefused() {
    QFETCH(QByteArray, contents);
    QFETCH(QString, what);
    writeFile(path("bad.json"), contents);
    dialogs_->openNames.push_back(path("bad.json"));
    action("SetupOpen")->trigger();
    QCOMPARE(dialogs_->errors.size(), 1);
    QVERIFY2(dialogs_->errors.front().contains(QStringLiteral("bad.json")) &&
                 dialogs_->errors.front().contains(what),
             qPrintable(dialogs_->errors.front()));
    QCOMPARE(app_->RangeSetForm().CH1Index(), 0);
    QVERIFY(menu_->RecentSetups().isEmpty());
  }
};

// "Save as setup" and "Run again" in the history window, on the simulator
// with reading noise.
class HistorySetupTest : public QObject, private testing::MainWindowFixture {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<ProgramHistory> history_;
  std::unique_ptr<SimulatorMenu> simulatorMenu_;
  std::unique_ptr<SetupMenu> setupMenu_;
  std::unique_ptr<HistorySetupActions> actions_;

  QStringList listingWithoutGeneratedAt() {
    app_->DataWindow().FlushListing();
    QStringList lines = app_->DataWindow().Lines();
    lines.removeIf(
        [](const QString& line) { return line.startsWith(QStringLiteral("! Generate")); });
    return lines;
  }
  // The run of `kind` saved from the history window as a setup, read back.
  SetupReading savedAsSetup(const char* kind) {
    selectRunOf(kind);
    dialogs_->saveNames.push_back(dir_->filePath(QStringLiteral("run.json")));
    history_->Window()->findChild<QAction*>(QStringLiteral("HistorySaveAsSetup"))->trigger();
    return ReadSetup(dir_->filePath(QStringLiteral("run.json")).toStdString());
  }
  // Selects the run of `kind` in the history window.
  void selectRunOf(const char* kind) {
    HistoryWindow& window = *history_->Window();
    window.Refresh();
    for (int row = 0; row < window.Model().rowCount(); ++row) {
      if (window.Model().Run(row).kind == kind) window.Table().selectRow(row);
    }
    QCOMPARE(window.SelectedRuns().size(), std::size_t{1});
  }

 private slots:
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", dir_->path().toUtf8());
    instrument_ = std::make_unique<SimulatedInstrument>();
    build(*instrument_);
    form().Timer()->stop();
    history_ = std::make_unique<ProgramHistory>(
        *app_, *dialogs_, dir_->filePath(QStringLiteral("history.sqlite")).toStdString());
    history_->SetInstrumentSource([this] { return SimulatorDescription(*instrument_); });
    simulatorMenu_ = std::make_unique<SimulatorMenu>(form(), *instrument_, std::string());
    simulatorMenu_->FollowRuns(app_->Session(),
                               [this](DeviceType type) { return app_->PolarityEndText(type); });
    setupMenu_ = std::make_unique<SetupMenu>(*form().menuBar(), *app_, *dialogs_, nullptr);
    actions_ = std::make_unique<HistorySetupActions>(*history_->Window(), *history_->Store(), *app_,
                                                     *setupMenu_, *dialogs_, instrument_.get());
    openPort();
  }
  void cleanup() {
    actions_.reset();
    setupMenu_.reset();
    simulatorMenu_.reset();
    history_.reset();
    tearDown();
  }

  // Virtual time and the seed of the run: the same listing but for its
  // "! Generate at" line, whatever the windows and the simulator hold now;
  // a run's sweep options come back with it.
  void runAgainGivesTheSameListing_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("pointsBox");
    QTest::addColumn<bool>("withOptions");
    const QString collectorPoints = QString::fromUtf8(transistor_box::kCollectorPoints);
    QTest::newRow("plain") << static_cast<int>(DeviceType::Transistor) << collectorPoints << false;
    QTest::newRow("sweep options")
        << static_cast<int>(DeviceType::Transistor) << collectorPoints << true;
    QTest::newRow("Gummel plot") << static_cast<int>(DeviceType::Gummel)
                                 << QString::fromUtf8(gummel_box::kBasePoints) << false;
  }
  void runAgainGivesTheSameListing() {
    QFETCH(int, type);
    QFETCH(QString, pointsBox);
    QFETCH(bool, withOptions);
    ParameterDialog& dialog = *app_->ParameterDialogOf(static_cast<DeviceType>(type));
    const std::string points = pointsBox.toStdString();
    SweepOptionsGroup& options = *dialog.SweepOptionsControls();
    SweepOptions averagedThereAndBack;
    averagedThereAndBack.readingsPerPoint = 3;
    averagedThereAndBack.doubleSweep = true;
    averagedThereAndBack.powerLimitWatts = 0.05;
    if (withOptions) options.SetOptions(averagedThereAndBack);
    instrument_->SetReadingNoise(0.6, 3);
    form().SelectDeviceType(type);
    dialog.SetText(points, QStringLiteral("4"));
    app_->RangeSetForm().SetCH2Index(2);
    form().MeasButtonClick();
    const QStringList first = listingWithoutGeneratedAt();
    QVERIFY(first.size() > 10);
    QCOMPARE(first.join('\n').contains(QLatin1String("! Return sweep")), withOptions);

    instrument_->SetReadingNoise(0.9, 7);
    options.SetOptions(SweepOptions{});
    form().SelectDeviceType(0);
    dialog.SetText(points, QStringLiteral("9"));
    app_->RangeSetForm().SetCH2Index(0);
    form().MeasButtonClick();
    QVERIFY(listingWithoutGeneratedAt() != first);

    selectRunOf(kMeasureKindNames[type]);
    history_->Window()->findChild<QAction*>(QStringLiteral("HistoryRunAgain"))->trigger();
    QCOMPARE(listingWithoutGeneratedAt(), first);
    QVERIFY(dialogs_->errors.isEmpty());
    // The simulator keeps its own noise for the runs after.
    QCOMPARE(instrument_->options().readingNoiseCounts, 0.9);
    QCOMPARE(instrument_->options().seed, 7u);
  }

  void aRunSavedAsASetupOpensAsThatRun() {
    app_->SDForm().SetText(diode_box::kPoints, QStringLiteral("4"));
    app_->RangeSetForm().SetCH1Index(5);
    form().MeasButtonClick();
    const SetupReading reading = savedAsSetup("diode-ch2");
    QVERIFY2(reading.setup.has_value(), reading.error.c_str());
    QCOMPARE(reading.setup->kind, std::string("diode-ch2"));
    QCOMPARE(reading.setup->ch1Range, 5);
    QCOMPARE(reading.setup->boxes.at(std::string(diode_box::kPoints)), std::string("4"));
    QCOMPARE(reading.setup->waitTime, state().WaitTime);
    QVERIFY(reading.setup->sweepOptions.is_null());
  }

  void aRunSavedAsASetupKeepsItsSweepOptions() {
    SweepOptions averaged;
    averaged.readingsPerPoint = 4;
    averaged.logStepsPerDecade = 5;
    app_->SDForm().SweepOptionsControls()->SetOptions(averaged);
    app_->SDForm().SetText(diode_box::kStart, QStringLiteral("0.1"));
    form().MeasButtonClick();
    QVERIFY(dialogs_->errors.isEmpty());
    const SetupReading reading = savedAsSetup("diode-ch2");
    QVERIFY2(reading.setup.has_value(), reading.error.c_str());
    const SetupSweepOptions options = SweepOptionsFromSetup(reading.setup->sweepOptions);
    QVERIFY2(options.options.has_value(), options.error.c_str());
    QVERIFY(*options.options == averaged);
  }
};

}  // namespace semitest

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  semitest::SetupMenuTest setups;
  semitest::HistorySetupTest history;
  return QTest::qExec(&setups, argc, argv) | QTest::qExec(&history, argc, argv);
}
#include "setup_menu_test.moc"
