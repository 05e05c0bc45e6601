// The program's language from --language or the remembered choice: its
// messages follow it, its listing does not.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "program_process.h"

using semitest::testing::RecoveryFiles;
using semitest::testing::StartProgram;

namespace {

constexpr char kJapaneseMessage[] = "２ポイント以下の測定ポイントは設定できません。";
constexpr char kEnglishMessage[] = "Fewer than 2 points cannot be set.";

struct Run {
  QByteArray err;
  QByteArray listing;  // the recovery file's bytes, its "! Generate at" line left out
};

// An unattended run whose correction message goes to standard error.
Run RunProgram(const QStringList& extra, const QByteArray& rememberedLanguage = {}) {
  QTemporaryDir dir;
  if (!rememberedLanguage.isEmpty()) {
    QDir().mkpath(dir.filePath("config/semitest"));
    QFile settings(dir.filePath("config/semitest/semitest.conf"));
    settings.open(QIODevice::WriteOnly);
    settings.write("[General]\nlanguage=" + rememberedLanguage + "\n");
  }
  QProcess program;
  StartProgram(program, dir.path(),
               QStringList{"--virtual-time", "--start-measure", "--exit-after-run", "--kind",
                           "transistor", "--set", "CMptsComboBox=1"} +
                   extra);
  Run run;
  if (!program.waitForFinished(60000) || program.exitCode() != 0) return run;
  run.err = program.readAllStandardError();
  const QStringList files = RecoveryFiles(dir.filePath("semitest"));
  if (files.size() != 1) return run;
  QFile listing(files.front());
  listing.open(QIODevice::ReadOnly);
  for (const QByteArray& line : listing.readAll().split('\n')) {
    if (!line.startsWith("! Generate at ")) run.listing += line + '\n';
  }
  return run;
}

}  // namespace

class LanguageProcessTest : public QObject {
  Q_OBJECT

 private slots:
  void messagesFollowTheLanguageAndTheListingDoesNot() {
    const Run japanese = RunProgram({});
    const Run english = RunProgram({"--language", "en"});
    QVERIFY(japanese.listing.size() > 200);
    QCOMPARE(english.listing, japanese.listing);
    QVERIFY(japanese.err.contains(kJapaneseMessage));
    QVERIFY(english.err.contains(kEnglishMessage));
    QVERIFY(!english.err.contains(kJapaneseMessage));
  }

  void theRememberedLanguageAppliesUnlessTheCommandLineSaysOtherwise() {
    QVERIFY(RunProgram({}, "en").err.contains(kEnglishMessage));
    QVERIFY(RunProgram({"--language=ja"}, "en").err.contains(kJapaneseMessage));
    QVERIFY(RunProgram({}, "xx").err.contains(kJapaneseMessage));
  }

  void anUnknownLanguageIsAUsageError() {
    QTemporaryDir dir;
    QProcess program;
    StartProgram(program, dir.path(), {"--language", "de"});
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitCode(), 2);
    QVERIFY(program.readAllStandardError().startsWith(
        "semitest: --language needs ja or en, not 'de'\n"));
  }
};

QTEST_GUILESS_MAIN(LanguageProcessTest)
#include "language_process_test.moc"
