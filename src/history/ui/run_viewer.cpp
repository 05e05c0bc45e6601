#include "history/ui/run_viewer.h"

#include <QAction>
#include <QFontDatabase>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>

#include "history/ui/run_export.h"
#include "history/ui/run_table_model.h"
#include "widgets/ui/ui_dialogs.h"

namespace semitest {

QString RunTitle(const RunRecord& run) {
  QString title = QStringLiteral("Run %1: %2, %3, %4")
                      .arg(run.id)
                      .arg(QString::fromStdString(run.kind), LocalRunTime(run.startedAt),
                           QString::fromStdString(RunStatusWord(run.status)));
  if (!run.label.empty()) title += QStringLiteral(" (%1)").arg(QString::fromStdString(run.label));
  return title;
}

RunViewer::RunViewer(RunRecord run, std::vector<std::string> lines, UiDialogs& dialogs,
                     QWidget* parent)
    : QMainWindow(parent),
      run_(std::move(run)),
      lines_(std::move(lines)),
      dialogs_(dialogs),
      text_(new QPlainTextEdit(this)) {
  setObjectName(QStringLiteral("RunViewer"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(RunTitle(run_) + QStringLiteral(" [read-only]"));
  text_->setObjectName(QStringLiteral("RunViewerText"));
  text_->setReadOnly(true);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  QStringList text;
  text.reserve(static_cast<qsizetype>(lines_.size()));
  for (const std::string& line : lines_) text.append(QString::fromStdString(line));
  text_->setPlainText(text.join(QLatin1Char('\n')));
  setCentralWidget(text_);
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  QAction* saveAs = file->addAction(QStringLiteral("Save &as..."), this, &RunViewer::SaveAs);
  saveAs->setObjectName(QStringLiteral("RunViewerSaveAs"));
  QAction* close = file->addAction(QStringLiteral("&Close"), this, &QWidget::close);
  close->setObjectName(QStringLiteral("RunViewerClose"));
  resize(700, 500);
}

QString RunViewer::Text() const {
  return text_->toPlainText();
}

void RunViewer::SaveAs() {
  const std::optional<QString> chosen = dialogs_.SaveFileName(
      this, {QStringLiteral("run-%1.txt").arg(run_.id), RunExportFilters(), QStringLiteral("txt")});
  if (!chosen || chosen->isEmpty()) return;
  QString error;
  if (!ExportRun(run_, lines_, *chosen, &error)) {
    dialogs_.Error(this, QStringLiteral("%1 was not written: %2").arg(*chosen, error));
    return;
  }
  statusBar()->showMessage(QStringLiteral("Written to %1").arg(*chosen));
}

}  // namespace semitest
