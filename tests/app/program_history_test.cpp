// The run history in the program: every run recorded as it goes, a restored
// listing kept, and the history window on a small database.
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>

#include "app/ui/program_history.h"
#include "data/core/listing_file.h"
#include "data/ui/measured_data_window.h"
#include "history/core/history_store.h"
#include "history/core/sqlite_connection.h"
#include "history/core/value_filter.h"
#include "history/ui/gui_run_recorder.h"
#include "history/ui/history_window.h"
#include "history/ui/run_table_model.h"
#include "history/ui/run_viewer.h"
#include "main_window_fixture.h"
#include "measure/ui/diode_forms.h"
#include "plot/ui/graph_window.h"
#include "support/fault_injecting_controller.h"

namespace semitest {
namespace {

// A run put straight into the history.
RunRecord StoredRun(const char* kind, const char* startedAt, RunStatus status, const char* label) {
  RunRecord run;
  run.kind = kind;
  run.startedAt = startedAt;
  run.endedAt = startedAt;
  run.status = status;
  run.label = label;
  return run;
}

std::vector<std::string> Utf8(const QStringList& lines) {
  std::vector<std::string> result;
  for (const QString& line : lines) result.push_back(line.toStdString());
  return result;
}

}  // namespace

class ProgramHistoryTest : public QObject, private testing::MainWindowFixture {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<testing::FaultInjectingController> faulty_;
  std::unique_ptr<ProgramHistory> history_;

  QString dbPath() const { return dir_->filePath(QStringLiteral("history.sqlite")); }
  HistoryStore& store() { return *history_->Store(); }
  HistoryWindow& window() { return *history_->Window(); }
  TForm2& dataWindow() { return app_->DataWindow(); }

