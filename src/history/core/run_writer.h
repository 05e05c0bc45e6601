#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "history/core/run_lock.h"
#include "history/core/run_record.h"

namespace semitest {

class HistoryStore;

// Records one run as it goes: the lines are kept in a batch and committed at
// least once a second and at the end. A busy database (another program
// writing) costs a wait of a few milliseconds at most: the batch is kept and
// tried again a second later. Any other failure is reported once through
// the error handler and recording stops; the measurement never notices.
// While the run is written its lock is held (see RunLock).
class RunWriter {
 public:
  using Now = std::function<std::chrono::steady_clock::time_point()>;
  using ErrorHandler = std::function<void(const std::string& message)>;

  // How long a commit inside a measurement may wait for the database.
  static constexpr int kBusyTimeoutMs = 5;
  static constexpr std::chrono::seconds kCommitInterval{1};

  RunWriter(HistoryStore& store, ErrorHandler onError, Now now = std::chrono::steady_clock::now);
  // A run not finished stays "running" until the next start marks it interrupted.
  ~RunWriter();
  RunWriter(const RunWriter&) = delete;
  RunWriter& operator=(const RunWriter&) = delete;

  // Records the run's settings with status running. false (reported) when
  // it could not be recorded; the calls below then do nothing.
  bool Begin(RunRecord record);
  void AppendLine(const std::string& line);
  // Forgets the lines so far: the window was cleared before the run's own lines.
  void ClearLines();
  // Commits the batch when a second has passed since the last try.
  void Tick();
  // Commits what is left and records how the run ended with the values
  // extracted from its lines; waits for a busy database longer here, as no
  // measurement waits any more. A run whose values cannot be extracted or
  // stored still ends as `status` (a failure to store them is reported).
  void Finish(RunStatus status, const std::string& message = "");

  bool Recording() const { return recording_; }
  std::int64_t RunId() const { return id_; }

 private:
  // false when the batch could not be written (kept when only busy).
  bool Commit();
  void Fail(const std::string& what);
  void StoreValues();

  HistoryStore& store_;
  ErrorHandler onError_;
  Now now_;
  RunLock lock_;
  bool recording_ = false;
  std::int64_t id_ = 0;
  int ch1Range_ = 0;
  int ch2Range_ = 0;
  std::int64_t committedLines_ = 0;
  std::vector<std::string> pending_;
  std::chrono::steady_clock::time_point lastTry_{};
};

}  // namespace semitest
