#include "history/ui/gui_run_recorder.h"

#include <QTimer>
#include <algorithm>
#include <chrono>

#include "history/core/history_store.h"
#include "history/core/run_writer.h"
#include "history/core/sqlite_connection.h"

namespace semitest {

GuiRunRecorder::GuiRunRecorder(HistoryStore& store, Reporter report, QObject* parent)
    : QObject(parent), store_(store), report_(std::move(report)), tick_(new QTimer(this)) {
  tick_->setInterval(
      std::chrono::duration_cast<std::chrono::milliseconds>(RunWriter::kCommitInterval));
  connect(tick_, &QTimer::timeout, this, [this] {
    if (writer_) writer_->Tick();
  });
}

GuiRunRecorder::~GuiRunRecorder() = default;

void GuiRunRecorder::Begin(RunRecord record) {
  writer_ = std::make_unique<RunWriter>(store_, [this](const std::string& message) {
    report_(QStringLiteral("History: %1; the measurement goes on unrecorded.")
                .arg(QString::fromStdString(message)));
  });
  if (writer_->Begin(std::move(record))) {
    lastRunId_ = writer_->RunId();
    tick_->start();
  }
}

void GuiRunRecorder::ListingCleared() {
  if (writer_) writer_->ClearLines();
}

void GuiRunRecorder::LineAppended(const std::string& line) {
  if (!writer_) return;
  writer_->AppendLine(line);
  writer_->Tick();
}

void GuiRunRecorder::Finish(RunStatus status, const std::string& message) {
  tick_->stop();
  if (!writer_) return;
  writer_->Finish(status, message);
  writer_.reset();
}

bool GuiRunRecorder::Recording() const {
  return writer_ && writer_->Recording();
}

std::int64_t GuiRunRecorder::RecordRestored(RunRecord record,
                                            const std::vector<std::string>& lines) {
  try {
    // The ranges are known only from the run the listing completes.
    ListingContext context;
    if (const std::optional<RunRecord> run = CompleteInterruptedRun(lines)) {
      lastRunId_ = run->id;
      context = {run->ch1Range, run->ch2Range};
    } else {
      record.status = RunStatus::Interrupted;
      lastRunId_ = store_.Insert(record, lines);
    }
    store_.RecordValues(lastRunId_, context);
    return lastRunId_;
  } catch (const std::exception& e) {
    report_(QStringLiteral("History: could not record the restored listing in %1: %2")
                .arg(QString::fromStdString(store_.Path()), QString::fromUtf8(e.what())));
    return 0;
  }
}

std::optional<RunRecord> GuiRunRecorder::CompleteInterruptedRun(
    const std::vector<std::string>& lines) {
  RunFilter interrupted;
  interrupted.status = RunStatus::Interrupted;
  interrupted.limit = kRestoredRunCandidates;
  for (const RunRecord& run : store_.List(interrupted)) {
    const std::vector<std::string> kept = store_.Lines(run.id);
    if (kept.empty() || kept.size() > lines.size() ||
        !std::equal(kept.begin(), kept.end(), lines.begin()))
      continue;
    if (kept.size() < lines.size()) {
      SqliteTransaction transaction(store_.Connection());
      AppendRunLines(store_.Connection(), run.id, static_cast<std::int64_t>(kept.size()),
                     std::vector<std::string>(
                         lines.begin() + static_cast<std::ptrdiff_t>(kept.size()), lines.end()));
      transaction.Commit();
    }
    return run;
  }
  return std::nullopt;
}

}  // namespace semitest