  // The program on the simulator behind a failure switch, its history in
  // the test's own folder.
  void buildWithHistory(const QString& path) {
    instrument_ = std::make_unique<SimulatedInstrument>();
    faulty_ = std::make_unique<testing::FaultInjectingController>(*instrument_);
    build(*faulty_);
    history_ = std::make_unique<ProgramHistory>(*app_, *dialogs_, path.toStdString());
    history_->SetInstrumentSource([] { return std::string("sim:test"); });
    history_->AddMenu(*form().menuBar());
    form().Timer()->stop();
    openPort();
  }
  void measure(const char* points = "3") {
    app_->SDForm().SetText("MptsComboBox", QString::fromLatin1(points));
    app_->SDForm().SetText("MeasTimeComboBox", QStringLiteral("0.2"));
    click("MeasButton");
    dataWindow().FlushListing();
  }
  // Runs `inside` in the first event pass of a run's wait.
  void duringTheNextWait(std::function<void()> inside) {
    QTimer::singleShot(0, this, std::move(inside));
  }
  QAction* historyAction(const char* name) {
    return window().findChild<QAction*>(QLatin1String(name));
  }
  template <typename T>
  T* historyControl(const char* name) {
    return window().findChild<T*>(QLatin1String(name));
  }
  void selectRows(std::initializer_list<int> rows) {
    QTableView& table = window().Table();
    table.clearSelection();
    for (int row : rows)
      table.selectionModel()->select(window().Model().index(row, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    table.selectionModel()->setCurrentIndex(window().Model().index(*rows.begin(), 0),
                                            QItemSelectionModel::NoUpdate);
  }
  // Four runs of two kinds over four months, put straight into the history.
  void storeFourRuns() {
    // Noon UTC keeps each run on its day in every time zone the tests run in.
    store().Insert(
        StoredRun("transistor", "2026-01-10T12:00:00.000Z", RunStatus::Finished, "2N3904"), {});
    store().Insert(
        StoredRun("diode-ch2", "2026-02-10T12:00:00.000Z", RunStatus::Failed, "zener 5V1"), {});
    store().Insert(StoredRun("transistor", "2026-03-15T12:00:00.000Z", RunStatus::Stopped, ""), {});
    store().Insert(
        StoredRun("diode-ch1", "2026-04-20T12:00:00.000Z", RunStatus::Finished, "Zener 12"), {});
  }
  // As the mouse does it: the press that selects, then the double-click.
  void doubleClickRow(int row) {
    QWidget* viewport = window().Table().viewport();
    const QPoint at = window().Table().visualRect(window().Model().index(row, 1)).center();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
  }
  QList<qint64> shownIds() {
    QList<qint64> ids;
    for (int row = 0; row < window().Model().rowCount(); ++row) ids << window().Model().Run(row).id;
    return ids;
  }

 private slots:
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
  }
  void cleanup() {
    history_.reset();
    tearDown();
    faulty_.reset();
    dir_.reset();
  }

  void aRunIsRecordedWithEveryLineAndHowItEnded_data() {
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("status");
    QTest::newRow("finished") << ""
                              << "finished";
    QTest::newRow("STOP") << "STOP"
                          << "stopped";
    QTest::newRow("failure") << "failure"
                             << "failed";
  }
  void aRunIsRecordedWithEveryLineAndHowItEnded() {
    QFETCH(QString, end);
    QFETCH(QString, status);
    buildWithHistory(dbPath());
    if (end == "STOP") duringTheNextWait([this] { click("Button2"); });
    if (end == "failure")
      duringTheNextWait([this] { faulty_->Arm(testing::Fault::kLinkFailure, 1); });
    measure("5");

    const std::vector<RunRecord> runs = store().List();
    QCOMPARE(runs.size(), std::size_t{1});
    const RunRecord& run = runs.front();
    QCOMPARE(QString::fromStdString(RunStatusWord(run.status)), status);
    QCOMPARE(run.kind, std::string("diode-ch2"));
    QCOMPARE(run.instrument, std::string("sim:test"));
    QVERIFY(!run.endedAt.empty());
    QCOMPARE(run.message.empty(), end != "failure");
    QCOMPARE(store().Lines(run.id), Utf8(dataWindow().Lines()));
    const std::vector<std::string> shown = Utf8(dataWindow().Lines());
    QCOMPARE(run.pointCount, std::count_if(shown.begin(), shown.end(), IsDataLine));
    QVERIFY(end != "" || run.pointCount == 5);
    const std::optional<RunRecord> found = store().Find(run.id);
    QVERIFY(found);
    const auto points =
        std::find_if(found->settings.begin(), found->settings.end(),
                     [](const auto& setting) { return setting.first == "MptsComboBox"; });
    QVERIFY(points != found->settings.end() && points->second == "5");
  }

  // The program stores what the analysis finds in a finished diode run, as
  // the runner does.
  void aFinishedRunKeepsItsExtractedValues() {
    buildWithHistory(dbPath());
    measure("40");
    const std::vector<RunRecord> runs = store().List();
    QCOMPARE(runs.size(), std::size_t{1});
    QCOMPARE(runs.front().status, RunStatus::Finished);
    const std::vector<RunValue> values = store().Values(runs.front().id);
    const auto n = std::find_if(values.begin(), values.end(),
                                [](const RunValue& value) { return value.name == "n"; });
    QVERIFY(n != values.end());
    QVERIFY(n->low <= n->value && n->value <= n->high);
    QVERIFY(n->value > 1 && n->value < 3);
    QCOMPARE(values, ExtractRunValues(store().Lines(runs.front().id), runs.front().ch1Range,
                                      runs.front().ch2Range));
  }

  void checkOffsetIsRecordedWithItsTable() {
    buildWithHistory(dbPath());
    dialogs_->answers = {UiDialogs::Answer::Yes, UiDialogs::Answer::Cancel};
    click("Button4");
    dataWindow().FlushListing();
    const std::vector<RunRecord> runs = store().List();
    QCOMPARE(runs.size(), std::size_t{1});
    QCOMPARE(runs.front().kind, std::string("selfcheck"));
    QVERIFY(runs.front().status != RunStatus::Running);
    QVERIFY(!dataWindow().Lines().isEmpty());
    QCOMPARE(store().Lines(runs.front().id), Utf8(dataWindow().Lines()));
  }

  // The listing is in the history the moment it is restored, so a START
  // that clears the window loses nothing; the run the crashed program began
  // gets the lines it had not committed instead of a second copy.
  void aRestoredListingIsKeptAsAnInterruptedRun() {
    buildWithHistory(dbPath());
    const QStringList lost = {"! lost listing", "0.1 , 2.0 , 0.1 , 0.5", "0.2 , 2.0 , 0.2 , 0.9"};
    dataWindow().RestoreListing(lost);
    std::vector<RunRecord> runs = store().List();
    QCOMPARE(runs.size(), std::size_t{1});
    QCOMPARE(runs.front().status, RunStatus::Interrupted);
    QCOMPARE(store().Lines(runs.front().id), Utf8(lost));
    measure();
    QCOMPARE(store().Count(), std::int64_t{2});
    QCOMPARE(store().Lines(runs.front().id), Utf8(lost));

    const QStringList begunListing = {"! begun", "0.1 , 2.0 , 0.1 , 0.5", "0.2 , 2.0 , 0.2 , 0.9"};
    RunRecord begun =
        StoredRun("transistor", "2026-01-01T00:00:00.000Z", RunStatus::Interrupted, "");
    const std::int64_t id = store().Insert(begun, Utf8(begunListing.mid(0, 2)));
    dataWindow().RestoreListing(begunListing);
    QCOMPARE(store().Count(), std::int64_t{3});
    QCOMPARE(history_->Recorder()->LastRunId(), id);
    QCOMPARE(store().Lines(id), Utf8(begunListing));
    // The same listing restored again (the program ended once more) is not copied.
    dataWindow().RestoreListing(begunListing);
    QCOMPARE(store().Count(), std::int64_t{3});
  }

  void aDatabaseThatCannotBeOpenedStopsNoRun() {
    QFile blocker(dir_->filePath(QStringLiteral("not-a-folder")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    buildWithHistory(blocker.fileName() + QStringLiteral("/history.sqlite"));
    QVERIFY(history_->Store() == nullptr);
    QVERIFY(form().menuBar()->findChild<QMenu*>(QStringLiteral("HistoryMenu")) == nullptr);
    QVERIFY(dataWindow().statusBar()->currentMessage().startsWith(QLatin1String("History: ")));
    measure();
    QVERIFY(dataWindow().Lines().size() > 3);
    QVERIFY(dialogs_->errors.isEmpty());
  }

  // The database fails under a running measurement: the run goes on to its
  // end, the data window gets every line, the status line says what failed.
  void aDatabaseThatFailsMidRunStopsNothing() {
    buildWithHistory(dbPath());
    duringTheNextWait([this] {
      SqliteConnection other(dbPath().toStdString());
      other.Execute("DROP TABLE run_lines");
    });
    measure("5");
    const std::vector<std::string> shown = Utf8(dataWindow().Lines());
    QCOMPARE(std::count_if(shown.begin(), shown.end(), IsDataLine), 5);
    QVERIFY(dialogs_->errors.isEmpty());
    QTRY_VERIFY(dataWindow().statusBar()->currentMessage().startsWith(QLatin1String("History: ")));
  }

  void theWindowFiltersByKindDateLabelAndStatus_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QDate>("since");
    QTest::addColumn<QDate>("until");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QList<qint64>>("ids");
    const QDate any(2000, 1, 1);
    QTest::newRow("nothing: newest first") << "" << any << any << ""
                                           << "" << QList<qint64>{4, 3, 2, 1};
    QTest::newRow("kind") << "transistor" << any << any << ""
                          << "" << QList<qint64>{3, 1};
    QTest::newRow("since") << "" << QDate(2026, 3, 1) << any << ""
                           << "" << QList<qint64>{4, 3};
    QTest::newRow("until, whole day") << "" << any << QDate(2026, 3, 15) << ""
                                      << "" << QList<qint64>{3, 2, 1};
    QTest::newRow("label, any case") << "" << any << any << "ZENER"
                                     << "" << QList<qint64>{4, 2};
    QTest::newRow("status") << "" << any << any << ""
                            << "stopped" << QList<qint64>{3};
    QTest::newRow("all at once") << "transistor" << QDate(2026, 2, 1) << any << ""
                                 << "stopped" << QList<qint64>{3};
    QTest::newRow("none match") << "small-fet" << any << any << ""
                                << "" << QList<qint64>{};
  }
  void theWindowFiltersByKindDateLabelAndStatus() {
    QFETCH(QString, kind);
    QFETCH(QDate, since);
    QFETCH(QDate, until);
    QFETCH(QString, label);
    QFETCH(QString, status);
    QFETCH(QList<qint64>, ids);
    buildWithHistory(dbPath());
    storeFourRuns();
    window().ShowHistory();
    auto* kindBox = historyControl<QComboBox>("HistoryKindFilter");
    kindBox->setCurrentIndex(kind.isEmpty() ? 0 : kindBox->findData(kind));
    historyControl<QDateEdit>("HistorySince")->setDate(since);
    historyControl<QDateEdit>("HistoryUntil")->setDate(until);
    historyControl<QLineEdit>("HistoryLabelFilter")->setText(label);
    auto* statusBox = historyControl<QComboBox>("HistoryStatusFilter");
    statusBox->setCurrentIndex(status.isEmpty() ? 0 : statusBox->findData(status));
    QCOMPARE(shownIds(), ids);
  }

  void theTableSortsByAColumnNewestFirstWithin_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QList<qint64>>("ids");
    QTest::newRow("kind") << int(RunTableModel::Kind) << false << QList<qint64>{4, 2, 3, 1};
    QTest::newRow("label") << int(RunTableModel::Label) << false << QList<qint64>{3, 1, 4, 2};
    QTest::newRow("oldest first") << int(RunTableModel::Started) << false
                                  << QList<qint64>{1, 2, 3, 4};
    QTest::newRow("status, descending")
        << int(RunTableModel::Status) << true << QList<qint64>{3, 4, 1, 2};
  }
  void theTableSortsByAColumnNewestFirstWithin() {
    QFETCH(int, column);
    QFETCH(bool, descending);
    QFETCH(QList<qint64>, ids);
    buildWithHistory(dbPath());
    storeFourRuns();
    window().ShowHistory();
    window().Table().sortByColumn(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    QCOMPARE(shownIds(), ids);
    // The order holds when a filter changes.
    historyControl<QLineEdit>("HistoryLabelFilter")->setText(QStringLiteral("e"));
    ids.removeAll(3);
    ids.removeAll(1);
    QCOMPARE(shownIds(), ids);
  }

  // Each extracted value gets a column; sorting by it puts runs without it
  // last, and the order holds when a filter changes.
  void theTableShowsAndSortsByExtractedValues() {
    buildWithHistory(dbPath());
    storeFourRuns();
    const auto hfe = [](double value) {
      return RunValue{"hFE", value, "", value - 1, value + 1, "interpolated"};
    };
    ReplaceRunValues(store().Connection(), 1, {hfe(180)});
    ReplaceRunValues(store().Connection(), 3, {hfe(120)});
    ReplaceRunValues(store().Connection(), 4, {{"n", 1.8, "", 1.7, 1.9, "fit"}});
    window().ShowHistory();
    RunTableModel& model = window().Model();
    QCOMPARE(model.columnCount(), RunTableModel::ColumnCount + 2);
    const int hfeColumn = RunTableModel::ColumnCount;
    QCOMPARE(model.headerData(hfeColumn, Qt::Horizontal).toString(), QStringLiteral("hFE"));
    QCOMPARE(model.headerData(hfeColumn + 1, Qt::Horizontal).toString(), QStringLiteral("n"));

    window().Table().sortByColumn(hfeColumn, Qt::DescendingOrder);
    QCOMPARE(shownIds(), (QList<qint64>{1, 3, 4, 2}));
    QCOMPARE(model.data(model.index(0, hfeColumn)).toString(), QStringLiteral("180"));
    QVERIFY(model.data(model.index(0, hfeColumn), Qt::ToolTipRole)
                .toString()
                .contains(QStringLiteral("[179, 181]")));
    QVERIFY(!model.data(model.index(0, hfeColumn + 1)).isValid());
    window().Table().sortByColumn(hfeColumn, Qt::AscendingOrder);
    QCOMPARE(shownIds(), (QList<qint64>{3, 1, 4, 2}));
    historyControl<QLineEdit>("HistoryLabelFilter")->setText(QStringLiteral("2"));
    QCOMPARE(shownIds(), (QList<qint64>{1, 4}));
    window().Table().sortByColumn(RunTableModel::Id, Qt::AscendingOrder);
    QCOMPARE(shownIds(), (QList<qint64>{1, 4}));
  }

  // Open, overlay, export and label work on the runs the program recorded.
  void theWindowOpensOverlaysExportsAndLabelsARecordedRun() {
    buildWithHistory(dbPath());
    measure("3");
    measure("4");
    const QStringList lastListing = dataWindow().Lines();
    form().menuBar()->findChild<QAction*>(QStringLiteral("HistoryShow"))->trigger();
    QVERIFY(window().isVisible());
    QCOMPARE(window().Model().rowCount(), 2);
    const RunRecord newest = window().Model().Run(0);

    selectRows({0});
    historyAction("HistoryOpen")->trigger();
    QList<RunViewer*> viewers = window().findChildren<RunViewer*>();
    QCOMPARE(viewers.size(), 1);
    QVERIFY(viewers.front()->windowTitle().startsWith(
        QStringLiteral("Run %1: diode-ch2").arg(newest.id)));
    QCOMPARE(viewers.front()->Text(), lastListing.join('\n'));
    // A double-click opens too.
    doubleClickRow(1);
    QCOMPARE(window().findChildren<RunViewer*>().size(), 2);

    selectRows({0, 1});
    historyAction("HistoryOverlay")->trigger();
    QCOMPARE(app_->Graph().OverlayCount(), std::size_t{2});

    // The exported listing is the data window's own Save, byte for byte.
    const QString saved = dir_->filePath(QStringLiteral("saved.txt"));
    const QString exported = dir_->filePath(QStringLiteral("exported.txt"));
    const QString csv = dir_->filePath(QStringLiteral("exported.csv"));
    dialogs_->saveNames = {saved};
    dataWindow().findChild<QAction*>(QStringLiteral("SaveAs1"))->trigger();
    selectRows({0});
    dialogs_->saveNames = {exported};
    historyAction("HistoryExport")->trigger();
    dialogs_->saveNames = {csv};
    historyAction("HistoryExport")->trigger();
    QVERIFY(dialogs_->errors.isEmpty());
    QFile savedFile(saved), exportedFile(exported), csvFile(csv);
    QVERIFY(savedFile.open(QIODevice::ReadOnly) && exportedFile.open(QIODevice::ReadOnly));
    QCOMPARE(exportedFile.readAll(), savedFile.readAll());
    const QString plot = dir_->filePath(QStringLiteral("exported.png"));
    dialogs_->saveNames = {plot};
    historyAction("HistoryExport")->trigger();
    QFile plotFile(plot);
    QVERIFY(plotFile.open(QIODevice::ReadOnly));
    QVERIFY(plotFile.readAll().startsWith("\x89PNG"));
    QVERIFY(csvFile.open(QIODevice::ReadOnly));
    int pointRows = -1;  // the header row first
    for (const QByteArray& row : csvFile.readAll().split('\n'))
      if (!row.isEmpty() && !row.startsWith('#')) ++pointRows;
    QCOMPARE(pointRows, 4);

    historyControl<QLineEdit>("HistoryLabelEdit")->setText(QStringLiteral("BAT54 #2"));
    historyControl<QLineEdit>("HistoryNoteEdit")->setText(QStringLiteral("after bake"));
    historyControl<QPushButton>("HistorySaveLabel")->click();
    const std::optional<RunRecord> labelled = store().Find(newest.id);
    QVERIFY(labelled);
    QCOMPARE(labelled->label, std::string("BAT54 #2"));
    QCOMPARE(labelled->note, std::string("after bake"));
  }

  void deleteAsksFirstAndLeavesRunsBeingRecorded() {
    buildWithHistory(dbPath());
    store().Insert(StoredRun("transistor", "2026-01-10T12:00:00.000Z", RunStatus::Finished, ""),
                   {});
    store().Insert(StoredRun("diode-ch2", "2026-02-10T12:00:00.000Z", RunStatus::Finished, ""), {});
    window().ShowHistory();
    selectRows({0, 1});
    dialogs_->answers = {UiDialogs::Answer::Cancel, UiDialogs::Answer::Yes};
    historyAction("HistoryDelete")->trigger();
    QCOMPARE(store().Count(), std::int64_t{2});
    historyAction("HistoryDelete")->trigger();
    QCOMPARE(store().Count(), std::int64_t{0});
    QCOMPARE(window().Model().rowCount(), 0);
    QCOMPARE(dialogs_->questions.size(), 2);

    // A run another program still writes is not deleted, nor asked about.
    store().Insert(StoredRun("diode-ch2", "2026-03-10T12:00:00.000Z", RunStatus::Running, ""), {});
    window().Refresh();
    selectRows({0});
    historyAction("HistoryDelete")->trigger();
    QCOMPARE(store().Count(), std::int64_t{1});
    QCOMPARE(dialogs_->questions.size(), 2);
    QCOMPARE(dialogs_->errors.size(), 1);
  }

  // A restored listing gets the values its points allow: as a run of its own
  // (its ranges not known) or completing the interrupted run it began as.
  void aRestoredListingKeepsTheValuesItsPointsAllow() {
    buildWithHistory(dbPath());
    measure("40");
    const RunRecord measured = store().List().front();
    const std::vector<std::string> lines = store().Lines(measured.id);
    QVERIFY(!store().Values(measured.id).empty());
    QStringList listing;
    for (const std::string& line : lines) listing << QString::fromStdString(line);
    QVERIFY(store().Delete(measured.id));

    dataWindow().RestoreListing(listing);
    const std::int64_t restored = history_->Recorder()->LastRunId();
    QCOMPARE(store().Find(restored)->status, RunStatus::Interrupted);
    QVERIFY(!store().Values(restored).empty());
    QCOMPARE(store().Values(restored), ExtractRunValues(lines, ListingContext{}));
    QVERIFY(store().Delete(restored));

    RunRecord begun = measured;
    begun.status = RunStatus::Interrupted;
    begun.settings.clear();
    const std::int64_t id =
        store().Insert(begun, std::vector<std::string>(lines.begin(), lines.begin() + 12));
    dataWindow().RestoreListing(listing);
    QCOMPARE(history_->Recorder()->LastRunId(), id);
    QCOMPARE(store().Values(id), ExtractRunValues(lines, measured.ch1Range, measured.ch2Range));
  }

  // The value field takes the expression of history list --where, applied
  // with Enter, also inside a run's wait; a bad one is marked, says what is
  // wrong on the status line and leaves the table as it was.
  void theWhereFieldFiltersByExtractedValues() {
    buildWithHistory(dbPath());
    storeFourRuns();
    ReplaceRunValues(store().Connection(), 1, {{"hFE", 180, "", 179, 181, "interpolated"}});
    ReplaceRunValues(store().Connection(), 3, {{"hFE", 120, "", 119, 121, "interpolated"}});
    window().ShowHistory();
    auto* where = historyControl<QLineEdit>("HistoryWhereFilter");
    QVERIFY(where != nullptr);
    const auto enter = [&](const char* text) {
      where->setText(QString::fromLatin1(text));
      QTest::keyClick(where, Qt::Key_Return);
    };
    enter("hFE>150");
    QCOMPARE(shownIds(), QList<qint64>{1});

    enter("hFE>>150");
    QCOMPARE(shownIds(), QList<qint64>{1});
    QString parserMessage;
    try {
      ParseValueConditions("hFE>>150");
    } catch (const ValueFilterError& e) {
      parserMessage = QString::fromUtf8(e.what());
    }
    QVERIFY(!parserMessage.isEmpty());
    QVERIFY(where->toolTip().contains(parserMessage));
    QCOMPARE(window().statusBar()->currentMessage(), where->toolTip());
    QVERIFY(!where->styleSheet().isEmpty());
    // The other filters keep the last good expression.
    historyControl<QComboBox>("HistoryKindFilter")->setCurrentIndex(0);
    QCOMPARE(shownIds(), QList<qint64>{1});

    enter("hFE<150 and hFE>100");
    QCOMPARE(shownIds(), QList<qint64>{3});
    QVERIFY(where->styleSheet().isEmpty());
    QVERIFY(where->toolTip().isEmpty());
    where->clear();
    QCOMPARE(shownIds(), (QList<qint64>{4, 3, 2, 1}));

    QList<qint64> insideAWait;
    duringTheNextWait([&] {
      enter("hFE>150");
      insideAWait = shownIds();
    });
    measure();
    QCOMPARE(insideAWait, QList<qint64>{1});
  }

  // "Rank by likeness to this run" fills a sortable Distance column for the
  // runs of the current run's kind.
  void theWindowRanksRunsByLikeness() {
    buildWithHistory(dbPath());
    measure("20");
    measure("20");
    app_->SDForm().SetText("SDStartComboBox", QStringLiteral("-2"));
    app_->SDForm().SetText("SDEndComboBox", QStringLiteral("-1"));
    measure("20");
    store().Insert(StoredRun("transistor", "2026-01-10T12:00:00.000Z", RunStatus::Finished, ""),
                   {});
    window().ShowHistory();
    RunTableModel& model = window().Model();
    QCOMPARE(shownIds(), (QList<qint64>{3, 2, 1, 4}));
    QAction* rank = historyAction("HistoryRank");
    QVERIFY(rank != nullptr);
    rank->trigger();  // no current run: a word on the status line
    QCOMPARE(model.DistanceColumn(), -1);

    selectRows({2});  // run 1
    rank->trigger();
    const int distance = model.DistanceColumn();
    QVERIFY(distance >= RunTableModel::ColumnCount);
    QCOMPARE(model.headerData(distance, Qt::Horizontal).toString(), QStringLiteral("Distance"));
    // The reference, the identical run, then the one that does not overlap;
    // the transistor run is not of the kind.
    QCOMPARE(shownIds(), (QList<qint64>{1, 2, 3}));
    QCOMPARE(model.data(model.index(0, distance)).toString(), QStringLiteral("reference"));
    QCOMPARE(model.data(model.index(1, distance)).toString(), QStringLiteral("0.000e+00 A"));
    QCOMPARE(model.data(model.index(2, distance)).toString(), QStringLiteral("not comparable"));
    window().Table().sortByColumn(distance, Qt::DescendingOrder);
    QCOMPARE(shownIds(), (QList<qint64>{1, 2, 3}));  // ranked runs only reverse among themselves
    window().Table().sortByColumn(RunTableModel::Id, Qt::DescendingOrder);
    QCOMPARE(shownIds(), (QList<qint64>{3, 2, 1}));
    QCOMPARE(model.data(model.index(1, model.DistanceColumn())).toString(),
             QStringLiteral("0.000e+00 A"));
  }

  // Inside a run's wait nothing in the window may open a modal window; the
  // run goes on being recorded meanwhile.
  void insideAWaitTheWindowOpensNothing() {
    buildWithHistory(dbPath());
    measure();
    window().ShowHistory();
    QStringList enabledInside;
    int viewersInside = -1;
    duringTheNextWait([&] {
      for (QAction* action : window().findChildren<QAction*>()) {
        if (action->isEnabled() && action->objectName().startsWith(QLatin1String("History")))
          enabledInside << action->objectName();
      }
      if (historyControl<QPushButton>("HistorySaveLabel")->isEnabled())
        enabledInside << "HistorySaveLabel";
      selectRows({0});
      doubleClickRow(0);
      viewersInside = static_cast<int>(window().findChildren<RunViewer*>().size());
    });
    measure();
    QCOMPARE(enabledInside, QStringList{"HistoryRefresh"});
    QCOMPARE(viewersInside, 0);
    QCOMPARE(store().Count(), std::int64_t{2});
    QCOMPARE(window().Model().rowCount(), 2);  // the open window shows the new run
    // After the run the same double-click opens.
    doubleClickRow(0);
    QCOMPARE(window().findChildren<RunViewer*>().size(), 1);
  }

  // The table reads a page at a time as it scrolls.
  void theTableReadsLazily() {
    buildWithHistory(dbPath());
    const int total = RunTableModel::kPageSize * 2 + 50;
    for (int i = 0; i < total; ++i) {
      const QString time = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC)
                               .addSecs(i)
                               .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz'Z'"));
      store().Insert(StoredRun("transistor", time.toUtf8().constData(), RunStatus::Finished, ""),
                     {});
    }
    RunTableModel model(store(), [](const QString&) {});
    model.SetFilter({});
    QCOMPARE(model.rowCount(), RunTableModel::kPageSize);
    QCOMPARE(model.Run(0).id, std::int64_t{total});
    while (model.canFetchMore({})) model.fetchMore({});
    QCOMPARE(model.rowCount(), total);
    QCOMPARE(model.Run(total - 1).id, std::int64_t{1});
  }
};

}  // namespace semitest

QTEST_MAIN(semitest::ProgramHistoryTest)
#include "program_history_test.moc"
