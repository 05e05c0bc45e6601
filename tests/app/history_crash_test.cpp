// A program killed mid-run: its run stays in the history with the lines it
// had committed, is marked interrupted at the next start, and the listing
// restored from the recovery file completes it.
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "history/core/history_store.h"
#include "history/ui/gui_run_recorder.h"
#include "program_process.h"

using semitest::HistoryStore;
using semitest::RunRecord;
using semitest::RunStatus;
using semitest::testing::FileLines;
using semitest::testing::RecoveryFiles;

namespace {

std::vector<std::string> Utf8(const QStringList& lines) {
  std::vector<std::string> result;
  for (const QString& line : lines) result.push_back(line.toStdString());
  return result;
}

// The lines of the newest run in the history at `path`; empty when none.
std::int64_t CommittedLines(const std::string& path) {
  HistoryStore::Opened opened = HistoryStore::Open(path);
  if (!opened.store) return 0;
  const std::vector<RunRecord> runs = opened.store->List();
  return runs.empty() ? 0 : runs.front().lineCount;
}

}  // namespace

class HistoryCrashTest : public QObject {
  Q_OBJECT

 private slots:
  void aKilledRunIsInterruptedAndTheRestoredListingCompletesIt() {
    QTemporaryDir dir;
    const QString recoveryFolder = dir.path() + QStringLiteral("/semitest");
    const std::string database =
        (dir.path() + QStringLiteral("/data/semitest/history.sqlite")).toStdString();
    QProcess program;
    semitest::testing::StartProgram(program, dir.path(), {QStringLiteral("--start-measure")});
    QVERIFY(program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(CommittedLines(database) >= 10, 30000);
    program.kill();
    QVERIFY(program.waitForFinished());

    HistoryStore::Opened opened = HistoryStore::Open(database);
    QVERIFY(opened.store);
    HistoryStore& store = *opened.store;
    const std::vector<std::int64_t> interrupted = store.MarkInterruptedRuns();
    QCOMPARE(interrupted.size(), std::size_t{1});
    const std::vector<std::string> committed = store.Lines(interrupted.front());
    QCOMPARE(RecoveryFiles(recoveryFolder).size(), 1);
    const std::vector<std::string> kept = Utf8(FileLines(RecoveryFiles(recoveryFolder).front()));
    QVERIFY(committed.size() >= 10 && committed.size() <= kept.size());
    QVERIFY(std::equal(committed.begin(), committed.end(), kept.begin()));
    QCOMPARE(store.Find(interrupted.front())->kind, std::string("diode-ch2"));

    // The next start restores the listing.
    QStringList reports;
    semitest::GuiRunRecorder recorder(store, [&](const QString& message) { reports << message; });
    QCOMPARE(recorder.RecordRestored({}, kept), interrupted.front());
    QCOMPARE(store.Lines(interrupted.front()), kept);
    QCOMPARE(store.Count(), std::int64_t{1});
    QVERIFY(reports.isEmpty());
  }
};

QTEST_GUILESS_MAIN(HistoryCrashTest)
#include "history_crash_test.moc"
