#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "history/core/run_record.h"

namespace semitest {

class HistoryStore;
class RunWriter;
class SimulatedInstrument;

// The database a command uses: --history-db, else the default one.
std::string HistoryDatabasePath(const CliOptions& options);

// "sim:DEVICE seed S noise on|off errors on|off" or "lib:PATH": what a run
// was measured with.
std::string InstrumentDescription(const CliOptions& options, const SimulatedInstrument& instrument);

// Records a measure or selfcheck run of the runner in the history unless
// --no-history. The database never stops a run: what fails goes to `err`
// as "semitest-cli: history: ..." and the run goes on unrecorded.
class CliRunRecorder {
 public:
  // Opens the database and marks the runs of programs that are gone interrupted.
  CliRunRecorder(const CliOptions& options, std::ostream& err);
  // A run not finished (an error ended it) is recorded as failed.
  ~CliRunRecorder();
  CliRunRecorder(const CliRunRecorder&) = delete;
  CliRunRecorder& operator=(const CliRunRecorder&) = delete;

  // `record` holds what the run measures with; the label, note, version and
  // ranges come from the options.
  void Begin(RunRecord record);
  void LineAppended(const std::string& line);
  void AppendLines(const std::vector<std::string>& lines);
  void Tick();
  void Finish(RunStatus status, const std::string& message = "");

 private:
  void Report(const std::string& message);

  const CliOptions& options_;
  std::ostream& err_;
  std::unique_ptr<HistoryStore> store_;
  std::unique_ptr<RunWriter> writer_;
};

}  // namespace semitest
