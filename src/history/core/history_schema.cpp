#include "history/core/history_schema.h"

#include <stdexcept>
#include <string>

#include "history/core/sqlite_connection.h"

namespace semitest {
namespace {

// Version 1. Lines are kept one row each, in order, exactly as received.
constexpr const char* kVersion1 = R"sql(
CREATE TABLE schema_version(version INTEGER NOT NULL);
CREATE TABLE runs(
  id INTEGER PRIMARY KEY,
  kind TEXT NOT NULL,
  started_at TEXT NOT NULL,
  ended_at TEXT NOT NULL DEFAULT '',
  updated_at TEXT NOT NULL DEFAULT '',
  status TEXT NOT NULL,
  message TEXT NOT NULL DEFAULT '',
  instrument TEXT NOT NULL DEFAULT '',
  ch1_range INTEGER NOT NULL DEFAULT 0,
  ch2_range INTEGER NOT NULL DEFAULT 0,
  wait_time INTEGER NOT NULL DEFAULT 0,
  program_version TEXT NOT NULL DEFAULT '',
  label TEXT NOT NULL DEFAULT '',
  note TEXT NOT NULL DEFAULT '',
  line_count INTEGER NOT NULL DEFAULT 0,
  point_count INTEGER NOT NULL DEFAULT 0);
CREATE INDEX runs_by_start ON runs(started_at, id);
CREATE INDEX runs_by_status ON runs(status);
CREATE TABLE run_settings(
  run_id INTEGER NOT NULL,
  position INTEGER NOT NULL,
  name TEXT NOT NULL,
  value TEXT NOT NULL,
  PRIMARY KEY(run_id, position)) WITHOUT ROWID;
CREATE TABLE run_lines(
  run_id INTEGER NOT NULL,
  position INTEGER NOT NULL,
  text TEXT NOT NULL,
  PRIMARY KEY(run_id, position)) WITHOUT ROWID;
INSERT INTO schema_version(version) VALUES(1);
)sql";

// Version 2: the parameters extracted from each run's listing, one row a
// value; the interval is the 95 % one.
constexpr const char* kVersion2 = R"sql(
CREATE TABLE run_values(
  run_id INTEGER NOT NULL,
  name TEXT NOT NULL,
  position INTEGER NOT NULL,
  value REAL NOT NULL,
  unit TEXT NOT NULL DEFAULT '',
  low REAL NOT NULL,
  high REAL NOT NULL,
  method TEXT NOT NULL DEFAULT '',
  PRIMARY KEY(run_id, name)) WITHOUT ROWID;
CREATE INDEX run_values_by_name ON run_values(name, value);
INSERT INTO schema_version(version) VALUES(2);
)sql";

bool HasTable(SqliteConnection& db, const char* name) {
  SqliteStatement query(db, "SELECT 1 FROM sqlite_master WHERE type='table' AND name=?");
  query.Bind(1, std::string_view(name));
  return query.Step();
}

}  // namespace

int HistorySchemaVersion(SqliteConnection& db) {
  if (!HasTable(db, "schema_version")) return 0;
  SqliteStatement query(db, "SELECT MAX(version) FROM schema_version");
  return query.Step() ? static_cast<int>(query.Integer(0)) : 0;
}

void MigrateHistory(SqliteConnection& db) {
  if (HistorySchemaVersion(db) == kHistorySchemaVersion) return;
  SqliteTransaction transaction(db);
  const int version = HistorySchemaVersion(db);  // again, now that the write lock is held
  if (version > kHistorySchemaVersion) {
    throw std::runtime_error("the history database has schema version " + std::to_string(version) +
                             ", newer than this program's " +
                             std::to_string(kHistorySchemaVersion));
  }
  if (version == 0) {
    if (HasTable(db, "runs")) throw std::runtime_error("the file holds another program's tables");
    db.Execute(kVersion1);
  }
  // One step per version, each ending with its version row.
  if (version < 2) db.Execute(kVersion2);
  transaction.Commit();
}

}  // namespace semitest
