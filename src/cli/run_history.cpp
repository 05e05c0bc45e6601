#include "cli/run_history.h"

#include "history/core/history_store.h"
#include "history/core/run_writer.h"
#include "semitest_version.h"
#include "sim/instrument_choice.h"

namespace semitest {

std::string HistoryDatabasePath(const CliOptions& options) {
  return options.historyDb.empty() ? DefaultHistoryPath() : options.historyDb;
}

std::string InstrumentDescription(const CliOptions& options,
                                  const SimulatedInstrument& instrument) {
  if (options.instrument.rfind("lib:", 0) == 0) return options.instrument;
  return SimulatorDescription(instrument);
}

CliRunRecorder::CliRunRecorder(const CliOptions& options, std::ostream& err)
    : options_(options), err_(err) {
  if (options.noHistory) return;
  const std::string path = HistoryDatabasePath(options);
  if (path.empty()) {
    Report(
        "no place for the history: neither XDG_DATA_HOME nor HOME is set; the run is not "
        "recorded (--no-history silences this)");
    return;
  }
  HistoryStore::Opened opened = HistoryStore::Open(path);
  if (!opened.notice.empty()) Report(opened.notice);
  if (!opened.store) {
    Report(opened.error + "; the run is not recorded");
    return;
  }
  store_ = std::move(opened.store);
  try {
    store_->MarkInterruptedRuns();
  } catch (const std::exception& e) {
    Report(std::string("could not check for interrupted runs: ") + e.what());
  }
}

CliRunRecorder::~CliRunRecorder() {
  if (writer_ && writer_->Recording())
    writer_->Finish(RunStatus::Failed, "the run ended by an error");
}

void CliRunRecorder::Report(const std::string& message) {
  err_ << "semitest-cli: history: " << message << '\n' << std::flush;
}

void CliRunRecorder::Begin(RunRecord record) {
  if (!store_) return;
  record.ch1Range = options_.ch1Range;
  record.ch2Range = options_.ch2Range;
  record.programVersion = kVersion;
  record.label = options_.label;
  record.note = options_.note;
  writer_ = std::make_unique<RunWriter>(*store_, [this](const std::string& message) {
    Report(message + "; the measurement goes on");
  });
  writer_->Begin(std::move(record));
}

void CliRunRecorder::LineAppended(const std::string& line) {
  if (writer_) writer_->AppendLine(line);
}

void CliRunRecorder::AppendLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) LineAppended(line);
}

void CliRunRecorder::Tick() {
  if (writer_) writer_->Tick();
}

void CliRunRecorder::Finish(RunStatus status, const std::string& message) {
  if (writer_) writer_->Finish(status, message);
}

}  // namespace semitest
