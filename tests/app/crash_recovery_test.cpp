// A run's listing survives the program: killed mid-run, the program leaves
// its recovery file, and the next start offers it back.
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "data/core/recovery_file.h"
#include "data/ui/measured_data_window.h"
#include "data/ui/recovery_offer.h"
#include "program_process.h"
#include "support/scripted_dialogs.h"

using semitest::RecoveryFile;
using semitest::TForm2;
using semitest::testing::FileLines;
using semitest::testing::RecoveryFiles;
using semitest::testing::StartProgram;
using Answer = semitest::UiDialogs::Answer;
Q_DECLARE_METATYPE(Answer)

namespace {

// A recovery file left by a program that is gone.
QString LeaveListing(const QString& folder, const std::vector<std::string>& lines) {
  const pid_t child = fork();
  if (child == 0) {
    RecoveryFile file(folder.toStdString());
    file.Start(lines);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  const QStringList files = RecoveryFiles(folder);
  return files.isEmpty() ? QString() : files.back();
}

}  // namespace

class CrashRecoveryTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    folder_ = dir_->path() + QStringLiteral("/semitest");
  }

  void aKilledRunIsOfferedAtTheNextStart() {
    QProcess program;
    StartProgram(program, dir_->path(), {QStringLiteral("--start-measure")});
    QVERIFY(program.waitForStarted());
    // The header and the first data lines of the diode sweep are on disk.
    QTRY_VERIFY_WITH_TIMEOUT(RecoveryFiles(folder_).size() == 1 &&
                                 FileLines(RecoveryFiles(folder_).front()).size() >= 10,
                             30000);
    program.kill();  // SIGKILL: nothing of the program runs any more
    QVERIFY(program.waitForFinished());
    QCOMPARE(program.exitStatus(), QProcess::CrashExit);

    const QStringList left = RecoveryFiles(folder_);
    QCOMPARE(left.size(), 1);
    QCOMPARE(QFile::permissions(left.front()), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ReadUser | QFileDevice::WriteUser);
    const QStringList kept = FileLines(left.front());
    QVERIFY(kept.front().startsWith(QStringLiteral("! ")));
    QVERIFY(
        kept.contains(QStringLiteral("Set_V(V)     , Set_I(mA)   ,Measured_V(V), Measured_I(mA)")));

    // The next start.
    semitest::testing::ScriptedDialogs dialogs;
    TForm2 dataWindow(dialogs);
    RecoveryFile own(folder_.toStdString());
    dataWindow.SetRecoveryFile(&own);
    dialogs.answers = {Answer::Yes};
    semitest::OfferAbandonedListings(dataWindow, dialogs, folder_.toStdString());
    QCOMPARE(dialogs.questions.size(), 1);
    QVERIFY(dialogs.questions.front().contains(QString::number(kept.size()) + " lines"));
    QCOMPARE(dataWindow.Lines(), kept);
    QVERIFY(dataWindow.IsModified());
    QVERIFY(dataWindow.isVisible());
    QCOMPARE(dataWindow.DataFileName(), QStringLiteral("Untitled"));
    // The restored listing is this program's now: its copy replaces the old one.
    QCOMPARE(RecoveryFiles(folder_), QStringList{QString::fromStdString(own.Path())});
    QCOMPARE(FileLines(QString::fromStdString(own.Path())), kept);

    // A third program starting meanwhile is offered nothing: this one lives.
    semitest::testing::ScriptedDialogs otherDialogs;
    TForm2 otherWindow(otherDialogs);
    semitest::OfferAbandonedListings(otherWindow, otherDialogs, folder_.toStdString());
    QVERIFY(otherDialogs.questions.isEmpty());
    QVERIFY(otherDialogs.errors.isEmpty());
  }

  void theAnswerDecidesTheOldCopy_data() {
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("restored");
    QTest::addColumn<bool>("oldCopyKept");
    QTest::newRow("Yes restores") << Answer::Yes << true << false;
    QTest::newRow("No deletes") << Answer::No << false << false;
    QTest::newRow("Cancel keeps it for later") << Answer::Cancel << false << true;
  }
  void theAnswerDecidesTheOldCopy() {
    QFETCH(Answer, answer);
    QFETCH(bool, restored);
    QFETCH(bool, oldCopyKept);
    const QString old = LeaveListing(folder_, {"! old run", "1 , 2"});
    QVERIFY(!old.isEmpty());
    semitest::testing::ScriptedDialogs dialogs;
    TForm2 dataWindow(dialogs);
    RecoveryFile own(folder_.toStdString());
    dataWindow.SetRecoveryFile(&own);
    dialogs.answers = {answer};
    semitest::OfferAbandonedListings(dataWindow, dialogs, folder_.toStdString());
    QCOMPARE(dialogs.questions.size(), 1);
    QCOMPARE(dataWindow.IsModified(), restored);
    QCOMPARE(dataWindow.Lines(), (restored ? QStringList{"! old run", "1 , 2"} : QStringList{}));
    QCOMPARE(QFile::exists(old), oldCopyKept);
  }

  // Never over the operator's unsaved listing; at most one listing restored.
  void anUnsavedListingIsNeverReplaced() {
    const QString first = LeaveListing(folder_, {"first"});
    const QString second = LeaveListing(folder_, {"second"});
    semitest::testing::ScriptedDialogs dialogs;
    TForm2 dataWindow(dialogs);
    dialogs.answers = {Answer::Yes};
    semitest::OfferAbandonedListings(dataWindow, dialogs, folder_.toStdString());
    QCOMPARE(dialogs.questions.size(), 1);
    QCOMPARE(dataWindow.Lines().size(), 1);
    QVERIFY(dialogs.errors.isEmpty());           // the second was not asked about
    QCOMPARE(RecoveryFiles(folder_).size(), 2);  // no own copy: both kept
  }

  // The copy follows the listing a run writes and goes when it is saved or cleared.
  void theCopyLastsUntilTheListingIsSavedOrCleared() {
    semitest::testing::ScriptedDialogs dialogs;
    TForm2 dataWindow(dialogs);
    RecoveryFile own(folder_.toStdString());
    dataWindow.SetRecoveryFile(&own);
    dataWindow.ClearListing();
    QVERIFY(RecoveryFiles(folder_).isEmpty());
    dataWindow.AppendLine(QStringLiteral("! header"));
    dataWindow.AppendLine(QStringLiteral("0.1 , 2.0 , ÄΩ"));
    QCOMPARE(FileLines(QString::fromStdString(own.Path())),
             (QStringList{"! header", "0.1 , 2.0 , ÄΩ"}));

    dialogs.saveNames = {dir_->path() + QStringLiteral("/saved.txt")};
    dialogs.answers = {Answer::Yes};  // Ä and Ω: save in UTF-8
    QVERIFY(QMetaObject::invokeMethod(&dataWindow, [&] {
      dataWindow.findChild<QAction*>(QStringLiteral("SaveAs1"))->trigger();
    }));
    QVERIFY(!dataWindow.IsModified());
    QVERIFY(RecoveryFiles(folder_).isEmpty());

    // A line after the Save: the copy holds the whole listing again.
    dataWindow.AppendLine(QStringLiteral("0.2 , 2.0"));
    QCOMPARE(FileLines(QString::fromStdString(own.Path())),
             (QStringList{"! header", "0.1 , 2.0 , ÄΩ", "0.2 , 2.0"}));
    dataWindow.ClearListing();
    QVERIFY(RecoveryFiles(folder_).isEmpty());
  }

  // The copy matters less than the run: the listing goes on in the window.
  void aCopyThatCannotBeWrittenLeavesTheListingAlone() {
    QVERIFY(QDir().mkpath(dir_->path()));
    QFile plain(folder_);
    QVERIFY(plain.open(QIODevice::WriteOnly));  // a plain file where the folder should be
    plain.close();
    semitest::testing::ScriptedDialogs dialogs;
    TForm2 dataWindow(dialogs);
    RecoveryFile own(folder_.toStdString());
    dataWindow.SetRecoveryFile(&own);
    dataWindow.AppendLine(QStringLiteral("a"));
    dataWindow.AppendLine(QStringLiteral("b"));
    QCOMPARE(dataWindow.Lines(), (QStringList{"a", "b"}));
    QVERIFY(own.Failed());
    QVERIFY(dialogs.errors.isEmpty());
  }

  // A folder others can write to: said so, nothing offered or removed.
  void aFolderOthersCanWriteToIsRefusedWithAMessage() {
    const QString old = LeaveListing(folder_, {"! old run"});
    QVERIFY(QFile::setPermissions(folder_, QFileDevice::Permissions(0x7777)));
    semitest::testing::ScriptedDialogs dialogs;
    TForm2 dataWindow(dialogs);
    semitest::OfferAbandonedListings(dataWindow, dialogs, folder_.toStdString());
    QVERIFY(dialogs.questions.isEmpty());
    QCOMPARE(dialogs.informations.size(), 1);
    QVERIFY(dialogs.informations.front().contains(QStringLiteral("can be written by other users")));
    QVERIFY(QFile::exists(old));
  }

  // Too large to restore: only offered for deletion, naming the limit.
  void aListingTooLargeToRestoreIsOfferedForDeletion_data() {
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("kept");
    QTest::newRow("Yes deletes") << Answer::Yes << false;
    QTest::newRow("Cancel keeps") << Answer::Cancel << true;
  }
  void aListingTooLargeToRestoreIsOfferedForDeletion() {
    QFETCH(Answer, answer);
    QFETCH(bool, kept);
    const QString old = LeaveListing(folder_, {"! old run"});
    QVERIFY(QFile::resize(old, (qint64{1} << 32)));  // sparse
    {
      QFile file(old);
      QVERIFY(file.open(QIODevice::Append));
      file.write("\nlast line\n");
    }
    semitest::testing::ScriptedDialogs dialogs;
    TForm2 dataWindow(dialogs);
    dialogs.answers = {answer};
    semitest::OfferAbandonedListings(dataWindow, dialogs, folder_.toStdString());
    QCOMPARE(dialogs.questions.size(), 1);
    QVERIFY(dialogs.questions.front().contains(QStringLiteral("4096 MB")));
    QVERIFY(dialogs.questions.front().contains(QStringLiteral("(64 MB)")));
    QVERIFY(dialogs.questions.front().contains(QStringLiteral("last line")));
    QVERIFY(dataWindow.Lines().isEmpty());
    QCOMPARE(QFile::exists(old), kept);
  }

  // Unattended, the program measures at once; the waiting listing is kept
  // for the next interactive start, and the program says so.
  void startMeasureDefersTheOffer() {
    const QString old = LeaveListing(folder_, {"! old run", "1 , 2"});
    QProcess program;
    StartProgram(program, dir_->path(), {QStringLiteral("--start-measure")});
    QVERIFY(program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(RecoveryFiles(folder_).size() == 2, 30000);
    program.kill();
    QVERIFY(program.waitForFinished());
    QVERIFY(QFile::exists(old));
    QCOMPARE(FileLines(old), (QStringList{"! old run", "1 , 2"}));
    const QString said = QString::fromUtf8(program.readAllStandardError());
    QVERIFY2(
        said.contains(QStringLiteral("1 unsaved listing(s) of an earlier run kept in ") + folder_),
        qPrintable(said));
  }

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  QString folder_;
};

QTEST_MAIN(CrashRecoveryTest)
#include "crash_recovery_test.moc"
