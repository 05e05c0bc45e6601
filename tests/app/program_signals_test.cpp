// The program ended from outside, as a service manager, a closed terminal or
// Ctrl-C ends it, and under a file-size limit: the outputs go to 0, the port
// closes and the listing stays in its recovery file.
#include <signal.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "program_process.h"

namespace {

using semitest::testing::FileLines;
using semitest::testing::RecoveryFiles;
using semitest::testing::StartProgram;

// The diode sweep's data lines: everything after its column header.
qsizetype DataLines(const QStringList& listing) {
  const qsizetype header =
      listing.indexOf(QStringLiteral("Set_V(V)     , Set_I(mA)   ,Measured_V(V), Measured_I(mA)"));
  return header < 0 ? 0 : listing.size() - header - 1;
}

// The last DADataSet line of `channel`, e.g. "DADataSet 1 500 0x0700 0 2 -> 0x0700".
QString LastDacWrite(const QStringList& trace, int channel) {
  for (qsizetype i = trace.size() - 1; i >= 0; --i) {
    const QStringList fields = trace[i].split(QLatin1Char(' '));
    if (fields.size() >= 6 && fields[0] == QStringLiteral("DADataSet") &&
        fields[5] == QString::number(channel))
      return trace[i];
  }
  return {};
}

int DacCode(const QString& write) {
  return write.split(QLatin1Char(' ')).value(4).toInt();
}

}  // namespace

class ProgramSignalsTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  QString folder_;  // the recovery folder
  QString trace_;

  // `semitest --start-measure` on the simulator library, tracing every call.
  void startMeasuring(QProcess& program) {
    QProcessEnvironment tracing;
    tracing.insert(QStringLiteral("SEMITEST_SIM_TRACE"), trace_);
    StartProgram(program, dir_->path(),
                 {QStringLiteral("--start-measure"), QStringLiteral("--instrument"),
                  QStringLiteral("lib:" TRACING_SIM_PLUGIN_PATH)},
                 tracing);
    QVERIFY(program.waitForStarted());
  }
  qsizetype measuredLines() {
    const QStringList files = RecoveryFiles(folder_);
    return files.size() == 1 ? DataLines(FileLines(files.front())) : 0;
  }
  // Both voltages written to 0 after the last point, then the port closed.
  void checkLeftSafe() {
    const QStringList trace = FileLines(trace_);
    QVERIFY(!trace.isEmpty());
    QVERIFY2(trace.back().startsWith(QStringLiteral("RSPortClose")), qPrintable(trace.back()));
    QCOMPARE(DacCode(LastDacWrite(trace, 0)), 0);
    QCOMPARE(DacCode(LastDacWrite(trace, 2)), 0);
    const qsizetype lastRead = trace.lastIndexOf(QRegularExpression("^ADDataGet"));
    QVERIFY(trace.lastIndexOf(LastDacWrite(trace, 2)) > lastRead);
  }

 private slots:
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    folder_ = dir_->path() + QStringLiteral("/semitest");
    trace_ = dir_->filePath(QStringLiteral("trace.txt"));
  }

  void aSignalMidRunStopsItAndKeepsTheListing_data() {
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
    QTest::newRow("SIGINT") << SIGINT;
  }
  void aSignalMidRunStopsItAndKeepsTheListing() {
    QFETCH(int, signalNumber);
    QProcess program;
    startMeasuring(program);
    QTRY_VERIFY_WITH_TIMEOUT(measuredLines() >= 3, 30000);
    kill(static_cast<pid_t>(program.processId()), signalNumber);
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);  // a run was stopped
    checkLeftSafe();
    // The run ended early; its lines are all in the recovery file.
    const QStringList files = RecoveryFiles(folder_);
    QCOMPARE(files.size(), 1);
    const qsizetype kept = DataLines(FileLines(files.front()));
    QVERIFY(kept >= 3 && kept < 20);
    QCOMPARE(FileLines(trace_).filter(QRegularExpression("^ADDataGet .* 7 ")).size(), kept);
  }

  // After the run, with the port open: the outputs to 0, the port closed, a
  // clean exit; the unsaved listing is kept.
  void aSignalWhenIdleClosesThePort() {
    QProcess program;
    startMeasuring(program);
    QTRY_VERIFY_WITH_TIMEOUT(measuredLines() == 20, 60000);
    QTest::qWait(1000);  // the sweep sets its outputs back
    program.terminate();
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    checkLeftSafe();
    QCOMPARE(RecoveryFiles(folder_).size(), 1);
  }

  // A recovery file that passes the file-size limit is a full disk: the copy
  // ends, the run goes on.
  void theFileSizeLimitEndsTheCopyNotTheProgram() {
    constexpr qint64 kLimit = 1024;
    QProcess program;
    program.setChildProcessModifier([] {
      const rlimit small{kLimit, kLimit};
      setrlimit(RLIMIT_FSIZE, &small);
    });
    StartProgram(program, dir_->path(), {QStringLiteral("--start-measure")});
    QVERIFY(program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(RecoveryFiles(folder_).size() == 1 &&
                                 QFileInfo(RecoveryFiles(folder_).front()).size() == kLimit,
                             30000);
    QTest::qWait(1500);  // some points later
    QCOMPARE(program.state(), QProcess::Running);
    program.terminate();
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
  }
};

QTEST_GUILESS_MAIN(ProgramSignalsTest)
#include "program_signals_test.moc"
