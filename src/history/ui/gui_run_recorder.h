#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "history/core/run_record.h"

class QTimer;

namespace semitest {

class HistoryStore;
class RunWriter;

// Records the program's runs in the history as they go: Begin when a run
// starts, every listing line the data window receives, Finish when it ends.
// Lines are committed at least once a second (a timer that fires inside the
// run's waits) and at the end. Whatever the database does, the run goes on:
// a failure is handed to the reporter once and that run is left unrecorded.
class GuiRunRecorder : public QObject {
 public:
  using Reporter = std::function<void(const QString& message)>;

  GuiRunRecorder(HistoryStore& store, Reporter report, QObject* parent = nullptr);
  // A run still recording (the program ends inside it) stays "running" and
  // is marked interrupted at the next start.
  ~GuiRunRecorder() override;

  void Begin(RunRecord record);
  void ListingCleared();
  void LineAppended(const std::string& line);
  void Finish(RunStatus status, const std::string& message = "");
  bool Recording() const;
  // The run being recorded or recorded last; 0 when none was.
  std::int64_t LastRunId() const { return lastRunId_; }

  // A listing restored after a crash, kept as an interrupted run with the
  // values its lines allow: the interrupted run it began as gets the lines
  // its program had not committed; without one, `record` is recorded with
  // all the lines. Returns
  // the run's id, or 0 (after a report) when it could not be recorded.
  std::int64_t RecordRestored(RunRecord record, const std::vector<std::string>& lines);

 private:
  // How many of the newest interrupted runs a restored listing is compared with.
  static constexpr int kRestoredRunCandidates = 5;
  // The interrupted run whose lines begin the restored listing, with the rest appended.
  std::optional<RunRecord> CompleteInterruptedRun(const std::vector<std::string>& lines);

  HistoryStore& store_;
  Reporter report_;
  std::unique_ptr<RunWriter> writer_;
  QTimer* tick_;
  std::int64_t lastRunId_ = 0;
};

}  // namespace semitest
