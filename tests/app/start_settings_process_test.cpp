// The program set up from its command line runs a measurement nobody attends:
// the dialog's boxes, the ranges and the virtual clock are the command line's.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "program_process.h"

using semitest::testing::FileLines;
using semitest::testing::RecoveryFiles;
using semitest::testing::StartProgram;

namespace {

// The listing of an unattended run of the program with `arguments` (its
// "! Generate at" line left out), from its recovery file; `configHome` holds
// what it may remember.
QStringList ListingOfRun(const QStringList& arguments, const QString& configHome = {}) {
  QTemporaryDir dir;
  QProcess program;
  QProcessEnvironment extra;
  if (!configHome.isEmpty()) extra.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
  StartProgram(program, dir.path(),
               QStringList{"--virtual-time", "--start-measure", "--exit-after-run"} + arguments,
               extra);
  if (!program.waitForFinished(60000) || program.exitCode() != 0) return {"<failed>"};
  const QStringList files = RecoveryFiles(dir.path() + QStringLiteral("/semitest"));
  if (files.size() != 1) return {"<no listing>"};
  QStringList lines = FileLines(files.front());
  lines.removeIf([](const QString& line) { return line.startsWith(QStringLiteral("! Generate")); });
  return lines;
}

}  // namespace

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

  // The simulator's reading noise: one seed, one listing.
  void theSameSeedGivesTheSameListingAndAnotherSeedAnother() {
    const QStringList noisy = ListingOfRun({"--sim-seed", "3", "--sim-noise", "0.6"});
    QVERIFY2(noisy.size() > 10, qPrintable(noisy.join(u'\n')));
    QCOMPARE(ListingOfRun({"--sim-seed", "3", "--sim-noise", "0.6"}), noisy);
    QVERIFY(ListingOfRun({"--sim-seed", "4", "--sim-noise", "0.6"}) != noisy);
    QVERIFY(ListingOfRun({}) != noisy);
    QCOMPARE(ListingOfRun({"--sim-seed", "4", "--sim-noise", "0"}), ListingOfRun({}));
  }

  void aBadNoiseOrSeedIsRefusedAsTheRunnerRefusesIt() {
    QTemporaryDir dir;
    QProcess program;
    StartProgram(program, dir.path(), {"--sim-noise", "-1"});
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitCode(), 2);
    QVERIFY(program.readAllStandardError().startsWith(
        "semitest: --sim-noise needs a number from 0 to 1000, not '-1'"));
  }

  // A run the command line starts depends on the command line alone, and
  // leaves the remembered settings as they were.
  void aRunFromTheCommandLineNeitherReadsNorKeepsRememberedSettings() {
    QTemporaryDir config;
    const QString file = config.filePath(QStringLiteral("semitest/semitest.conf"));
    QDir().mkpath(config.filePath(QStringLiteral("semitest")));
    const QByteArray remembered =
        "deviceType=diode-ch1\nch2Range=3\n[dialogs]\nTSDForm\\MptsComboBox=7\n";
    {
      QFile out(file);
      QVERIFY(out.open(QIODevice::WriteOnly));
      out.write(remembered);
    }
    QCOMPARE(ListingOfRun({}, config.path()), ListingOfRun({}));
    QFile kept(file);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), remembered);
  }
};

QTEST_GUILESS_MAIN(StartSettingsProcessTest)
#include "start_settings_process_test.moc"
