// The program set up from its command line runs a measurement nobody attends:
// the dialog's boxes, the ranges and the virtual clock are the command line's.
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "program_process.h"

using semitest::testing::FileLines;
using semitest::testing::RecoveryFiles;
using semitest::testing::StartProgram;

class StartSettingsProcessTest : public QObject {
  Q_OBJECT

 private slots:
  void aRunFromTheCommandLineUsesItsSettingsAndEnds() {
    QTemporaryDir dir;
    QProcess program;
    StartProgram(program, dir.path(),
                 {"--virtual-time", "--start-measure", "--exit-after-run", "--ch2-range", "2",
                  "--set", "MptsComboBox=5", "--set", "SDEndComboBox=0.8", "--set",
                  "MaxIComboBox=1.0", "--set=MeasTimeComboBox=500"});
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);

    // Nobody was asked about the listing: it waits in its recovery file.
    const QStringList files = RecoveryFiles(dir.path() + QStringLiteral("/semitest"));
    QCOMPARE(files.size(), 1);
    const QStringList lines = FileLines(files.front());
    for (const char* header :
         {"! Measured Data: Use CH2 0-1.25  mA", "! Number of the Points :  5 pts",
          "! End of the setting V :  0.800"})
      QVERIFY2(lines.contains(QString::fromUtf8(header)), header);
    QCOMPARE(lines.back().left(32), QStringLiteral("0.800       ,       1.000       "));
  }

  // A sweep's correction message would wait for a click nobody gives: it is
  // answered, its text goes to standard error, and the run goes on.
  void aMessageDoesNotHoldUpARunThatEndsTheProgram() {
    QTemporaryDir dir;
    QProcess program;
    StartProgram(
        program, dir.path(),
        {"--virtual-time", "--start-measure", "--exit-after-run", "--set", "MptsComboBox=1"});
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QVERIFY(QString::fromUtf8(program.readAllStandardError())
                .contains(QString::fromUtf8("２ポイント以下の測定ポイントは設定できません。")));
    const QStringList files = RecoveryFiles(dir.path() + QStringLiteral("/semitest"));
    QCOMPARE(files.size(), 1);
    QVERIFY(FileLines(files.front()).contains(QStringLiteral("! Number of the Points :  2 pts")));
  }

  void anUnknownBoxIsRefusedBeforeAnyWindowOpens() {
    QTemporaryDir dir;
    QProcess program;
    StartProgram(program, dir.path(), {"--kind", "transistor", "--set", "MptsComboBox=5"});
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitCode(), 2);
    QVERIFY(program.readAllStandardError().startsWith(
        "semitest: the transistor dialog has no box 'MptsComboBox'; valid names: "));
    QVERIFY(!QDir(dir.path() + QStringLiteral("/semitest")).exists());
  }
};

QTEST_GUILESS_MAIN(StartSettingsProcessTest)
#include "start_settings_process_test.moc"
