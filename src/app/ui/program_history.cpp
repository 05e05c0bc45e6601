#include "app/ui/program_history.h"

#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStringList>
#include <QTimer>
#include <cstdio>
#include <iterator>

#include "app/core/measure_options.h"
#include "app/ui/application.h"
#include "app/ui/main_window.h"
#include "app/ui/self_check_session.h"
#include "data/ui/measured_data_window.h"
#include "history/core/history_store.h"
#include "history/ui/gui_run_recorder.h"
#include "history/ui/history_window.h"
#include "link/core/instrument_state.h"
#include "link/ui/range_set_form.h"
#include "measure/core/parameter_dialogs.h"
#include "measure/core/sweep_option_settings.h"
#include "measure/ui/measurement_session.h"
#include "measure/ui/parameter_dialog.h"
#include "plot/ui/graph_window.h"
#include "semitest_version.h"

namespace semitest {
namespace {

constexpr const char* kSelfCheckKind = "selfcheck";

}  // namespace

ProgramHistory::ProgramHistory(Application& app, UiDialogs& dialogs,
                               const std::string& databasePath)
    : app_(app) {
  if (databasePath.empty()) {
    Report(
        QStringLiteral("History: neither XDG_DATA_HOME nor HOME is set; runs are not recorded."));
    return;
  }
  HistoryStore::Opened opened = HistoryStore::Open(databasePath);
  if (!opened.notice.empty())
    Report(QStringLiteral("History: %1").arg(QString::fromStdString(opened.notice)));
  if (!opened.store) {
    Report(QStringLiteral("History: %1; runs are not recorded.")
               .arg(QString::fromStdString(opened.error)));
    return;
  }
  store_ = std::move(opened.store);
  try {
    interrupted_ = store_->MarkInterruptedRuns();
  } catch (const std::exception& e) {
    Report(QStringLiteral("History: could not check for interrupted runs: %1")
               .arg(QString::fromUtf8(e.what())));
  }
  if (!interrupted_.empty()) {
    ShowOnStatusLine(
        QStringLiteral("History: %1 run(s) of a program that ended unexpectedly are kept as "
                       "interrupted (History > Show history).")
            .arg(interrupted_.size()));
  }

  recorder_ = std::make_unique<GuiRunRecorder>(*store_,
                                               [this](const QString& message) { Report(message); });
  app_.SetListingRecorder([this] { recorder_->ListingCleared(); },
                          [this](const std::string& line) { recorder_->LineAppended(line); });
  QObject::connect(&app_.Session(), &MeasurementSession::runningChanged, recorder_.get(),
                   [this](bool running) { MeasurementRunning(running); });
  QObject::connect(&app_.SelfCheck(), &SelfCheckSession::runningChanged, recorder_.get(),
                   [this](bool running) { SelfCheckRunning(running); });
  QObject::connect(&app_.DataWindow(), &TForm2::listingRestored, recorder_.get(),
                   [this] { ListingRestored(); });

  window_ = std::make_unique<HistoryWindow>(*store_, dialogs);
  QStringList kinds;
  for (const char* kind : kMeasureKindNames) kinds << QString::fromLatin1(kind);
  kinds << QString::fromLatin1(kSelfCheckKind);
  window_->SetKinds(kinds);
  window_->SetOverlayHandler([this](const RunRecord& run, const std::vector<std::string>& lines) {
    GraphWindow& graph = app_.Graph();
    const bool laid = graph.AddOverlay(lines, ListingContext{run.ch1Range, run.ch2Range},
                                       QStringLiteral("Run %1").arg(run.id));
    if (laid) graph.show();
    return laid;
  });
}

ProgramHistory::~ProgramHistory() {
  app_.SetListingRecorder({}, {});
}

QMenu* ProgramHistory::AddMenu(QMenuBar& menuBar) {
  if (!window_) return nullptr;
  QMenu* menu = menuBar.addMenu(QStringLiteral("History"));
  menu->setObjectName(QStringLiteral("HistoryMenu"));
  QAction* show =
      menu->addAction(QStringLiteral("Show history"), window_.get(), &HistoryWindow::ShowHistory);
  show->setObjectName(QStringLiteral("HistoryShow"));
  return menu;
}

void ProgramHistory::Report(const QString& message) {
  std::fprintf(stderr, "semitest: %s\n", qPrintable(message));
  ShowOnStatusLine(message);
}

// Shown again once the run's first event pass has come: a run clears the
// status line with the listing.
void ProgramHistory::ShowOnStatusLine(const QString& message) {
  QStatusBar* statusLine = app_.DataWindow().statusBar();
  statusLine->showMessage(message);
  QTimer::singleShot(0, statusLine, [statusLine, message] { statusLine->showMessage(message); });
}

RunRecord ProgramHistory::NewRecord(const std::string& kind) const {
  RunRecord record;
  record.kind = kind;
  record.ch1Range = app_.RangeSetForm().CH1Index();
  record.ch2Range = app_.RangeSetForm().CH2Index();
  record.waitTime = app_.MainWindow().State().WaitTime;
  record.instrument = instrument_ ? instrument_() : std::string();
  record.programVersion = kVersion;
  return record;
}

void ProgramHistory::FinishRun(const std::string& failure, bool stopped) {
  if (!failure.empty()) {
    recorder_->Finish(RunStatus::Failed, failure);
  } else {
    recorder_->Finish(stopped ? RunStatus::Stopped : RunStatus::Finished);
  }
  // An open history window shows the run that has just ended.
  if (window_->isVisible()) window_->Refresh();
}

void ProgramHistory::MeasurementRunning(bool running) {
  const MeasurementSession::RunEnd& end = app_.Session().LastRunEnd();
  if (!running) {
    FinishRun(end.failure, end.stopped);
    return;
  }
  RunRecord record = NewRecord(kMeasureKindNames[static_cast<int>(end.type)]);
  if (const ParameterDialog* dialog = app_.ParameterDialogOf(end.type)) {
    for (const ParameterBoxDefinition& box : dialog->Definition().boxes)
      record.settings.emplace_back(box.controlName, dialog->Text(box.controlName).toStdString());
    for (auto& setting : SweepOptionSettings(dialog->CurrentSweepOptions()))
      record.settings.push_back(std::move(setting));
  }
  recorder_->Begin(std::move(record));
}

void ProgramHistory::SelfCheckRunning(bool running) {
  const SelfCheckSession& check = app_.SelfCheck();
  if (running) {
    recorder_->Begin(NewRecord(kSelfCheckKind));
  } else {
    FinishRun(check.LastFailure(), check.LastOutcome().AnyPhaseStopped());
  }
}

void ProgramHistory::ListingRestored() {
  std::vector<std::string> lines;
  for (const QString& line : app_.DataWindow().Lines()) lines.push_back(line.toStdString());
  // Only the listing is known: the program that measured it is gone.
  RunRecord record;
  record.kind = "restored";
  record.startedAt = CurrentHistoryTime();
  record.endedAt = record.startedAt;
  record.programVersion = kVersion;
  record.message = "restored after the program ended without saving it";
  recorder_->RecordRestored(std::move(record), lines);
}

}  // namespace semitest
