#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "history/core/run_record.h"
#include "history/core/run_values.h"
#include "history/core/value_filter.h"

namespace semitest {

class SqliteConnection;

// Which runs a listing of the history shows; empty fields match every run.
struct RunFilter {
  std::string kind;
  std::string since;  // ISO 8601: runs started at or after it
  std::string until;  // ISO 8601: runs started before it
  std::string labelContains;
  std::optional<RunStatus> status;
  // Runs whose extracted values meet every condition.
  std::vector<ValueCondition> values;
  // The order of List: by start time, newest first, unless asked otherwise;
  // runs that sort alike stay newest first.
  enum class SortKey { Started, Id, Kind, Label, Status, Points };
  SortKey sortKey = SortKey::Started;
  bool descending = true;
  // When set, the order is by this extracted value instead of sortKey
  // (runs without it last).
  std::string sortValue;
  int limit = -1;  // -1: all
  int offset = 0;
};

// The run history in one SQLite file (WAL, synchronous=NORMAL). Every call
// throws SqliteError (history/core/sqlite_connection.h) when the database
// fails; Open says why it could not open.
class HistoryStore {
 public:
  // What opening found, for the operator.
  struct Opened {
    std::unique_ptr<HistoryStore> store;  // null when the database cannot be used
    std::string error;                    // why not
    std::string notice;                   // e.g. a damaged file moved aside
  };

  // Opens (or creates, with its folder) the database at `path` and brings its
  // schema up to date. A file that is not a database or is damaged is moved
  // aside (never deleted) and a new one started.
  static Opened Open(const std::string& path);

  ~HistoryStore();
  HistoryStore(const HistoryStore&) = delete;
  HistoryStore& operator=(const HistoryStore&) = delete;

  const std::string& Path() const { return path_; }
  SqliteConnection& Connection() { return *db_; }

  // Marks interrupted every running run whose program is gone, with the
  // values its lines allow; returns their ids.
  std::vector<std::int64_t> MarkInterruptedRuns();

  std::vector<RunRecord> List(const RunFilter& filter = {});
  std::int64_t Count(const RunFilter& filter = {});
  std::optional<RunRecord> Find(std::int64_t id);
  std::vector<std::string> Lines(std::int64_t id);
  std::vector<RunValue> Values(std::int64_t id);
  // Extracts run `id`'s values from the lines it has now and stores them in
  // place of those it had, in a transaction of its own; returns them.
  // `context` holds the run's ranges when they are known.
  std::vector<RunValue> RecordValues(std::int64_t id, const ListingContext& context);
  // The names of the values any run has, in the order the analysis gives them.
  std::vector<std::string> ValueNames();
  // false when there is no such run.
  bool Delete(std::int64_t id);
  bool SetLabelAndNote(std::int64_t id, const std::string& label, const std::string& note);

  // A whole run at once (e.g. a listing restored after a crash); returns its
  // id. `beforeCommit` runs with the new id inside the transaction, so the
  // run is seen by others only once it has done (a writer takes its lock
  // there); what it throws undoes the insert.
  std::int64_t Insert(const RunRecord& record, const std::vector<std::string>& lines,
                      const std::function<void(std::int64_t)>& beforeCommit = {});

 private:
  HistoryStore(std::string path, std::unique_ptr<SqliteConnection> db);

  std::string path_;
  std::unique_ptr<SqliteConnection> db_;
};

// Appends `lines` to run `id` from `firstPosition` on and updates its line
// and point counts, inside the caller's transaction.
void AppendRunLines(SqliteConnection& db, std::int64_t id, std::int64_t firstPosition,
                    const std::vector<std::string>& lines);

// The database the programs use: $XDG_DATA_HOME/semitest/history.sqlite, or
// ~/.local/share/semitest/history.sqlite; empty when neither variable is set.
std::string DefaultHistoryPath();

}  // namespace semitest
