// Appends a long listing to the data window one line at a time, as a sweep
// does, then saves it; prints the time of each step and the peak memory.
#include <sys/resource.h>
#include <time.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "data/core/recovery_file.h"
#include "data/ui/measured_data_window.h"

namespace {

// Answers the save dialog with a fixed path and every question with Yes.
class BenchDialogs : public semitest::UiDialogs {
 public:
  explicit BenchDialogs(QString path) : path_(std::move(path)) {}
  void Information(QWidget*, const QString&) override {}
  void Error(QWidget*, const QString& text) override {
    std::fprintf(stderr, "error: %s\n", qPrintable(text));
  }
  Answer AskYesNoCancel(QWidget*, const QString&) override { return Answer::Yes; }
  std::optional<QString> SaveFileName(QWidget*, const SaveRequest&) override { return path_; }
  bool PrintDialog(QWidget*, QPrinter&) override { return false; }
  void PrinterSetup(QWidget*, QPrinter&) override {}
  std::optional<QFont> ChooseFont(QWidget*, const QFont&) override { return std::nullopt; }
  void RunModal(QDialog&) override {}

 private:
  QString path_;
};

QString ListingLine(int point) {
  const double volt = point * 1e-4;
  return QStringLiteral("  %1 ,  %2 ,  %3 ,  %4")
      .arg(volt, 8, 'f', 4)
      .arg(volt * 0.0123, 12, 'E', 5)
      .arg(-volt, 8, 'f', 4)
      .arg(point % 4096, 6);
}

// The thread's CPU time: on a shared machine wall time also counts the
// other processes.
double ThreadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

long PeakMemoryKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// The same listing into a data window with the program's recovery file
// attached (a folder on the same disk); returns the wall time in ms.
// `syncEveryLine` syncs the disk after every line instead of once a second.
qint64 AppendWithRecoveryFile(const QString& folder, int lines, int linesPerEventPass,
                              bool syncEveryLine) {
  BenchDialogs dialogs(folder + QStringLiteral("/unused.txt"));
  semitest::TForm2 window(dialogs);
  semitest::RecoveryFile recoveryFile(folder.toStdString());
  window.SetRecoveryFile(&recoveryFile);
  // As the program does: a sync every second and one at the end.
  QTimer sync;
  QObject::connect(&sync, &QTimer::timeout, [&recoveryFile] { recoveryFile.Sync(); });
  sync.start(1000);
  window.ShowListing();
  window.ClearListing();
  QApplication::processEvents();
  QElapsedTimer total;
  total.start();
  for (int point = 0; point < lines; ++point) {
    window.AppendLine(ListingLine(point));
    if (syncEveryLine) recoveryFile.Sync();
    if (linesPerEventPass > 0 && point % linesPerEventPass == 0) QApplication::processEvents();
  }
  recoveryFile.Sync();
  const qint64 elapsed = total.elapsed();
  if (recoveryFile.Failed()) std::fprintf(stderr, "error: %s\n", recoveryFile.Error().c_str());
  recoveryFile.Discard();
  return elapsed;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  constexpr int kLines = 100000;
  // A sweep's Delay processes window events between points; the first
  // argument sets after how many lines (0: never). A second argument
  // "--sync-every-line" also times the recovery file synced at every line.
  const int kLinesPerEventPass = argc > 1 ? std::atoi(argv[1]) : 10;
  const bool alsoSyncEveryLine = argc > 2 && std::strcmp(argv[2], "--sync-every-line") == 0;

  QTemporaryDir dir;
  BenchDialogs dialogs(dir.filePath(QStringLiteral("listing.txt")));
  semitest::TForm2 window(dialogs);
  window.ShowListing();
  window.ClearListing();
  window.AppendLine(QStringLiteral("! semitest benchmark listing"));
  QApplication::processEvents();
  const long memoryBefore = PeakMemoryKiB();

  QElapsedTimer total;
  QElapsedTimer step;
  qint64 slowestAppendNs = 0;
  qint64 slowestEventPassNs = 0;
  qint64 appendNs = 0;
  total.start();
  const double cpuStart = ThreadCpuMs();
  for (int point = 0; point < kLines; ++point) {
    step.start();
    window.AppendLine(ListingLine(point));
    appendNs += step.nsecsElapsed();
    slowestAppendNs = std::max(slowestAppendNs, step.nsecsElapsed());
    if (kLinesPerEventPass > 0 && point % kLinesPerEventPass == 0) {
      step.start();
      QApplication::processEvents();
      slowestEventPassNs = std::max(slowestEventPassNs, step.nsecsElapsed());
    }
  }
  const qint64 appendMs = total.elapsed();
  const double appendCpuMs = ThreadCpuMs() - cpuStart;
  const long memoryAfterAppend = PeakMemoryKiB();

  total.start();
  window.findChild<QAction*>(QStringLiteral("SaveAs1"))->trigger();
  const qint64 saveMs = total.elapsed();
  const qint64 fileBytes = QFileInfo(window.DataFileName()).size();

  std::printf("append %d lines one by one: %lld ms total, %.1f us per line\n", kLines,
              static_cast<long long>(appendMs), appendMs * 1000.0 / kLines);
  std::printf("  CPU time of the program's thread: %.0f ms\n", appendCpuMs);
  std::printf("  of which in AppendLine: %.1f us per line; the rest is window events (painting)\n",
              appendNs / 1e3 / kLines);
  std::printf("  slowest single append: %.2f ms; slowest event pass (every %d lines): %.2f ms\n",
              slowestAppendNs / 1e6, kLinesPerEventPass, slowestEventPassNs / 1e6);
  std::printf("save %d lines (CP932, CR LF, temporary file + rename): %lld ms, %lld bytes, %s\n",
              kLines + 1, static_cast<long long>(saveMs), static_cast<long long>(fileBytes),
              window.IsModified() ? "NOT SAVED" : "saved");
  std::printf(
      "peak memory (ru_maxrss): %ld KiB before the listing, %ld KiB after appending, "
      "%ld KiB after saving\n",
      memoryBefore, memoryAfterAppend, PeakMemoryKiB());

  // The program keeps every line in its recovery file as well.
  const QString state = dir.filePath(QStringLiteral("state"));
  std::printf(
      "append %d lines with the recovery file attached, synced once a second: %lld ms\n", kLines,
      static_cast<long long>(AppendWithRecoveryFile(state, kLines, kLinesPerEventPass, false)));
  if (alsoSyncEveryLine) {
    std::printf(
        "  the same synced at every line: %lld ms\n",
        static_cast<long long>(AppendWithRecoveryFile(state, kLines, kLinesPerEventPass, true)));
  }
  return window.IsModified() ? EXIT_FAILURE : EXIT_SUCCESS;
}
